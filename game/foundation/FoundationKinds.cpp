/*
 * Makes the foundation module known to the data registry in one call: first the haptic preset
 * names, then the audio kinds, then the Register function of each component and event asset.
 */
#include "game/foundation/FoundationKinds.h"

#include "engine/audio/AudioKinds.h"
#include "engine/data/Codec.h"
#include "engine/services/haptics/HapticsService.h"
#include "game/foundation/ButtonWrapper.h"
#include "game/foundation/CollisionCallbacks.h"
#include "game/foundation/EventHandler.h"
#include "game/foundation/FadeScreen.h"
#include "game/foundation/HoldHandler.h"
#include "game/foundation/IOSActive.h"
#include "game/foundation/RandomPitch.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/ScriptableEventBus.h"
#include "game/foundation/UtilsTimer.h"

// The preset strings are what designer files contain, so changing one here stops files that use
// the old spelling from matching, while the enumerator beside it can be renamed freely in code.
void RegisterFoundationKinds() {
  using engine::HapticPreset;
  // Haptic presets are written by name in designer files ("MediumImpact"); numbers read too.
  engine::RegisterEnum<HapticPreset>({{"None", HapticPreset::None},
                                      {"Selection", HapticPreset::Selection},
                                      {"Success", HapticPreset::Success},
                                      {"Warning", HapticPreset::Warning},
                                      {"Failure", HapticPreset::Failure},
                                      {"LightImpact", HapticPreset::LightImpact},
                                      {"MediumImpact", HapticPreset::MediumImpact},
                                      {"HeavyImpact", HapticPreset::HeavyImpact},
                                      {"RigidImpact", HapticPreset::RigidImpact},
                                      {"SoftImpact", HapticPreset::SoftImpact}});
  // Sound records name their clips by path; the clip loader comes with the audio kinds.
  engine::RegisterAudioKinds();
  // Each class describes itself in its own static Register, which can therefore bind private
  // members such as ScriptableEventBus::InvokeFloat. Nothing here discovers classes, so a new kind
  // needs its own call in this list.
  ScriptableEvent::Register();
  ScriptableEventBus::Register();
  EventHandler::Register();
  FadeScreen::Register();
  HoldHandler::Register();
  Utils::Timer::Register();
  CollisionCallbacks::Register();
  IOSActive::Register();
  RandomPitch::Register();
  ButtonWrapper::Register();
}
