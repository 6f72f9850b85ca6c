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

  void OnCreate() override;
  void OnStart() override;

  static void Register();

 private:
  // A source set up after this component (later on the object, or on a later object) cannot
  // play yet at this one's creation; the choice made then is played at the first frame.
  engine::Ref<engine::AudioSource> _pending;
};
