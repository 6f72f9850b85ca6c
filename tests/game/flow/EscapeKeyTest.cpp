// The Escape key of the desktop game, in the shipped game scene: it backs out of the window
// opened last as that window's own button does, and with none open it opens the settings
// screen that registered (or says once that there is none).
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

TEST_F(EscapeKey, BacksOutOfTheLastWindowThenOpensTheSettings) {
  GiveConsent();
  ASSERT_TRUE(LoadIntoGame());
  Step(3);
  ASSERT_TRUE(Shown("Game/HUD"));

  // Nothing open and no settings screen: one line, however often it is pressed.
  {
    engine::LogCapture logs;
    PressEscape();
    PressEscape();
    int lines = 0;
    for (const auto& [level, line] : logs.lines()) lines += line.find("no settings screen") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }

  // A registered settings screen opens; an open window is backed out of first, one per press.
  int settingsOpened = 0;
  BackOnEscape::SetSettingsOpener([&settingsOpened] { ++settingsOpened; });
  Open("Game/HUD/OutOfFuelWindow");
  Step();
  EXPECT_EQ(BackOnEscape::OpenWindows().size(), 1u);
  PressEscape();
  EXPECT_FALSE(Shown("Game/HUD/OutOfFuelWindow"));
  EXPECT_EQ(settingsOpened, 0);
  PressEscape();
  EXPECT_EQ(settingsOpened, 1);
  // Held down, the key acts once.
  engine::Input::SetKey(engine::Key::Escape, true);
  Step(5);
  engine::Input::SetKey(engine::Key::Escape, false);
  Step();
  EXPECT_EQ(settingsOpened, 2);

  // The level-end window's way out is its continue: the next level's reload.
  Open("Game/HUD/LevelEndStandIn");
  Step();
  engine::Ref<GameManager> before = GameManager::Instance;
  PressEscape();
  EXPECT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 3.0f)) << "Escape did not continue";
  EXPECT_EQ(settingsOpened, 2);
}

}  // namespace
