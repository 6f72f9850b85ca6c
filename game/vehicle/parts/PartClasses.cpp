// Set-up of the part classes whose run behaviour comes with the run phase.
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/PlayerPart.h"

void MainPart::Initialize(int id, const BoxPartType* partType, engine::Object*, bool useStar) {
  _idMainPart = id;
  _destroyForce = partType ? partType->DestroyForce() : 0.0f;
  _useStar = useStar;
}

void PlayerPart::Initialize(int id, const BoxPartType* partType, engine::Object*, bool) {
  _idMainPart = id;
  _destroyForce = partType ? partType->DestroyForce() : 0.0f;
}

void PlayerPart::OnCreate() {
  Part::OnCreate();
  Instance = this;
}

void PlayerPart::OnTeardown() {
  if (Instance.get() == this) Instance.Reset();
  Part::OnTeardown();
}
