#include "engine/prefs/Preferences.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<PreferenceStore> store;
  std::unordered_map<std::string, PreferenceValue> cache;
  // Keys changed since the last commit: the value to store, or none for a deletion.
  std::unordered_map<std::string, std::optional<PreferenceValue>> changed;
  bool deleteAll = false;
  // Keys already reported as read with the wrong type, so a per-frame read logs once.
  std::unordered_set<std::string> reported;
};

State& S() {
  static State s;
  return s;
}

template <class T>
T Get(const std::string& key, const T& defaultValue, PreferenceType wanted) {
  State& s = S();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  if (s.reported.insert(key).second)
    Log::Warning(Format("Preferences: {0} holds {1}, read as {2}; using the default", QuotedKey(key),
                        TypeName(engine::TypeOf(it->second)), TypeName(wanted)));
  return defaultValue;
}

void Set(const std::string& key, PreferenceValue value) {
  State& s = S();
  s.reported.erase(key);
  auto it = s.cache.find(key);
  if (it != s.cache.end() && it->second == value) return;
  s.changed.insert_or_assign(key, value);
  if (it != s.cache.end()) it->second = std::move(value);
  else s.cache.emplace(key, std::move(value));
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue, PreferenceType::Int); }
float Preferences::GetFloat(const std::string& key, float defaultValue) {
  return Get<float>(key, defaultValue, PreferenceType::Float);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue, PreferenceType::String);
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) {
  // The database has no NaN (it would store a null), so it never enters the cache either.
  if (std::isnan(value)) {
    Log::Warning(Format("Preferences: {0} set to NaN; not stored", QuotedKey(key)));
    return;
  }
  Set(key, value);
}
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) { return S().cache.contains(key); }

std::optional<PreferenceType> Preferences::TypeOf(const std::string& key) {
  auto it = S().cache.find(key);
  if (it == S().cache.end()) return std::nullopt;
  return engine::TypeOf(it->second);
}

void Preferences::DeleteKey(const std::string& key) {
  State& s = S();
  // A key unknown to the cache may still be in the store (an unreadable row), so the deletion
  // is committed unless a pending delete-all already covers it.
  if (s.cache.erase(key) == 0 && (s.deleteAll || s.changed.contains(key))) return;
  s.reported.erase(key);
  s.changed.insert_or_assign(key, std::nullopt);
}

void Preferences::DeleteAll() {
  State& s = S();
  s.cache.clear();
  s.changed.clear();
  s.reported.clear();
  s.deleteAll = true;
}

void Preferences::Flush() {
  State& s = S();
  if (!s.deleteAll && s.changed.empty()) return;
  if (s.store) {
    PreferenceBatch batch;
    batch.deleteAll = s.deleteAll;
    batch.changes.reserve(s.changed.size());
    for (const auto& [key, value] : s.changed) batch.changes.push_back({key, value});
    if (!s.store->Commit(batch)) return;
  }
  s.changed.clear();
  s.deleteAll = false;
}

void Preferences::Open(std::unique_ptr<PreferenceStore> store) {
  Close();
  State& s = S();
  s.store = std::move(store);
  if (s.store) s.cache = s.store->LoadAll();
}

void Preferences::Close() {
  Flush();
  State& s = S();
  s.store.reset();
  s.cache.clear();
  s.changed.clear();
  s.reported.clear();
  s.deleteAll = false;
}

PreferenceStore* Preferences::store() { return S().store.get(); }
bool Preferences::dirty() { return S().deleteAll || !S().changed.empty(); }

}  // namespace engine
