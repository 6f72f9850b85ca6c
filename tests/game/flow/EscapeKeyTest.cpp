// The Escape key of the desktop game, in the shipped game scene: it backs out of the window
// opened last as that window's own button does, and with none open it opens the settings.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/core/Log.h"
#include "game/flow/ui/BackOnEscape.h"

namespace {

class EscapeKey : public GameSceneFixture {
 protected:
  void PressEscape() {
    engine::Input::SetKey(engine::Key::Escape, true);
    Step();
    engine::Input::SetKey(engine::Key::Escape, false);
    Step();
  }
  static void Open(const std::string& path) {
    engine::Object* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->SetActive(true);
  }
};

TEST_F(EscapeKey, BacksOutOfTheWindowOpenedLast) {
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  ASSERT_TRUE(Shown("Game/HUD"));

  Open("OutOfEnergy/Window");
  Step();
  EXPECT_EQ(BackOnEscape::OpenWindows().size(), 1u);
  PressEscape();
  EXPECT_FALSE(Shown("OutOfEnergy/Window"));
  EXPECT_TRUE(BackOnEscape::OpenWindows().empty());

  // The level-end window's way out is its continue: the next level's reload. Held down, the key
  // acts once.
  Open("LevelEndScreen/Canvas/Window");
  Step();
  engine::Ref<GameManager> before = GameManager::Instance;
  engine::Input::SetKey(engine::Key::Escape, true);
  Step(5);
  engine::Input::SetKey(engine::Key::Escape, false);
  EXPECT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 3.0f)) << "Escape did not continue";
  engine::Ref<GameManager> after = GameManager::Instance;
  Step(30);
  EXPECT_TRUE(after && after.get() == Manager()) << "one press, one reload";
}

TEST_F(EscapeKey, OpensAndClosesTheSettingsOnTheMap) {
  GiveConsent();
  engine::Preferences::SetInt("MaxLevel", 1);  // a later start: the map
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  ASSERT_TRUE(Shown("Map/MapCanvas"));
  ASSERT_FALSE(Shown("Map/MapCanvas/SettingsWindow"));
  PressEscape();
  EXPECT_TRUE(Shown("Map/MapCanvas/SettingsWindow"));
  PressEscape();
  EXPECT_FALSE(Shown("Map/MapCanvas/SettingsWindow"));
  // A settings screen registered in code takes the place of the scene's.
  int opened = 0;
  BackOnEscape::SetSettingsOpener([&opened] { ++opened; });
  PressEscape();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(Shown("Map/MapCanvas/SettingsWindow"));
}

}  // namespace
