#pragma once
// A virtual camera: each late frame it moves the camera it drives to the follow target plus an
// offset (in world axes), damped per axis, and sets the field of view. It never turns the
// camera: orientation is set on the camera object itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Object;

class CameraRig : public Component {
 public:
  // Designer fields
  Ref<Object> follow;
  Vec3 followOffset{0, 5, -10};
  /// Seconds to close most of the gap on each axis (0: no lag).
  Vec3 damping{1, 1, 1};
  float fieldOfView = 60;
  /// The camera driven; none: the camera on this object, else the main camera.
  Ref<Camera> camera;

  /// Puts the camera on its target at once (after a teleport or scene start).
  void Snap();
  /// Advances the damped follow by `dt` seconds (the late step calls it with the frame's delta).
  void UpdateRig(float dt);

  int ExecutionOrder() const override { return 1000; }  // after everything that moves targets
  void OnStart() override { Snap(); }
  void OnLateFrame() override;

 private:
  Camera* Target() const;
  bool snapped_ = false;
};

}  // namespace engine
