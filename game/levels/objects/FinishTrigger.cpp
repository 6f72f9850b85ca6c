#include "game/levels/objects/FinishTrigger.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PlayerPart.h"

int FinishTrigger::Stars(int countAtLaunch, int countNow) {
  if (countNow == countAtLaunch) return 3;
  return countNow != 0 ? 2 : 1;
}

void FinishTrigger::OnCreate() { GameManager::OnGameStart.Add(this, &FinishTrigger::Snapshot); }

// Taken on the first launch event, before the boxes cut off from the driver lose their stars:
// such a box counts as lost for the rating.
void FinishTrigger::Snapshot() { _partCount = Part::PartCount(); }

void FinishTrigger::OnTriggerBegin(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.CompareTag("Player") || !o.GetComponent<PlayerPart>()) return;
  // Only a run ends a level: a driver pushed through the line on the build screen, or after the
  // run stopped, reports nothing (and does not use up the report).
  if (!GameManager::GameStarted) return;
  if (_lock) return;
  _lock = true;
  OnPlayerEndLevel.Raise(Stars(_partCount, Part::PartCount()));
}

void FinishTrigger::OnTeardown() { GameManager::OnGameStart.Remove(this, &FinishTrigger::Snapshot); }

void FinishTrigger::Register() { engine::Kind<FinishTrigger>("FinishTrigger"); }
