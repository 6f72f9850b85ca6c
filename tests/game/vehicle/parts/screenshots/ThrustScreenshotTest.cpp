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
  TexturePtr Shoot(const std::string& name) {
    TexturePtr image = Graphics::ReadScreen();
    EXPECT_TRUE(image);
    if (image) image->SavePng(std::string(TEST_OUTPUT_DIR) + "/" + name);
    return image;
  }
};

TEST_F(ThrustShot, EveryThrustPartAndUmbrellaShowsWhatItIs) {
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  // A row of frames with, from the left: a propeller on top, a propeller beside its frame, a
  // rocket on top, a rocket left of its frame (rear nozzle), an umbrella open and one folded.
  Frames({0, 0}, {{0, -1}});
  auto* prop0 = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  Frames({3, 0}, {{1, 0}});
  Place<PropellerPart>("prefabs/parts/Propeller1", {3, 0});
  Frames({6, 0}, {{0, -1}});
  auto* rocket = Place<RocketPart>("prefabs/parts/Rocket0", {6, 0});
  Frames({8, 0}, {{1, 0}});
  auto* rear = Place<RocketPart>("prefabs/parts/Rocket2", {8, 0});
  Frames({11, 0}, {{0, -1}});
  auto* open = Place<UmbrellaPart>("prefabs/parts/Umbrella0", {11, 0});
  Frames({13, 0}, {{0, -1}});
  auto* folded = Place<UmbrellaPart>("prefabs/parts/Umbrella1", {13, 0});
  AddCamera({6.5f * kCell, 0.2f, -14}, 38);
  Launch();
  prop0->Fire(1, true);
  rocket->Fire(1, true);
  rear->Fire(1, true);
  open->Fire(0, false);
  folded->Fire(1, true);
  Step(20);
  ASSERT_NE(Shoot("thrust_parts.png"), nullptr);
}

}  // namespace
