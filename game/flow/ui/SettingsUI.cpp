/*
 * Keeps two stored flags as the source of truth for sound and vibration: a switch rewrites its
 * flag, then UpdateSoundsSettings reads both back and applies them to audio, haptics and icons.
 * OnStart takes the same path, so a loaded scene and a press end in the same state. The menu calls
 * show or hide one object and touch no flag.
 */
#include "game/flow/ui/SettingsUI.h"

#include "engine/audio/Audio.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/haptics/Haptics.h"

using engine::Preferences;

namespace {

// An empty reference is passed over, so a screen may leave out an icon or the menu.
void SwitchOn(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->SetActive(on);
}

// A missing key reads as 0 and becomes 1, so the first press turns the feature off.
void Flip(const char* key) { Preferences::SetInt(key, Preferences::GetInt(key, 0) == 1 ? 0 : 1); }

}  // namespace

bool SettingsUI::SoundOff() { return Preferences::GetInt(kSoundOffKey, 0) == 1; }
bool SettingsUI::VibroOff() { return Preferences::GetInt(kVibroOffKey, 0) == 1; }

void SettingsUI::OpenMenu() { SwitchOn(settingsMenu, true); }
void SettingsUI::CloseMenu() { SwitchOn(settingsMenu, false); }

void SettingsUI::SwitchSound() {
  Flip(kSoundOffKey);
  UpdateSoundsSettings();
}

void SettingsUI::SwitchVibro() {
  Flip(kVibroOffKey);
  UpdateSoundsSettings();
}

void SettingsUI::UpdateSoundsSettings() {
  const bool soundOff = SoundOff();
  engine::Audio::SetPaused(soundOff);
  SwitchOn(soundOffIcon, soundOff);
  SwitchOn(soundOnIcon, !soundOff);
  const bool vibroOff = VibroOff();
  engine::Haptics::Get().SetEnabled(!vibroOff);
  SwitchOn(vibrOffIcon, vibroOff);
  SwitchOn(vibrOnIcon, !vibroOff);
}

void SettingsUI::Register() {
  engine::Kind<SettingsUI>("SettingsUI")
      .Field("soundOffIcon", &SettingsUI::soundOffIcon)
      .Field("soundOnIcon", &SettingsUI::soundOnIcon)
      .Field("vibrOffIcon", &SettingsUI::vibrOffIcon)
      .Field("vibrOnIcon", &SettingsUI::vibrOnIcon)
      .Field("settingsMenu", &SettingsUI::settingsMenu)
      .Operation("OpenMenu", &SettingsUI::OpenMenu)
      .Operation("CloseMenu", &SettingsUI::CloseMenu)
      .Operation("SwitchSound", &SettingsUI::SwitchSound)
      .Operation("SwitchVibro", &SettingsUI::SwitchVibro);
}
