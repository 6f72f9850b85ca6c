// Levels whose designer data misses a piece, in a copy of the shipped assets: each names what it
// misses in one log line when it comes up, and the way back to the map still works.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "GameSceneFixture.h"
#include "game/flow/economy/Gift.h"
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
    Start([] {
      // Every level up to the first case open, the gate before the fifth one open by stars,
      // nothing left to glide to, and the map's own windows shut.
      Newest(1);
      for (int i = 0; i < 4; ++i) engine::Preferences::SetInt(GameManager::LevelFinishKey(i), 3);
      engine::Preferences::SetInt("PassDay", 7);
      for (int n = 1; n <= 12; ++n) engine::Preferences::SetInt(Gift::GiftAddedKey(n), 1);
    });
  }
  /// Makes `level` the newest open level, the one the map's continue button leads to.
  static void Newest(int level) {
    engine::Preferences::SetInt(GameManager::kMaxLevelKey, level);
    engine::Preferences::SetInt("CurrentLevel", level);
    engine::Preferences::SetInt("AnimatedLevel", level);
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
  const Case cases[] = {Case{"Level2", "\"FinishTrigger\""}, Case{"Level3", "\"Blueprint\""},
                        Case{"Level4", "\"SplineProgress\""}, Case{"Level5", nullptr}};
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.level);
    engine::LogCapture logs;
    Click("Map/MapCanvas/Continue");
    Step(3);
    ASSERT_TRUE(Shown("Game") && !Shown("Map"));
    const std::string about = std::string("level '") + c.level + "' ";
    if (c.field) {
      EXPECT_EQ(logs.Count(about), 1) << logs.Joined();
      EXPECT_EQ(logs.Count(c.field), 1) << logs.Joined();
    } else {
      EXPECT_EQ(logs.Count(about), 0) << "a whole level names nothing\n" << logs.Joined();
    }
    ASSERT_EQ(GameManager::CurrentLevelID, static_cast<int>(k) + 1);
    // The way home: back on the map, whose continue button then leads to the next case.
    Newest(static_cast<int>(k) + 2);
    engine::Ref<GameManager> before = GameManager::Instance;
    // The home button shows from the third level on; before it the map is the same call's.
    if (Shown("Game/HUD/Home")) {
      Click("Game/HUD/Home");
    } else {
      Manager()->UI_ToMap();
    }
    ASSERT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 3.0f));
    Step();
    EXPECT_TRUE(Shown("Map") && !Shown("Game"));
  }
}

}  // namespace
