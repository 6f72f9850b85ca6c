#include "game/levels/objects/CameraController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/Car.h"

void CameraController::OnCreate() {
  _camera = object().GetComponent<engine::CameraRig>();
  if (!_camera) engine::Log::Warning("CameraController on '" + object().name() + "': no CameraRig on the same object");
  // The flow manager clears the launch event when it is torn down.
  GameManager::OnGameStart.Add(this, &CameraController::LaunchStep);
}

void CameraController::LaunchStep() {
  engine::CameraRig* rig = _camera.get();
  if (!rig) return;
  _inGame = true;
  rig->fieldOfView = kFieldOfView;
  rig->followOffset = offsetInGame;
  engine::Camera* driven = rig->camera.get();
  engine::Object& oriented = driven ? driven->object() : object();
  oriented.transform().SetRotation(engine::math::Euler(rotationInGame));
  TakeFollow();
}

void CameraController::OnLateFrame() {
  if (_inGame) TakeFollow();
}

// The vehicle makes its anchor in its own launch step, which may run before or after this
// component's (that depends on which of the two subscribed first), so the anchor is taken
// whenever it is there, and again if the vehicle replaces it.
void CameraController::TakeFollow() {
  engine::CameraRig* rig = _camera.get();
  engine::Transform* anchor = Car::Follow();
  if (!rig || !anchor) return;
  engine::Object* target = &anchor->object();
  if (rig->follow.get() != target) rig->follow = target;
}

void CameraController::Register() {
  engine::Kind<CameraController>("CameraController")
      .Field("offsetInGame", &CameraController::offsetInGame)
      .Field("rotationInGame", &CameraController::rotationInGame);
}
