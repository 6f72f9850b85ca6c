#pragma once
// The vehicle root on the build screen: every part on the construction grid is a descendant of
// its object. It publishes itself at creation, before any part is placed (order -1).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Car : public engine::Component {
 public:
  /// The current vehicle root (none before the first one or once it is destroyed).
  static Car* Instance() { return _instance.get(); }
  /// The run camera's follow anchor "FollowCar", made at launch; none before the first launch or
  /// once it is destroyed.
  static engine::Transform* Follow() { return _follow ? &_follow->transform() : nullptr; }

  // --- Designer fields ---
  /// Rate (per second) at which the drive value approaches the held state.
  float controlSmooth = 1;

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  int ExecutionOrder() const override { return -1; }
  void OnCreate() override;

  static void Register();

 private:
  static inline engine::Ref<Car> _instance;
  static inline engine::Ref<engine::Object> _follow;
};
