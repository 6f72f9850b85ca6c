#pragma once
// Turns the scene's virtual camera into the run camera at launch: it follows the vehicle's
// follow anchor with the designer's in-run offset and orientation and a field of view of 60.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CameraRig;
}

class CameraController : public engine::Component {
 public:
  /// The follow offset during the run (world axes).
  engine::Vec3 offsetInGame{0};
  /// The camera's orientation during the run, Euler degrees.
  engine::Vec3 rotationInGame{0};

  static constexpr float kFieldOfView = 60;

  /// Whether the launch turned the camera into the run camera.
  bool InGame() const { return _inGame; }

  void OnCreate() override;
  /// Takes the follow anchor, once the vehicle has made it, before the rig moves the camera.
  void OnLateFrame() override;

  static void Register();

 private:
  void LaunchStep();
  void TakeFollow();

  engine::Ref<engine::CameraRig> _camera;
  bool _inGame = false;
};
