/*
 * Wipes the stored preferences when its object is created in play, as long as "MaxLevel" reads 0.
 * The kept keys are copied into memory with their types, everything is deleted, and the copies are
 * written back, so the reads must stay ahead of `DeleteAll`.
 */
#include "game/flow/DeleteSaver.h"

#include <optional>
#include <type_traits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"

using engine::Preferences;

namespace {

// A stored value with its type, so a kept text stays a text.
std::optional<engine::PreferenceValue> Read(const std::string& key) {
  auto type = Preferences::TypeOf(key);
  if (!type) return std::nullopt;
  switch (*type) {
    case engine::PreferenceType::Int:
      return Preferences::GetInt(key);
    case engine::PreferenceType::Float:
      return Preferences::GetFloat(key);
    case engine::PreferenceType::String:
      return Preferences::GetString(key);
  }
  return std::nullopt;
}

void Write(const std::string& key, const engine::PreferenceValue& value) {
  std::visit(
      [&key](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The setter follows the type held in the variant: a kept int 0 goes back through
        // `SetInt`, and whatever is neither int nor float goes back as text.
        if constexpr (std::is_same_v<V, int>) Preferences::SetInt(key, v);
        else if constexpr (std::is_same_v<V, float>) Preferences::SetFloat(key, v);
        else Preferences::SetString(key, v);
      },
      value);
}

}  // namespace

void DeleteSaver::Wipe() {
  // A missing "MaxLevel" also reads as 0, so an empty store goes through the wipe too and comes
  // out with the always-kept keys present.
  if (Preferences::GetInt(GameManager::kMaxLevelKey, 0) != 0) return;
  std::vector<std::pair<std::string, engine::PreferenceValue>> kept;
  for (const char* key : kKeptAlways) kept.emplace_back(key, Read(key).value_or(engine::PreferenceValue(0)));
  for (const char* key : kKeptWhenSet)
    if (auto value = Read(key)) kept.emplace_back(key, std::move(*value));
  GameManager::RemovedSave();
  Preferences::DeleteAll();
  for (const auto& [key, value] : kept) Write(key, value);
}

void DeleteSaver::OnCreate() {
  if (engine::Application::isPlaying()) Wipe();
}

void DeleteSaver::Register() { engine::Kind<DeleteSaver>("DeleteSaver"); }
