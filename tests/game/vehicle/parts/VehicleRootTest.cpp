// The vehicle root at launch (driven parts, follow anchor, the drop onto the track) and its drive
// input afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "game/vehicle/parts/IRPMHandler.h"
#include "game/vehicle/parts/PropellerPart.h"

using engine::Object;
using engine::Vec2i;
using engine::Vec3;

namespace {

/// A driven part stand-in that writes down what it is fed.
struct Recorder : engine::Component, IRPMHandler {
  // One entry per `Fire`, in call order, with the drive value first and the hold flag second, so
  // the size tells how often the part was fed.
  std::vector<std::pair<float, bool>> calls;
  void Fire(float amount, bool hold) override { calls.emplace_back(amount, hold); }
};

/// The world box of every renderer under the vehicle root.
engine::Bounds VehicleBounds(const Car* car) {
  // Needs at least one renderer under the car, because the first one's box is the start value.
  // Starting from a box at the origin instead would pull the origin into the result.
  auto renderers = car->object().GetComponentsInChildren<engine::Renderer>();
  engine::Bounds b = renderers.front()->worldBounds();
  for (const engine::Renderer* r : renderers) b.Encapsulate(r->worldBounds());
  return b;
}

using VehicleRoot = RunFixture;

TEST(Launch, TheLaunchDropsTheVehicleOntoWhatLiesBelowTheLowestCornerOfItsBounds) {
  enum class Ground { Flat, None, Uneven };
  struct Case {
    const char* name;
    Ground ground;
    // Not used for `Ground::None`, where the expected drop is the fallback.
    float landsAt;  // the height of the bounds' lowest corner after the drop
  };
  const Case cases[] = {
      {"a flat track", Ground::Flat, -3},
      {"nothing below: 11.5", Ground::None, 0},
      {"uneven: the ground under the corner, not the centre", Ground::Uneven, -5},
  };
  for (const Case& c : cases) {
    // A new world for each case, so neither the track nor the moved vehicle of one case reaches
    // the next.
    RunWorld w;
    PlayerPart* driver = w.PlaceDriver({0, 0});
    w.PlaceBox({1, 0}, w.Box("parts/boxes/WoodBox"));
    w.PlaceBox({1, 1}, w.Box("parts/boxes/WoodBox"));
    // Must be taken before the launch moves the vehicle; the expected drop, corner and anchor are
    // all worked out from it.
    const engine::Bounds before = VehicleBounds(w.car);
    if (c.ground == Ground::Flat) w.Track(-3);
    if (c.ground == Ground::Uneven) {
      // Low ground under the left edge (where the lowest corner is), a high step under the rest.
      w.Track(-5, {2, 1, 12}, {before.min().x, 0, 0});
      // This step is the nearer ground, at -2 against -5, so a drop measured to the highest ground
      // below the vehicle would come out 3 too short.
      w.Track(-2, {6, 1, 12}, {before.min().x + 4, 0, 0});
    }
    engine::LogCapture log;
    w.Launch();
    // With the lowest corner at -0.5 and a track at -3, for example, the drop is -0.5 - (-3) =
    // 2.5.
    const float expected = c.ground == Ground::None ? Car::kFallbackDrop : before.min().y - c.landsAt;
    EXPECT_NEAR(w.car->LastDrop(), expected, 1e-4f) << c.name;
    EXPECT_NEAR(w.car->transform().position().y, -expected, 1e-4f) << c.name;
    EXPECT_NEAR(VehicleBounds(w.car).min().y, before.min().y - expected, 1e-4f) << c.name;
    // The anchor: made at the bounds' centre inside the driver's follow point, it moved down with
    // the vehicle.
    ASSERT_NE(Car::Follow(), nullptr) << c.name;
    Object* anchor = Object::Find(Car::kFollowName);
    ASSERT_NE(anchor, nullptr) << c.name;
    EXPECT_EQ(anchor->parent(), driver->Follow.get()) << c.name;
    EXPECT_LT(glm::length(Car::Follow()->position() - (before.center - Vec3(0, expected, 0))), 1e-4f) << c.name;
    EXPECT_EQ(log.Count("Car"), 0) << c.name << "\n" << log.Joined();
  }
}

TEST(Launch, WithoutADriverOrARendererTheLaunchMakesNoAnchorDropsBy11AndAHalfAndSaysSo) {
  struct Case {
    const char* name;
    const char* templatePath;
    const char* missing;
  };
  const Case cases[] = {
      {"boxes without a driver", "prefabs/parts/PresetBox", "no driver"},
      {"a part without renderers", "test/Bare", "no renderer"},
  };
  for (const Case& c : cases) {
    RunWorld w;
    // A part with a collider, a body and a `MainPart` but nothing to draw, so the vehicle has no
    // bounds to measure.
    auto bare = Object::CreateDetached("Bare");
    bare->AddComponent<engine::BoxCollider>()->size = Vec3(0.9f);
    bare->AddComponent<engine::Rigidbody>()->isKinematic = true;
    bare->AddComponent<MainPart>();
    // Has to be registered before `PlacePreset` asks for the path. The box case registers it as
    // well but does not use it.
    engine::Resources::Add("test/Bare", std::make_unique<engine::Template>(std::move(bare)));
    w.PlacePreset<MainPart>(c.templatePath, {0, 0}, w.Box("parts/boxes/WoodBox"));
    // There is ground at -2 in both cases, so the fallback drop comes from the missing driver or
    // renderer and not from a lack of track.
    w.Track(-2);
    engine::LogCapture log;
    w.Launch();
    EXPECT_EQ(w.car->LastDrop(), Car::kFallbackDrop) << c.name;
    EXPECT_EQ(w.car->transform().position().y, -Car::kFallbackDrop) << c.name;
    EXPECT_EQ(Car::Follow(), nullptr) << c.name;
    EXPECT_EQ(Object::Find(Car::kFollowName), nullptr) << c.name;
    EXPECT_EQ(log.Count(c.missing), 1) << c.name << "\n" << log.Joined();
    // The bare part comes without a driver too, yet one line is all that may be logged: the
    // missing renderer is reported alone.
    EXPECT_EQ(log.lines().size(), 1u) << c.name << "\n" << log.Joined();
  }
}

TEST_F(VehicleRoot, TheDriveValueGoesFromLaunchToEveryDrivenPartSwitchedOnThenInHierarchyOrder) {
  // Sits on the root itself, so it has to come before the propeller, which is on a child.
  auto* onRoot = car->object().AddComponent<Recorder>();
  PlaceDriver({0, 0});
  PlaceBox({1, 0}, Box("parts/boxes/WoodBox"));
  auto* propeller = Place<PropellerPart>("prefabs/parts/Propeller0", {2, 0});
  Object* spare = Object::Create("Spare", &car->object());
  auto* off = spare->AddComponent<Recorder>();
  // Switched off before the launch, which keeps its recorder out of the list built there.
  spare->SetActive(false);
  engine::Input::SetPointer(true, {10, 10});
  // The pointer is already held during these steps, so an empty record shows that input is ignored
  // until the launch.
  Step(3);
  EXPECT_TRUE(onRoot->calls.empty()) << "nothing before the launch";
  EXPECT_EQ(car->Control(), 0.0f);
  Track(-2);
  Launch();
  const std::vector<IRPMHandler*> expected{onRoot, propeller};
  EXPECT_EQ(car->RpmHandlers(), expected);
  spare->SetActive(true);  // too late: the list was made at launch
  Step(2);
  // Two steps give two calls, so the launch itself feeds nothing.
  EXPECT_EQ(onRoot->calls.size(), 2u);
  EXPECT_TRUE(off->calls.empty());
  EXPECT_GT(propeller->RPM(), 0.0f);
  EXPECT_EQ(propeller->RPM(), car->Control());
}

// Each frame moves the value by (target - value) × dt × smooth, with target 1 while held and 0
// when released. At 0.02 × 4 = 0.08 it goes 0, 0.08, then 0.08 + 0.92 × 0.08 = 0.1536; on release
// it shrinks by a factor of 0.92, from 0.221312 to 0.20360704. At 0.05 × 40 = 2 the fraction
// counts as 1, or the value would overshoot to 2.
TEST(DriveInput, TheDriveValueClosesItsFractionOfTheWayEachFrameAndJumpsWhenTheFractionReachesOne) {
  struct Case {
    const char* name;
    float dt, smooth;
    // `held` and `control` run in parallel, one entry per frame, and must have the same length.
    std::vector<bool> held;
    std::vector<float> control;
  };
  const Case cases[] = {
      {"0.02 s at 4 per second", 0.02f, 4, {true, true, true, false, false},
       {0.08f, 0.1536f, 0.221312f, 0.20360704f, 0.18731847f}},
      {"dt × smooth above 1", 0.05f, 40, {true, true, false}, {1, 1, 0}},
      {"dt × smooth exactly 1", 0.125f, 8, {true, false}, {1, 0}},
      {"no smoothing rate", 0.02f, 0, {true, true}, {0, 0}},
  };
  for (const Case& c : cases) {
    RunWorld w;
    auto* handler = w.car->object().AddComponent<Recorder>();
    w.car->controlSmooth = c.smooth;
    w.PlaceDriver({0, 0});
    RunWorld::Launch();
    w.runner->SetDelta(c.dt);
    for (bool held : c.held) {
      // Set before the step so that this same frame already sees the new pointer state.
      engine::Input::SetPointer(held, {5, 5});
      w.Step();
    }
    // Stops before the loop reads `calls` by index if a frame was missed or fed twice.
    ASSERT_EQ(handler->calls.size(), c.held.size()) << c.name;
    for (size_t i = 0; i < c.held.size(); ++i) {
      EXPECT_NEAR(handler->calls[i].first, c.control[i], 1e-6f) << c.name << " frame " << i;
      EXPECT_EQ(handler->calls[i].second, c.held[i]) << c.name << " frame " << i << ": the flag turns at once";
    }
  }
}

}  // namespace
