#pragma once
// Forwards contacts and trigger entries of its object to designer-bound scene events, for other
// objects that carry `tag` only.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class CollisionCallbacks : public engine::Component {
 public:
  /// Raised when a collision contact with a `tag` object begins.
  engine::SceneEvent OnContactEnterCall;
  /// Raised when a `tag` object's collider enters this object's trigger volume.
  engine::SceneEvent OnVolumeEnterCall;
  /// The tag the other object must carry.
  std::string tag;

  void OnContactBegin(const engine::Contact& contact) override;
  void OnTriggerBegin(engine::Collider& other) override;

  static void Register();
};
