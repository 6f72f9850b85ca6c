#pragma once
// The engine sound of a thrust part: it starts silent at launch and its volume follows the part's
// RPM between two designer volumes.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/TurboPart.h"

class TurboAudio : public engine::Component {
 public:
  // --- Designer fields ---
  /// The looping engine sound.
  engine::Ref<engine::AudioSource> source;
  /// Volume at RPM 0 (x) and at RPM 1 (y).
  engine::Vec2 minMaxVolume{0, 1};

  TurboAudio() = default;
  /// A copy keeps the designer fields and finds its part at its own creation.
  TurboAudio(const TurboAudio& other)
      : engine::Component(other), source(other.source), minMaxVolume(other.minMaxVolume) {}

  /// The thrust part heard, or none (none found, or destroyed since).
  TurboPart* HeardPart() const { return _turboPart.get(); }
  /// The volume for `rpm` (clamped to 0..1) between the two designer volumes.
  float VolumeFor(float rpm) const;

  /// Finds the thrust part on its object or an ancestor and listens to its RPM and to the launch.
  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  /// At launch: the sound starts, silent.
  void OnLaunch();
  void OnRpm(float rpm);

  engine::Ref<TurboPart> _turboPart;
};
