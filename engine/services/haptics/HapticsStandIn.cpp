/*
 * Decides for each request whether a pattern would have played, logs the outcome and keeps the
 * call. PlayPreset and SetEnabled add to the same list, so their relative order can be read back.
 * The played method filters that list down to the presets that got through.
 */
#include "engine/services/haptics/HapticsStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/RecentList.h"

namespace engine {

const char* HapticPresetName(int preset) {
  // The preset number is the index, so the order must match HapticPreset, and a new preset changes
  // the enum, the count and this table together.
  static const char* const kNames[kHapticPresetCount] = {"Selection",    "Success",      "Warning",
                                                         "Failure",      "LightImpact",  "MediumImpact",
                                                         "HeavyImpact",  "RigidImpact",  "SoftImpact"};
  if (preset == static_cast<int>(HapticPreset::None)) return "None";
  if (preset < 0 || preset >= kHapticPresetCount) return "";
  return kNames[preset];
}

void HapticsStandIn::PlayPreset(int preset) {
  // For this kind, enabled holds the switch as it stood at the call.
  HapticsCall call{HapticsCall::Kind::PlayPreset, preset, enabled_, false};
  const char* name = HapticPresetName(preset);
  std::string head = Format("Haptics: PlayPreset({0}", preset);
  // The first reason that applies is the one logged: preset 99 with the switch off is reported as
  // no preset.
  if (preset == static_cast<int>(HapticPreset::None)) {
    Log::Info(head + ") none: nothing to play");
  } else if (*name == '\0') {
    Log::Warning(head + ") is no preset: nothing played");
  } else if (!enabled_) {
    Log::Info(head + " " + name + ") not played: haptics switched off");
  } else if (!available_) {
    Log::Info(head + " " + name + ") not played: no haptics on this device");
  } else {
    call.played = true;
    Log::Info(head + " " + name + ") played");
  }
  // Reached from each branch, so requests that played nothing are recorded too.
  KeepRecent(calls_, call);
}

void HapticsStandIn::SetEnabled(bool enabled) {
  enabled_ = enabled;
  KeepRecent(calls_, HapticsCall{HapticsCall::Kind::SetEnabled, -1, enabled, false});
  Log::Info(std::string("Haptics: SetEnabled(") + (enabled ? "true" : "false") + ")");
}

std::vector<int> HapticsStandIn::played() const {
  std::vector<int> out;
  for (const auto& c : calls_)
    if (c.kind == HapticsCall::Kind::PlayPreset && c.played) out.push_back(c.preset);
  return out;
}

}  // namespace engine
