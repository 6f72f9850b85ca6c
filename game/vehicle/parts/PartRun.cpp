// The run half of the part base: the joints made at launch, their damage under load, the
// joint-break handler and the search that tells a preset box whether it still reaches the driver.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/flow/MoneyReward.h"
#include "game/flow/SoundManager.h"
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "game/vehicle/parts/PlayerPart.h"

namespace {
bool JoinedTo(const std::vector<engine::Ref<engine::FixedJoint>>& joints, const engine::Rigidbody* body) {
  return std::any_of(joints.begin(), joints.end(),
                     [body](const engine::Ref<engine::FixedJoint>& j) { return j && j->connectedBody.get() == body; });
}
}  // namespace

void Part::OnGameStart() {
  for (auto& b : _rigidbodies)
    if (b) b->interpolation = engine::Interpolation::Interpolate;
  engine::Rigidbody* own = MainBody();
  std::array<Part*, 4> neighbors{};
  int count = 0;
  GetNeighborParts(true, neighbors, count);
  if (count > 0 && !own)
    engine::Log::Error("Part '" + object().name() + "' has no rigid body; it makes no joints");
  // Between two frame pieces or two boxes the weaker one makes the joint, so it carries the
  // lower break force; the stronger one leaves it to the neighbour.
  const bool weakerJoins = dynamic_cast<const GridPart*>(this) || dynamic_cast<const MainPart*>(this);
  for (Part* n : neighbors) {
    if (!n || !own) continue;
    engine::Rigidbody* other = n->MainBody();
    if (!other || JoinedTo(n->_joints, own)) continue;
    if (weakerJoins && n->breakForce < breakForce) continue;
    auto* joint = object().AddComponent<engine::FixedJoint>();
    joint->connectedBody = other;
    joint->breakForce = MoneyReward::UseChit ? engine::Joint::kUnbreakable : breakForce;
    _joints.emplace_back(joint);
  }
  for (auto& b : _rigidbodies)
    if (b) b->isKinematic = false;
}

void Part::OnStep() {
  if (!GameManager::GameStarted || _broken) return;
  FixedUpdateInGame();
  const ::PartSettings* settings = PartSettingsManager::ForLevel(Level);
  if (!settings) return;
  for (auto& ref : _joints) {
    engine::FixedJoint* j = ref.get();
    if (!j || j->isBroken() || std::isinf(j->breakForce)) continue;
    const float force = glm::length(j->currentForce());
    if (force > j->breakForce * settings->DamageThreshold) {
      const float damage = force * settings->DamageMultiple;
      j->breakForce -= damage;
      _damageLog.Info([&] { return engine::Format("Damage {0}: {1}", object().name(), damage); });
    }
  }
}

void Part::OnJointBreak(float force) {
  _broken = true;
  if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayBreak();
  engine::Log::Info(engine::Format("{0} {1}", force, object().name()));
}

void Part::BreakJoints() {
  for (auto& ref : _joints) {
    if (engine::FixedJoint* j = ref.get()) {
      j->breakForce = 0;
      j->breakTorque = 0;
    }
  }
}

bool Part::RecCheckPlayerConnection(Part* part) {
  if (!part) return false;
  _recCheckPart.clear();
  _recCheckPart.emplace_back(part);
  bool connected = RecCheckStep(part);
  // Emptied after every search, so no handle to a part outlives it.
  _recCheckPart.clear();
  return connected;
}

bool Part::RecCheckStep(Part* part) {
  std::array<Part*, 4> neighbors{};
  int count = 0;
  part->GetNeighborParts(true, neighbors, count);
  for (Part* n : neighbors)
    if (dynamic_cast<PlayerPart*>(n)) return true;
  for (Part* n : neighbors) {
    if (!n) continue;
    bool visited = std::any_of(_recCheckPart.begin(), _recCheckPart.end(),
                               [n](const engine::Ref<Part>& v) { return v.get() == n; });
    if (visited) continue;
    _recCheckPart.emplace_back(n);
    if (RecCheckStep(n)) return true;
  }
  return false;
}
