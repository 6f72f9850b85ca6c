#pragma once
// The haptics library as the game sees it: preset patterns by number and one global switch.
// No phone motor exists here; `HapticsStandIn` stands in for it.
namespace engine {

/// Preset patterns by number. Designer records store the number; -1 asks for nothing.
enum class HapticPreset : int {
  None = -1,
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

/// Number of real presets (0 to kHapticPresetCount - 1).
inline constexpr int kHapticPresetCount = 9;
/// The preset's name ("Selection"), "None" for -1, "" for a number that is no preset.
const char* HapticPresetName(int preset);

class HapticsService {
 public:
  virtual ~HapticsService() = default;
  /// Plays preset `preset`; -1 (none), an unknown number or the switch being off plays nothing.
  virtual void PlayPreset(int preset) = 0;
  /// The global switch: while off, no pattern plays.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
};

}  // namespace engine
