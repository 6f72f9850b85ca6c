/*
 * Checks the cell zone a level derives from its blueprint and the timing of its OnLevelEnable
 * event. The fixture registers the asset kinds and starts a headless runner on the game's assets,
 * which the blueprint load relies on. The event tests count from the level's first active frame:
 * the event follows one frame later, once, and not at all if the level is destroyed in between.
 */
#include "game/levels/Level.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "game/levels/LevelsKinds.h"

using namespace engine;

namespace {

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() {
    RegisterLevelsKinds();
    RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    runner = std::make_unique<HeadlessRunner>(options);
  }
  ~LevelTest() override {
    runner.reset();
    Resources::UnloadAll();
  }
  std::unique_ptr<HeadlessRunner> runner;
};

TEST(LevelZone, IsSymmetricAboutCellZeroWithTruncatingHalves) {
  struct Case {
    int size;
    std::pair<int, int> zone;
  };
  // The zone runs from -(size / 2) up to but excluding size / 2 + 1, in integer division. Size 4
  // thus gets the same five cells as size 5, and size 0 still keeps cell 0.
  const Case cases[] = {
      {5, {-2, 3}}, {4, {-2, 3}}, {3, {-1, 2}}, {2, {-1, 2}}, {1, {0, 1}}, {0, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Level::Zone(c.size), c.zone) << c.size;
}

TEST_F(LevelTest, TheZoneComesFromTheBlueprintAndANoneBlueprintGivesCellZeroOnly) {
  auto* level = Object::Create("level")->AddComponent<Level>();
  EXPECT_EQ(level->MinMaxXZone(), std::make_pair(0, 1));
  EXPECT_EQ(level->MinMaxYZone(), std::make_pair(0, 1));
  EXPECT_TRUE(level->InZone(0, 0));
  EXPECT_FALSE(level->InZone(1, 0));

  level->Blueprint = Resources::Load<Blueprint>("blueprints/Level1");  // 3 × 2
  ASSERT_TRUE(level->Blueprint);
  EXPECT_EQ(level->MinMaxXZone(), std::make_pair(-1, 2));
  EXPECT_EQ(level->MinMaxYZone(), std::make_pair(-1, 2));
  // Height 2 widens to the same three cells as width 3, -1 to 1, so (1, 1) is inside while (2, 0)
  // lies on the excluded upper bound.
  const std::pair<Vec2i, bool> cells[] = {{{-1, -1}, true}, {{1, 1}, true}, {{2, 0}, false}, {{0, -2}, false}, {{-2, 0}, false}};
  for (auto [cell, in] : cells) EXPECT_EQ(level->InZone(cell.x, cell.y), in) << cell.x << "," << cell.y;
}

// Notes the frame of its own first frame; sits beside the level on its root.
struct FirstFrame : Component {
  int64_t frame = -1;
  void OnStart() override { frame = Time::frameCount(); }
};

TEST_F(LevelTest, OnLevelEnableIsRaisedOnceOneFrameAfterTheFirstFrame) {
  Object* root = Object::Create("level");
  root->SetActive(false);
  auto* level = root->AddComponent<Level>();
  auto* first = root->AddComponent<FirstFrame>();
  std::vector<int64_t> raised;
  level->OnLevelEnable.AddListener([&] { raised.push_back(Time::frameCount()); });
  runner->Step(3);
  EXPECT_TRUE(raised.empty());  // a switched-off level waits for its switch-on

  root->SetActive(true);
  runner->Step(5);
  // Switching off and on again after the event must not raise it a second time.
  root->SetActive(false);
  root->SetActive(true);
  runner->Step(5);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], first->frame + 1);
}

TEST_F(LevelTest, ALevelWithoutBindingsWaitsAndDoesNothingElse) {
  LogCapture logs;
  Object::Create("level")->AddComponent<Level>();
  runner->Step(3);
  EXPECT_TRUE(logs.lines().empty()) << logs.Joined();
}

TEST_F(LevelTest, ALevelDestroyedDuringItsWaitRaisesNothing) {
  Object* root = Object::Create("level");
  auto* level = root->AddComponent<Level>();
  int raised = 0;
  level->OnLevelEnable.AddListener([&] { ++raised; });
  runner->Step();  // first frame: the wait begins
  // Destroyed between the first frame and the one in which the event was due.
  Object::DestroyImmediate(root);
  runner->Step(3);
  EXPECT_EQ(raised, 0);
}

}  // namespace
