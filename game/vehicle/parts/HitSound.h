#pragma once
// A contact sound of a part: on a child object with an audio source, it plays (with its haptic
// pattern) when the part touches an object with its tag, unless it is still sounding.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"
#include "engine/services/haptics/HapticsService.h"
#include "game/vehicle/parts/TagHitSound.h"

class Part;

class HitSound : public engine::Component {
 public:
  /// Tag of the objects that make it sound.
  std::string tag;
  engine::HapticPreset vibroType = engine::HapticPreset::Selection;

  HitSound() = default;
  HitSound(const HitSound& other) : engine::Component(other), tag(other.tag), vibroType(other.vibroType) {}

  /// The source's clip, volume and pitch, then the tag and the haptic pattern.
  void Init(const TagHitSound& settings);
  /// The `Part::OnHit` listener.
  void PlaySound(const engine::Contact& contact);

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<Part> _part;
  engine::Ref<engine::AudioSource> _hitSource;
};
