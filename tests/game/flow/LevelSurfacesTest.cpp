// The game scene's soft surfaces: level 3 holds a mud stretch, a clay patch and a forward force
// field, and the scene's physics controller links them to the wheels. Started from the map as a
// player does; leaving the level takes its mud out of the contact handler's tables.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/physics/Clay.h"
#include "game/vehicle/physics/ForceField.h"
#include "game/vehicle/physics/PhysicsController.h"

namespace {

class LevelSurfaces : public GameSceneFixture {};

TEST_F(LevelSurfaces, LevelThreeRegistersItsMudAndHoldsClayAndAForceField) {
  GiveConsent();
  engine::Preferences::SetInt("MaxLevel", 2);
  engine::Preferences::SetInt("CurrentLevel", 2);
  for (int i = 0; i < 2; ++i) engine::Preferences::SetInt("LevelFinish" + std::to_string(i), 2);
  ASSERT_TRUE(LoadIntoGame());
  Step();
  ASSERT_NE(Find("Physics"), nullptr);
  EXPECT_EQ(engine::Physics::contactModifyEvent().Count(), 1u) << "one contact handler for the game scene";
  Manager()->LevelStart(2);  // as its point on the map does
  ASSERT_TRUE(Shown("Levels/Level3"));
  Step(2);  // the mud stretch builds its chunks and registers them
  EXPECT_EQ(PhysicsController::ColliderCount(), 3u);
  engine::Object* level = Find("Levels/Level3");
  EXPECT_EQ(level->GetComponentsInChildren<Clay>().size(), 1u);
  EXPECT_EQ(level->GetComponentsInChildren<ForceField>().size(), 1u);
  // The other levels are ordinary ground.
  engine::Preferences::SetInt("CurrentLevel", 0);
  ASSERT_TRUE(engine::SceneLoader::LoadScenePathNow("scenes/Game"));
  Step(3);
  Manager()->LevelStart(0);  // as its point on the map does
  ASSERT_TRUE(Shown("Levels/Level1"));
  Step(2);
  EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  EXPECT_EQ(engine::Physics::contactModifyEvent().Count(), 1u);
}

}  // namespace
