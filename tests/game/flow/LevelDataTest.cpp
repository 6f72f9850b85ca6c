// Levels whose designer data misses a piece, in a copy of the shipped assets: each names what it
// misses in one log line when it comes up, and the way back to the map still works.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameSceneFixture.h"
#include "tests/app/AssetsCopy.h"

namespace {

// Removes the first object named `name` below `node`; whether one was found.
bool RemoveObject(nlohmann::json& node, const std::string& name) {
  if (!node.contains("children")) return false;
  auto& children = node["children"];
  for (auto it = children.begin(); it != children.end(); ++it) {
    if ((*it)["name"] == name) {
      children.erase(it);
      return true;
    }
    if (RemoveObject(*it, name)) return true;
  }
  return false;
}

class LevelData : public GameSceneFixture {
 protected:
  void SetUp() override {
    const std::string path = assets.file("scenes/Game.json");
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(path));
    nlohmann::json* levels = nullptr;
    for (auto& o : scene["objects"])
      if (o["name"] == "Levels") levels = &o;
    ASSERT_NE(levels, nullptr);
    auto level = [&](const std::string& name) -> nlohmann::json& {
      for (auto& l : (*levels)["children"])
        if (l["name"] == name) return l;
      ADD_FAILURE() << name;
      return *levels;
    };
    ASSERT_TRUE(RemoveObject(level("Level2"), "FinishLine"));
    for (auto& c : level("Level3")["components"])
      if (c["kind"] == "Level") c["fields"].erase("Blueprint");
    ASSERT_TRUE(RemoveObject(level("Level4"), "Track"));
    std::ofstream(path) << scene.dump(1);
    assetsPath = assets.root();
    Start([] { engine::Preferences::SetInt(GameManager::kMaxLevelKey, 4); });
  }
  apptest::AssetsCopy assets;
};

TEST_F(LevelData, AMissingPieceIsNamedOnceAndTheMapStaysUsable) {
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(2);
  ASSERT_TRUE(Shown("Map"));
  struct Case {
    const char* level;
    const char* field;
  };
  for (const Case& c : {Case{"Level2", "\"FinishTrigger\""}, Case{"Level3", "\"Blueprint\""},
                        Case{"Level4", "\"SplineProgress\""}, Case{"Level5", nullptr}}) {
    SCOPED_TRACE(c.level);
    engine::LogCapture logs;
    Click(std::string("Map/MapCanvas/LevelList/") + c.level);
    Step(3);
    ASSERT_TRUE(Shown("Game") && !Shown("Map"));
    const std::string about = std::string("level '") + c.level + "' ";
    if (c.field) {
      EXPECT_EQ(logs.Count(about), 1) << logs.Joined();
      EXPECT_EQ(logs.Count(c.field), 1) << logs.Joined();
    } else {
      EXPECT_EQ(logs.Count(about), 0) << "a whole level names nothing\n" << logs.Joined();
    }
    // The way home: back on the map, which opens the next level.
    engine::Ref<GameManager> before = GameManager::Instance;
    Click("Game/HUD/Home");
    ASSERT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 3.0f));
    Step();
    EXPECT_TRUE(Shown("Map") && !Shown("Game"));
  }
}

}  // namespace
