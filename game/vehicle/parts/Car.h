#pragma once
// The vehicle root on the build screen: every part on the construction grid is a descendant of
// its object. It publishes itself at creation, before any part is placed (order -1), so its
// launch step hears `GameManager::OnGameStart` before every part's: it collects the driven parts,
// makes the run camera's follow anchor and drops the vehicle onto the track below it. During
// the run it turns the held pointer into one smoothed drive value for every driven part.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/IRPMHandler.h"

class Car : public engine::Component {
 public:
  /// How far the vehicle drops when nothing lies below it (or it has no renderer or driver).
  static constexpr float kFallbackDrop = 11.5f;
  /// Name of the follow anchor made at launch.
  static constexpr const char* kFollowName = "FollowCar";

  /// The current vehicle root (none before the first one or once it is destroyed).
  static Car* Instance() { return _instance.get(); }
  /// The run camera's follow anchor "FollowCar", made at launch; none before the first launch or
  /// once it is destroyed.
  static engine::Transform* Follow() { return _follow ? &_follow->transform() : nullptr; }

  // --- Designer fields ---
  /// Rate (per second) at which the drive value approaches the held state.
  float controlSmooth = 1;

  /// The smoothed drive value, 0 to 1.
  float Control() const { return _control; }
  /// The driven parts collected at launch (the live ones); empty before the launch.
  std::vector<IRPMHandler*> RpmHandlers() const;
  /// True once the launch step ran.
  bool Launched() const { return _launched; }
  /// How far the last launch moved the vehicle down.
  float LastDrop() const { return _lastDrop; }

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  int ExecutionOrder() const override { return -1; }
  void OnCreate() override;
  /// The drive input: every frame after the launch, the smoothed value and the held flag go to
  /// every collected handler.
  void OnFrame() override;
  void OnTeardown() override;

  static void Register();

 private:
  /// The launch step, on `GameManager::OnGameStart`.
  void OnGameStart();

  static inline engine::Ref<Car> _instance;
  static inline engine::Ref<engine::Object> _follow;

  float _control = 0;
  bool _launched = false;
  float _lastDrop = 0;
  // Each handler with the component that carries it, so a destroyed one reads none.
  std::vector<std::pair<engine::Ref<engine::Component>, IRPMHandler*>> _rpmHandlers;
};
