// Whole runs on a short level with the real part templates and real physics: the launched
// vehicle crosses the finish for three stars and picks up the coins on the way; the same vehicle
// driven off the road's edge raises the fall, and its loss leaves the record that the next launch
// marks on the road. Nothing here drives the vehicle (thrust parts come later): the test pushes
// every part's body forward, or sideways, itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ShortLevel.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "game/levels/objects/Balloon.h"
#include "game/levels/objects/CameraController.h"

using engine::Object;
using engine::Vec3;

namespace {

std::shared_ptr<engine::MemoryPreferenceStore::Data> NewStore() {
  return std::make_shared<engine::MemoryPreferenceStore::Data>();
}

TEST(TrackRunEndToEnd, TheLaunchedVehicleCrossesTheFinishForThreeStarsAndCollectsTheCoins) {
  ShortLevel world(NewStore());
  engine::LogCapture log;
  world.Sounds();
  world.PlaceVehicle();
  ASSERT_NE(world.driver, nullptr);
  ASSERT_EQ(Part::PartCount(), 2);
  std::vector<int> reports;
  float progressAtFinish = -1;
  FinishTrigger::OnPlayerEndLevel.Add([&](int stars) {
    reports.push_back(stars);
    progressAtFinish = SplineProgress::Progress;
  });
  world.Launch();
  world.Step(40);  // dropped onto the road, joined, settled
  ASSERT_NEAR(world.driver->transform().position().y, ShortLevel::kTop + 0.45f, 0.1f) << log.Joined();
  world.Push(Vec3(0, 0, 25), 400, [&] { return !reports.empty(); });
  world.Step(30);  // on through the line and past it
  EXPECT_EQ(reports, std::vector<int>{3}) << "every star box of the launch still counts; reported once";
  EXPECT_NEAR(progressAtFinish, (ShortLevel::kFinishZ - ShortLevel::kStartZ) / (ShortLevel::kEndZ - ShortLevel::kStartZ),
              0.05f);
  EXPECT_EQ(Part::PartCount(), 2);
  EXPECT_EQ(MoneyUI::Money(), MoneyUI::kDefaultMoney + 2) << "two coins, one unit each";
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
}

TEST(TrackRunEndToEnd, OffTheEdgeTheRunFallsAndTheNextLaunchMarksTheRecordOnTheRoad) {
  auto store = NewStore();
  float record = 0;
  {
    ShortLevel world(store);
    world.Sounds();
    world.PlaceVehicle();
    int falls = 0;
    SplineProgress::OnPlayerOverLevel.Add([&] {
      ++falls;
      GameManager::GameStarted = false;  // the restart that the flow manager makes of it
    });
    world.Launch();
    world.Step(40);
    world.Push(Vec3(0, 0, 25), 400, [] { return SplineProgress::Progress >= 0.45f; });
    world.Push(Vec3(0, 0, -30), 60, [&] { return world.driver->MainBody()->velocity().z < 0.5f; });
    float before = SplineProgress::Progress;
    ASSERT_GT(before, 0.4f);
    world.Push(Vec3(25, 0, 0), 300, [&] { return falls > 0; });
    world.Step(20);
    EXPECT_EQ(falls, 1);
    EXPECT_LT(world.driver->transform().position().y, ShortLevel::kTop - SplineProgress::DistanceToDie);
    EXPECT_NEAR(SplineProgress::Progress, before, 0.02f) << "the last progress measured on the road";
    // The failure restart: the loss stores the run's progress as the level's record.
    GameManager::OnLevelLose.Raise();
    record = DieLineSpawner::StoredRecord(ShortLevel::kLevelId);
    EXPECT_EQ(record, SplineProgress::Progress);
  }
  ShortLevel next(store);
  next.Sounds();
  next.PlaceVehicle();
  ASSERT_EQ(DieLineSpawner::StoredRecord(ShortLevel::kLevelId), record) << "stored across the reload";
  next.Launch();
  Object* marker = DieLineSpawner::RecordObject();
  ASSERT_NE(marker, nullptr) << "the ray found the road";
  EXPECT_EQ(marker->parent(), next.levelObject);
  Vec3 at = marker->transform().position();
  EXPECT_NEAR(at.z, ShortLevel::ZAt(record), 0.05f);
  EXPECT_NEAR(at.y, ShortLevel::kTop + 0.03f, 0.01f) << "on the road's surface";
  EXPECT_NEAR(at.x, 0, 0.01f);
  // Driven up to it, the marker bursts.
  next.Step(40);
  next.Push(Vec3(0, 0, 25), 400, [] { return DieLineSpawner::RecordObject() == nullptr; });
  next.Step();
  EXPECT_EQ(DieLineSpawner::RecordObject(), nullptr);
  EXPECT_NE(Object::Find("NewRecordParticle"), nullptr);
  EXPECT_TRUE(DieLineSpawner::WaitShow());
}

TEST(TrackRunEndToEnd, TheBalloonMakesTheLiveDriverUnbreakableAndTowsTheVehicle) {
  ShortLevel world(NewStore());
  world.Sounds();
  // The level comes up before the construction: the balloon exists before this run's driver.
  Object* balloon = Object::Instantiate(ShortLevel::Template("prefabs/level/BalloonTow"), Vec3(0, 0, 0),
                                        engine::math::Identity(), world.levelObject);
  world.PlaceVehicle();
  Object::Instantiate(ShortLevel::Template("prefabs/level/BalloonTarget"), &world.driver->object());
  ASSERT_TRUE(std::isfinite(world.driver->DestroyForce()));
  world.Step(5);
  EXPECT_NEAR(balloon->transform().position().y, world.driver->transform().position().y + Balloon::kBuildHeight, 1e-3f);
  world.Launch();
  EXPECT_TRUE(std::isinf(world.driver->DestroyForce())) << "the driver of this run";
  auto* tow = balloon->GetComponent<Balloon>();
  EXPECT_TRUE(tow->Towing());
  // A hit far above the driver's own threshold does not break it.
  Object* ball = Object::Create("Ball");
  ball->transform().SetPosition(world.driver->transform().position() + Vec3(0, 0, -1.5f));
  ball->AddComponent<engine::SphereCollider>()->radius = 0.3f;
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->mass = 20;
  rb->useGravity = false;
  engine::Physics::SyncTransforms();
  rb->SetVelocity({0, 0, 30});
  world.Step(100);  // 2 s of towing
  EXPECT_FALSE(world.driver->Exploded()) << "far above its own threshold, but the run is towed";
  EXPECT_GT(world.driver->transform().position().z, 20) << "towed along the road";
  auto* rope = balloon->GetComponentInChildren<engine::LineRenderer>();
  ASSERT_EQ(rope->positions.size(), 2u);
  EXPECT_NEAR(glm::length(rope->positions[1] - BallTarget::Instance->transform().position()), 0, 1.0f);
}

// The run camera takes the vehicle's follow anchor whichever of the two heard the launch first.
TEST(TrackRunEndToEnd, TheRunCameraFollowsTheAnchorWhateverTheOrderOfTheLaunchListeners) {
  for (bool cameraFirst : {true, false}) {
    ShortLevel world(NewStore());
    auto makeCamera = [] {
      Object* cam = Object::Create("Virtual Camera");
      cam->SetActive(false);
      cam->AddComponent<engine::Camera>();
      auto* rig = cam->AddComponent<engine::CameraRig>();
      rig->fieldOfView = 40;
      auto* controller = cam->AddComponent<CameraController>();
      controller->offsetInGame = Vec3(0, 6, -12);
      controller->rotationInGame = Vec3(20, 0, 0);
      cam->SetActive(true);
      return rig;
    };
    engine::CameraRig* rig = nullptr;
    if (cameraFirst) {
      // As when the level is started from the map: the camera was set up with the scene, the
      // vehicle root only when the build screen came up.
      Object::DestroyImmediate(&world.car->object());
      rig = makeCamera();
      world.car = Object::Create("Car")->AddComponent<Car>();
      world.grid = Object::Create("Grid", &world.car->object())->AddComponent<Grid>();
      world.grid->cellSize = RunWorld::kCell;
      world.grid->mainPart = engine::Resources::Load<engine::Template>("prefabs/parts/PresetBox")->root();
    } else {
      rig = makeCamera();
    }
    world.PlaceVehicle();
    world.Step(2);
    EXPECT_EQ(rig->follow.get(), nullptr);
    world.Launch();
    world.Step();
    ASSERT_NE(Car::Follow(), nullptr) << cameraFirst;
    EXPECT_EQ(rig->follow.get(), &Car::Follow()->object()) << cameraFirst;
    EXPECT_EQ(rig->fieldOfView, CameraController::kFieldOfView);
    EXPECT_EQ(rig->followOffset, Vec3(0, 6, -12));
    EXPECT_LT(engine::math::Angle(rig->transform().rotation(), engine::math::Euler(20, 0, 0)), 0.01f);
    // The camera sits at the anchor plus the offset (the rig's first follow is a cut).
    EXPECT_NEAR(glm::length(rig->transform().position() - (Car::Follow()->position() + Vec3(0, 6, -12))), 0, 0.05f)
        << cameraFirst;
  }
}

}  // namespace
