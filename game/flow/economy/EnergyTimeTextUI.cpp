/*
 * Writes the energy store's timer into a label each time the timer event arrives while the
 * component is enabled. FormatDuration first splits the time into the units its pattern names,
 * then walks the pattern and replaces runs of unit letters with padded numbers.
 */
#include "game/flow/economy/EnergyTimeTextUI.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/EnergyController.h"

namespace {

// Zeros are added on the left only up to `digits`; a longer number is kept whole, so 5 with 2
// digits gives 05 and 125 gives 125.
std::string Padded(int64_t value, size_t digits) {
  std::string s = std::to_string(value);
  if (s.size() < digits) s.insert(0, digits - s.size(), '0');
  return s;
}

}  // namespace

void EnergyTimeTextUI::OnCreate() {
  _text = object().GetComponent<engine::Text>();
  if (!_text) engine::Log::Warning("EnergyTimeTextUI on '" + object().name() + "': no Text on its object; shows nothing");
}

void EnergyTimeTextUI::OnEnable() { EnergyController::OnTimerChanged.Add(this, &EnergyTimeTextUI::UpdateText); }

void EnergyTimeTextUI::OnDisable() { EnergyController::OnTimerChanged.Remove(this, &EnergyTimeTextUI::UpdateText); }

void EnergyTimeTextUI::UpdateText(float seconds) {
  // A negative payload is a signal and not a time, so the current countdown is read from the store
  // instead.
  if (seconds < 0) seconds = EnergyController::Timer();
  if (engine::Text* text = _text.get()) text->SetText(FormatDuration(format, seconds));
}

// NaN and infinity count as 0 too.
std::string EnergyTimeTextUI::FormatDuration(const std::string& pattern, float seconds) {
  // Rounded up, so the label never reads 00:00 while a unit is still on its way.
  const int64_t total = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(std::ceil(seconds)) : 0;
  bool hasHours = false, hasMinutes = false;
  for (char c : pattern) {
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    hasHours |= k == 'h';
    hasMinutes |= k == 'm';
  }
  // A unit missing from the pattern stays 0 and its time passes to the next smaller one. For 3725
  // seconds, "H:MM:SS" gives 1:02:05 and "MM:SS" gives 62:05.
  const int64_t hours = hasHours ? total / 3600 : 0;
  const int64_t minutes = hasMinutes ? (total - hours * 3600) / 60 : 0;
  const int64_t secs = total - hours * 3600 - minutes * 60;
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // A backslash that ends the pattern has nothing to escape and is written as it stands.
    if (c == '\\' && i + 1 < pattern.size()) {
      out += pattern[i + 1];
      i += 2;
      continue;
    }
    if (c == '\'') {
      const size_t close = pattern.find('\'', i + 1);
      // An unclosed quote makes the rest of the pattern literal; the index then passes the end and
      // the loop stops.
      const size_t end = close == std::string::npos ? pattern.size() : close;
      out.append(pattern, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k == 'h' || k == 'm' || k == 's') {
      size_t run = 1;
      while (i + run < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + run])) == k) ++run;
      out += Padded(k == 'h' ? hours : k == 'm' ? minutes : secs, run);
      i += run;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

void EnergyTimeTextUI::Register() {
  engine::Kind<EnergyTimeTextUI>("EnergyTimeTextUI").Field("format", &EnergyTimeTextUI::format);
}
