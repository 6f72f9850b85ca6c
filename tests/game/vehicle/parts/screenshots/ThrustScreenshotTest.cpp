// The thrust parts and the umbrella on the real renderer under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TrackKinds.h"
#include "engine/input/PointerScript.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

using namespace engine;

namespace {

std::vector<EngineModule> Window(int width, int height) {
  RenderOptions window = engine::testing::WindowOptions();
  window.width = width;
  window.height = height;
  std::vector<EngineModule> modules;
  modules.push_back(RenderModule(window));
  return modules;
}

class ThrustShot : public ThrustFixture {
 protected:
  ThrustShot() : ThrustFixture(Window(800, 400)) {}

  Camera* AddCamera(Vec3 position, float fieldOfView) {
    Object* o = Object::Create("Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(position);
    auto* cam = o->AddComponent<Camera>();
    cam->fieldOfView = fieldOfView;
    cam->backgroundColor = {0.62f, 0.78f, 0.92f, 1};
    return cam;
  }
  /// Pixels around `screen` (within `radius`) that are clearly warm: red well above blue.
  static int WarmPixels(const TexturePtr& image, Vec3 screen, int radius) {
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const Vec4 c = image->GetPixel(static_cast<int>(screen.x) + dx, static_cast<int>(screen.y) + dy);
        n += c.r > 0.7f && c.r - c.b > 0.35f;
      }
    return n;
  }
  TexturePtr Shoot(const std::string& name) {
    TexturePtr image = Graphics::ReadScreen();
    EXPECT_TRUE(image);
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + name);
    return image;
  }
};

// The build pose of each kind: from the left a propeller standing on its frame and one beside
// it, a rocket standing on its frame and one behind it (its rear nozzle), two umbrellas; a
// canopy folded by a full drive in the run, shown beside them, is only as wide as its stick.
TEST_F(ThrustShot, EveryThrustPartAndUmbrellaShowsWhatItIs) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  Frames({0, 0}, {kBelow});
  Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  Frames({3, 0}, {kRight});
  Place<PropellerPart>("prefabs/parts/Propeller1", {3, 0});
  Frames({6, 0}, {kBelow});
  Place<RocketPart>("prefabs/parts/Rocket0", {6, 0});
  Frames({8, 0}, {kRight});
  Place<RocketPart>("prefabs/parts/Rocket2", {8, 0});
  Frames({11, 0}, {kBelow});
  auto* open = Place<UmbrellaPart>("prefabs/parts/Umbrella0", {11, 0});
  Frames({13, 0}, {kBelow});
  auto* folded = Place<UmbrellaPart>("prefabs/parts/Umbrella1", {13, 0});
  folded->renderer->SetBlendShapeWeight(0, 100);
  Camera* cam = AddCamera({6.5f * kCell, 0.2f, -14}, 38);
  Step(3);
  TexturePtr image = Shoot("thrust_parts.png");
  ASSERT_TRUE(image);
  // Below the dome's top, 0.3 to the side of the stick: the open canopy, the sky beside the
  // folded one.
  auto pink = [&](const UmbrellaPart* u, float side) {
    const Vec3 p = cam->WorldToScreenPoint(u->transform().position() + Vec3(side, 0.2f, 0));
    const Vec4 c = image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r > c.g + 0.25f;
  };
  for (float side : {-0.3f, 0.3f}) {
    EXPECT_TRUE(pink(open, side)) << side;
    EXPECT_FALSE(pink(folded, side)) << side;
  }
}

// A vehicle of the driver, a box and a level-0 rocket behind it, launched on the sample track
// and driven with the pointer held for 1.5 s, seen from the side of the track.
TEST_F(ThrustShot, ARocketVehicleFiresAlongTheSampleTrack) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  RegisterTrackKinds();
  LoadScene("scenes/SampleTrack");
  Step();
  auto* track = Object::Find("Track")->GetComponent<Spline>();
  PlayerPart* driver = PlaceDriver({0, 0});
  PlaceBox({-1, 0}, Box("parts/boxes/WoodBox"));
  auto* rocket = Place<RocketPart>("prefabs/parts/Rocket0", {-2, 0});
  const Vec3 start = track->GetSampleAtDistance(0).location;
  const Vec3 ahead = glm::normalize(track->GetSampleAtDistance(2).location - start);
  car->transform().SetRotation(math::Euler(0, std::atan2(ahead.x, ahead.z) * math::kRad2Deg - 90, 0));
  car->transform().SetPosition(start + ahead * 4.0f + Vec3(0, 1.5f, 0));
  Launch();
  PointerScript(*runner).Press({20, 20}).Hold(74);
  ASSERT_GT(rocket->RPM(), 0.99f);
  // From the left of the track, level with the vehicle, a little behind it.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vec3 at = driver->transform().position() - ahead * 1.5f;
  cam->transform().SetPosition(at + Vec3(-7, 1.2f, 0));
  cam->transform().SetRotation(math::LookRotation(at - cam->transform().position()));
  cam->fieldOfView = 40;
  Step();
  TexturePtr image = Shoot("rocket_firing.png");
  ASSERT_TRUE(image);
  // Behind the bell the flame glows warm where road and sky are grey and blue; the rocket's
  // thrust runs along the track's heading.
  EXPECT_GT(glm::dot(rocket->GetForceDir(), ahead), 0.95f);
  const Vec3 bell = rocket->transform().position() - ahead * 0.6f;
  EXPECT_GT(WarmPixels(image, cam->WorldToScreenPoint(bell - ahead * 0.5f), 14), 20);
  EXPECT_EQ(WarmPixels(image, cam->WorldToScreenPoint(at + ahead * 1.5f + Vec3(0, 2.5f, 0)), 14), 0)
      << "the sky above the driver";
}

}  // namespace
