/*
 * Changes contacts on soft surfaces while the physics step runs. Surfaces put their tables into
 * one static map and wheels put themselves into another; the handler joins the two by the ids in
 * each contact pair. Controllers only decide how long the handler stays installed: the first one
 * alive brings it in and the last one takes it out.
 */
#include "game/vehicle/physics/PhysicsController.h"

#include "engine/data/Registry.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/physics/RewardDirt.h"
#include "game/vehicle/physics/WheelController.h"

void PhysicsController::Registry(uint64_t instanceId, const CustomCollider& collider) {
  // An existing entry wins, so replacing a surface's table means calling `UnRegistryCollider`
  // first.
  _colliders.emplace(instanceId, collider);
}

void PhysicsController::UnRegistryCollider(uint64_t instanceId) { _colliders.erase(instanceId); }

const CustomCollider* PhysicsController::FindCollider(uint64_t instanceId) {
  auto it = _colliders.find(instanceId);
  // The pointer survives the adding of other surfaces, but ends with the removal of this one.
  return it == _colliders.end() ? nullptr : &it->second;
}

void PhysicsController::PhysicsOnContactModifyEvent(std::vector<engine::ContactPair>& pairs) {
  if (_colliders.empty()) return;
  for (engine::ContactPair& pair : pairs) {
    auto it = _colliders.find(pair.otherColliderInstanceId());
    if (it != _colliders.end()) ComputeColliderPair(it->second, pair);
  }
}

void PhysicsController::ComputeColliderPair(const CustomCollider& collider, engine::ContactPair& pair) {
  bool dragSet = false, couplingSet = false;
  // The wheel of the pair's first body, looked up once and only when a contact needs it.
  bool looked = false;
  WheelController* wheel = nullptr;
  auto wheelOfPair = [&]() -> WheelController* {
    // `looked` is separate from `wheel` so that a failed search is remembered too: a body without
    // a wheel costs one lookup per pair, not one per contact.
    if (!looked) {
      looked = true;
      auto it = Wheels.find(pair.bodyInstanceId());
      wheel = it == Wheels.end() ? nullptr : it->second.get();
    }
    return wheel;
  };
  const int count = pair.contactCount();
  const auto faces = static_cast<int>(collider.MaxImpulses.size());
  for (int i = 0; i < count; ++i) {
    const int f = pair.GetFaceIndex(i);
    // A face outside the table (or no triangle at all: another shape) ends the pair.
    if (f < 0 || f >= faces || f >= static_cast<int>(collider.WheelCoupling.size())) return;
    if (collider.MaxImpulses[static_cast<size_t>(f)] >= 0) {
      pair.SetDynamicFriction(i, collider.Friction);
      pair.SetMaxImpulse(i, 0);
      // While `RewardDirt::Used` is set, the wheel's drag is left as it is, but friction and
      // maximum impulse still change.
      if (!RewardDirt::Used && !dragSet) {
        if (WheelController* w = wheelOfPair()) {
          w->SetSurfaceDrag(collider.BreakForce);
          dragSet = true;
        }
      }
    }
    const float c = collider.WheelCoupling[static_cast<size_t>(f)];
    // Tested apart from softness: a face with impulse value -1 and coupling 0.5 stays ordinary,
    // yet still sets the wheel's coupling to 0.5.
    if (c >= 0 && !couplingSet) {
      if (WheelController* w = wheelOfPair()) {
        w->SetCoupling(c);
        couplingSet = true;
      }
    }
  }
}

namespace {
// Adding and removing go through this one delegate, so that `Remove` finds what `Add` put in.
const engine::Delegate<std::vector<engine::ContactPair>&> kHandler(&PhysicsController::PhysicsOnContactModifyEvent);
}

void PhysicsController::ResetStatics() {
  Wheels.clear();
  _colliders.clear();
  engine::Physics::contactModifyEvent().Remove(kHandler);
  _liveControllers = 0;
}

void PhysicsController::OnCreate() {
  // One registration per process whatever the number of scene loads: a copy left behind by an
  // earlier controller is taken out first.
  auto& e = engine::Physics::contactModifyEvent();
  e.Remove(kHandler);
  e.Add(kHandler);
  ++_liveControllers;
  _counted = true;
}

void PhysicsController::OnTeardown() {
  _colliders.clear();
  // Only a controller that was counted at creation lowers the count, and only once. With two
  // alive, the first teardown goes from 2 to 1 and keeps the handler; the second reaches 0 and
  // removes it.
  if (!_counted) return;
  _counted = false;
  if (--_liveControllers <= 0) {
    // After `ResetStatics` a controller still alive brings the count to -1 here; setting it to 0
    // lets the next creation count from 1 again.
    _liveControllers = 0;
    engine::Physics::contactModifyEvent().Remove(kHandler);
  }
}

void PhysicsController::Register() { engine::Kind<PhysicsController>("PhysicsController"); }
