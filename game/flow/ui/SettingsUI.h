#pragma once
// The settings screen: opens and closes the settings menu and switches all audio and all haptic
// feedback off and on. Both choices are stored ("SoundOff", "VibroOff": 1 = off) and applied
// again at the screen's first frame of every load and after every switch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class SettingsUI : public engine::Component {
 public:
  engine::Ref<engine::Object> soundOffIcon;
  engine::Ref<engine::Object> soundOnIcon;
  engine::Ref<engine::Object> vibrOffIcon;
  engine::Ref<engine::Object> vibrOnIcon;
  engine::Ref<engine::Object> settingsMenu;

  static constexpr const char* kSoundOffKey = "SoundOff";
  static constexpr const char* kVibroOffKey = "VibroOff";
  /// Any stored value but 1 counts as on.
  static bool SoundOff();
  static bool VibroOff();

  void OpenMenu();
  void CloseMenu();
  /// Flips "SoundOff" between 0 and 1, then applies.
  void SwitchSound();
  /// Flips "VibroOff" between 0 and 1, then applies.
  void SwitchVibro();
  /// The global audio pause, the haptics switch and the four icons from the stored choices.
  void UpdateSoundsSettings();

  void OnStart() override { UpdateSoundsSettings(); }

  static void Register();
};
