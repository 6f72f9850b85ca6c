#pragma once
// Plays one audio source of its list, chosen at random, when it is created. Pitches are left
// as they are.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RandomPitch : public engine::Component {
 public:
  /// The sources to choose from, at least one (the field is spelled so).
  std::vector<engine::Ref<engine::AudioSource>> mysurce;

  RandomPitch() = default;
  /// A copy has the designer fields and makes its own choice at its creation.
  RandomPitch(const RandomPitch& o) : Component(o), mysurce(o.mysurce) {}

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

  static void Register();

 private:
  // A source not yet enabled at this component's creation cannot play yet; the choice made
  // then is played as soon as it can be: at this component's enable, else its first frame.
  engine::Ref<engine::AudioSource> _pending;
};
