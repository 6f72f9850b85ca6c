/*
 * Checks the camera's screen and world conversions, the choice of the main camera, and the rig
 * that moves a camera after a target. The fixture supplies the scene and a runner that steps whole
 * frames; the last test calls the rig directly to pick its own time steps. Screen size is static
 * state shared between tests, so the one that changes it sets it again at its end.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/CameraRig.h"

namespace engine {
namespace {

using testing::RenderFixture;

TEST(Camera, WorldToScreenAndBackAtTheSameDepthRoundTrips) {
  RenderFixture s;
  Camera* cam = s.AddCamera(Vec3(1, 2, -10));
  cam->transform().SetEulerAngles(Vec3(10, 20, 5));
  const Vec3 points[] = {Vec3(0), Vec3(3, -1, 4), Vec3(-2, 5, 20), Vec3(1, 2, -9)};
  for (ProjectionType p : {ProjectionType::Perspective, ProjectionType::Orthographic}) {
    cam->projection = p;
    for (Vec3 w : points) {
      // The z of a screen point is its depth in front of the camera, which is what lets the next
      // call find the same world point again.
      Vec3 screen = cam->WorldToScreenPoint(w);
      Vec3 back = cam->ScreenToWorldPoint(screen);
      EXPECT_NEAR(glm::distance(back, w), 0, 1e-3f) << static_cast<int>(p) << " " << w.x;
    }
  }
}

TEST(Camera, ScreenOriginIsBottomLeftAndPlusXIsRightForACameraLookingAlongPlusZ) {
  RenderFixture s;
  Graphics::SetScreenSize(800, 600);
  Camera* cam = s.AddCamera(Vec3(0, 0, -10));
  Vec3 centre = cam->WorldToScreenPoint(Vec3(0));
  EXPECT_NEAR(centre.x, 400, 1e-3f);
  EXPECT_NEAR(centre.y, 300, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(cam->WorldToScreenPoint(Vec3(1, 0, 0)).x, 400);
  EXPECT_GT(cam->WorldToScreenPoint(Vec3(0, 1, 0)).y, 300);
  // The bottom-left pixel at depth 10 lies left, below and 10 ahead of the camera.
  Vec3 corner = cam->ScreenToWorldPoint(Vec3(0, 0, 10));
  EXPECT_LT(corner.x, 0);
  EXPECT_LT(corner.y, 0);
  EXPECT_NEAR(corner.z, 0, 1e-4f);
  // Half of a 60 degree vertical view: tan(30°) × 10 is about 5.77 down, and 5.77 × 800 / 600
  // about 7.70 to the left.
  float halfHeight = std::tan(30 * math::kDeg2Rad) * 10;
  EXPECT_NEAR(corner.y, -halfHeight, 1e-3f);
  EXPECT_NEAR(corner.x, -halfHeight * 800 / 600, 1e-3f);
  cam->projection = ProjectionType::Orthographic;
  cam->orthographicSize = 4;
  // The top row of pixels lies orthographicSize above the centre, whatever the depth; 3 is
  // arbitrary here.
  EXPECT_NEAR(cam->ScreenToWorldPoint(Vec3(400, 600, 3)).y, 4, 1e-4f);
  Ray r = cam->ScreenPointToRay(Vec2(400, 300));
  EXPECT_NEAR(glm::distance(r.direction, Vec3(0, 0, 1)), 0, 1e-5f);
  Graphics::SetScreenSize(1280, 720);
}

TEST(Camera, MainIsTheTaggedCameraElseTheLowestDepth) {
  RenderFixture s;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = s.AddCamera(Vec3(0), "A");
  a->depth = 3;
  Camera* b = s.AddCamera(Vec3(0), "B");
  b->depth = 1;
  EXPECT_EQ(Camera::main(), b);
  // The tag wins although A's depth of 3 is higher than B's 1.
  a->object().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  // A disabled camera is passed over even when tagged, so the choice falls back to depth.
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
}

TEST(CameraRig, FollowsTheTargetWithDampingSetsTheFieldOfViewAndLeavesRotationAlone) {
  RenderFixture s;
  Camera* cam = s.AddCamera(Vec3(0));
  cam->transform().SetEulerAngles(Vec3(20, 0, 0));
  Object* car = Object::Create("Car");
  auto* rig = cam->object().AddComponent<CameraRig>();
  rig->follow = car;
  rig->followOffset = Vec3(0, 3, -8);
  rig->damping = Vec3(0.5f, 0, 0.5f);
  rig->fieldOfView = 45;
  s.runner().Step();
  EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(0, 3, -8)), 0, 1e-5f);  // snaps at start
  EXPECT_EQ(cam->fieldOfView, 45);

  // The goal is now the target plus the offset: (10, 13, 2). One frame covers only part of the way
  // on the damped axes.
  car->transform().SetPosition(Vec3(10, 10, 10));
  s.runner().Step();
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.y, 13, 1e-4f);  // no damping on y
  EXPECT_GT(p.x, 0);
  EXPECT_LT(p.x, 10);
  s.runner().StepSeconds(5);
  EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(10, 13, 2)), 0, 1e-3f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, 20, 1e-3f);
}

TEST(CameraRig, DampedFollowIsTheSameAtAnyFrameRate) {
  RenderFixture s;
  Camera* cam = s.AddCamera(Vec3(0));
  auto* rig = cam->object().AddComponent<CameraRig>();
  Object* target = Object::Create("Target");
  rig->follow = target;
  rig->followOffset = Vec3(0);
  rig->Snap();
  target->transform().SetPosition(Vec3(10, 0, 0));
  // Six steps of 0.05 and thirty of 0.01 both make 0.3 seconds. They agree only if the remaining
  // gap shrinks exponentially with time; a fixed fraction per call would move further in the run
  // with more calls.
  for (int i = 0; i < 6; ++i) rig->UpdateRig(0.05f);
  float coarse = cam->transform().position().x;
  // Back to the start, so both runs close the same gap of 10.
  cam->transform().SetPosition(Vec3(0));
  for (int i = 0; i < 30; ++i) rig->UpdateRig(0.01f);
  EXPECT_NEAR(cam->transform().position().x, coarse, 1e-3f);
}

}  // namespace
}  // namespace engine
