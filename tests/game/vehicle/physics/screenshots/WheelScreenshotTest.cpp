// A wheeled vehicle driven onto the sample track's soft stretch, seen from the side by the real
// renderer under Xvfb: the wheels stand on the road under their boxes, sunk a little into the mud.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/physics/SampleTrackRun.h"

using namespace engine;

namespace {

std::vector<EngineModule> Window() {
  RenderOptions window = engine::testing::WindowOptions();
  window.width = 800;
  window.height = 450;
  std::vector<EngineModule> modules;
  modules.push_back(RenderModule(window));
  return modules;
}

float Luma(Vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(WheelScreenshot, AWheeledVehicleOnTheTrack) {
  SampleTrackRun run(Window());
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  run.Build(SampleTrackRun::kSoftStart - 4);
  run.Launch();
  run.Step(40);
  SampleTrackRun::Hold(true);
  run.Step(100);
  SampleTrackRun::Hold(false);
  run.Step(20);

  // Upright on its two wheels, each standing on the road (the one in the mud a little lower).
  EXPECT_GT(glm::dot(run.driver->transform().up(), Vec3(0, 1, 0)), 0.95f);
  for (int i = 0; i < 2; ++i) {
    WheelController* w = run.Wheel(i);
    ASSERT_NE(w, nullptr);
    const Vec3 c = w->Body()->position();
    float along = 0;
    const float road = run.spline->GetProjectionSample(c, along).location.y;
    EXPECT_NEAR(c.y - w->radius, road, 0.2f) << "wheel " << i;
  }
  WheelController* wheel = run.Wheel(1);
  const Vec3 centre = wheel->Body()->position();
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  cam->transform().SetPosition(centre + Vec3(-0.8f, 1.2f, -7.5f));
  cam->transform().SetEulerAngles(Vec3(6, 0, 0));
  run.Step(1);
  TexturePtr image = Graphics::ReadScreen();
  ASSERT_TRUE(image);
  image->SavePng(TEST_OUTPUT_DIR "/wheeled_vehicle.png");

  auto at = [&](Vec3 world) {
    Vec3 p = cam->WorldToScreenPoint(world);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The dark tyre on its rim, in front of the road and sky; the light hub at its centre.
  const float r = wheel->radius;
  const Vec3 front(0, 0, -0.12f);
  for (Vec3 rim : {Vec3(0, 0.85f * r, 0), Vec3(-0.85f * r, 0.1f, 0), Vec3(0.85f * r, 0.1f, 0)})
    EXPECT_LT(Luma(at(centre + rim + front)), 0.3f) << rim.x << " " << rim.y;
  EXPECT_GT(Luma(at(centre + Vec3(0, 0, -0.14f))), 0.45f) << "the hub";
  // The box above the wheel, and the road in front of the wheel's lower half.
  const Vec3 box = run.wheels[1]->object().transform().position() + Vec3(0, 1.1f, -0.5f);
  EXPECT_GT(Distance(at(box), at(centre + Vec3(0, 0.85f * r, -0.12f))), 0.3f) << "the box is not the tyre";
  EXPECT_TRUE(run.driver && !run.driver->Broken());
}

}  // namespace
