// The input block and the HUD widgets, in the shipped game scene where they live there: the
// launch button, the home button, the level label, the progress bar and the idle countdown; the
// block count with its floor and its owners; and the scene wiring the flow relies on.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/LoseCounter.h"
#include "game/flow/ui/ProgressLevel.h"
#include "game/foundation/EventHandler.h"
#include "game/foundation/FadeScreen.h"
#include "game/foundation/ScriptableEventBus.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Preferences;

namespace {

class Hud : public GameSceneFixture {
 protected:
  static LoseCounter* Counter() { return engine::Object::FindComponent<LoseCounter>(); }
  // The window's object must be in the loaded scene. An empty string means that it has no Text.
  static std::string SecondsText() {
    auto* t = Find("Game/HUD/IdleWindow/Seconds")->GetComponent<engine::Text>();
    return t ? t->text : "";
  }
};

// --- The block count ---

TEST(BlockCount, PairsCountUpAndDownAndAnExtraRemovalNeverGoesBelowZero) {
  // The count is static and this test has no fixture, so it starts from a reset. It then runs 1,
  // 2, 1, 0, stays at 0 for the two extra removals, and goes to 1 and back to 0.
  BlockInteractable::ResetStatics();
  BlockInteractable::AddBlock();
  BlockInteractable::AddBlock();
  BlockInteractable::RemoveBlock();
  EXPECT_TRUE(BlockInteractable::Blocked()) << "two added, one removed: still blocked";
  BlockInteractable::RemoveBlock();
  BlockInteractable::RemoveBlock();
  BlockInteractable::RemoveBlock();
  EXPECT_EQ(BlockInteractable::BlockCount(), 0);
  EXPECT_FALSE(BlockInteractable::Blocked());
  BlockInteractable::AddBlock();
  EXPECT_TRUE(BlockInteractable::Blocked()) << "the extra removals did not bank an unblock";
  BlockInteractable::RemoveBlock();
  EXPECT_FALSE(BlockInteractable::Blocked());
}

TEST_F(Hud, AHoldersBlocksGoWithItAndTheComponentHoldsOneWhileSwitchedOn) {
  // Clears whatever is already counted, so the numbers below are exact.
  BlockInteractable::ResetStatics();
  engine::Object* window = engine::Object::Create("GiftWindow");
  window->AddComponent<BlockInteractable>();
  // The component counts as soon as it is added, with no step in between.
  EXPECT_EQ(BlockInteractable::BlockCount(), 1);
  window->SetActive(false);
  EXPECT_EQ(BlockInteractable::BlockCount(), 0);
  window->SetActive(true);

  // A holder that added two blocks and is torn down (a reload) without removing them.
  engine::Object* point = engine::Object::Create("LevelPoint");
  BlockInteractable::AddBlock(*point);
  BlockInteractable::AddBlock(*point);
  BlockInteractable::RemoveBlock(*point);
  // One from the window's component, plus two added and one removed for the point: 1 + 2 - 1 = 2.
  EXPECT_EQ(BlockInteractable::BlockCount(), 2);
  BlockInteractable::RemoveBlock(*window);  // the window holds none itself (its component does)
  EXPECT_EQ(BlockInteractable::BlockCount(), 2);

  // Neither holder removes its block first. The count falls from 2 to 0 because the blocks are
  // tied to the objects that are destroyed.
  engine::Object::Destroy(window);
  engine::Object::Destroy(point);
  Step();
  EXPECT_EQ(BlockInteractable::BlockCount(), 0);
  EXPECT_FALSE(BlockInteractable::Blocked());
}

TEST_F(Hud, AReloadReleasesTheBlocksOfTheScenesHolders) {
  OpenWith([] { Preferences::SetInt("MaxLevel", 1); });
  // Done after the scene is open, so that the tutorial's block is the one block counted before the
  // reload.
  BlockInteractable::ResetStatics();
  engine::Object* tutorial = engine::Object::Create("Tutorial");
  BlockInteractable::AddBlock(*tutorial);
  ASSERT_TRUE(BlockInteractable::Blocked());
  Manager()->UI_ToMap();
  Step(2);
  EXPECT_FALSE(BlockInteractable::Blocked());
}

// --- The buttons and the label ---

TEST_F(Hud, TheLaunchButtonIsInteractableExactlyWhileAPartOfThePlayersOwnIsOnTheGrid) {
  OpenWith();
  EXPECT_FALSE(Interactable("Game/HUD/Launch")) << "only the level's preset boxes stand on the grid";
  PlacePlayerPart();
  // The button follows the grid during a step, so a step comes after the part is placed and again
  // after it is destroyed.
  Step();
  EXPECT_TRUE(Interactable("Game/HUD/Launch"));
  Grid::PartAt({1, 1})->DestroyPart();
  Step();
  EXPECT_FALSE(Interactable("Game/HUD/Launch"));
}

TEST_F(Hud, TheHomeButtonExistsFromMaxLevel3AndHidesAtTheLaunch) {
  // 2 is the highest value without the button and 3, tested below, the first with it.
  for (int maxLevel : {0, 2}) {
    OpenWith([&] {
      Preferences::SetInt("MaxLevel", maxLevel);
      Preferences::SetInt("CurrentLevel", 0);
    });
    // The game may open on the map instead of in a level. The HUD can be judged only in the level,
    // so it is entered by hand when it is not already showing.
    if (!Shown("Game")) Manager()->LevelStart(0);
    EXPECT_FALSE(Shown("Game/HUD/Home")) << maxLevel;
    // Each pass ends with a fresh start, so the next OpenWith does not run on top of the game just
    // played.
    Stop();
    Start();
  }
  OpenWith([] { Preferences::SetInt("MaxLevel", 3); });
  // Leaves the map for a level. The button is there before the launch, and UI_Start hides it
  // without waiting for a step.
  Manager()->LevelStart(1);
  EXPECT_TRUE(Shown("Game/HUD/Home"));
  PlacePlayerPart();
  Manager()->UI_Start();
  EXPECT_FALSE(Shown("Game/HUD/Home"));
}

// --- The progress bar ---

TEST_F(Hud, TheProgressBarShowsTheFarthestPointAndPassesEachNewOneOn) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();  // the bar comes with the run
  auto* bar = engine::Object::FindComponent<ProgressLevel>();
  ASSERT_NE(bar, nullptr);
  auto* slider = bar->object().GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(bar->progressChangeEvent.get(), nullptr);
  std::vector<float> heard;
  bar->progressChangeEvent->Subscribe([&](const engine::Trackable* sender, const std::any& payload) {
    EXPECT_EQ(sender, bar);
    // The cast throws if the payload is anything but a float, so the type other listeners receive
    // is checked too.
    heard.push_back(std::any_cast<float>(payload));
  });
  std::vector<float> shown;
  // Progress is raised by hand and no step runs in the loop, so the vehicle's own movement cannot
  // mix in.
  for (float p : {0.3f, 0.5f, 0.4f}) {
    SplineProgress::OnProgressChanged.Raise(p);
    shown.push_back(slider->value);
  }
  // 0.4 comes after 0.5 and is not a new farthest point: the bar stays at 0.5 and nothing is
  // passed on, which leaves two values heard for three raised.
  EXPECT_EQ(shown, (std::vector<float>{0.3f, 0.5f, 0.5f}));
  EXPECT_EQ(heard, (std::vector<float>{0.3f, 0.5f}));
}

// --- The idle countdown ---

TEST(LoseCounterSeconds, TheWindowShowsTheSecondsLeftRoundedHalfToEvenButAtLeastOne) {
  // Halves go to the even neighbour, so 2.5 and 1.5 both show 2. 0.5 would round to 0 and is
  // lifted to 1, as are the zero and negative times.
  const std::pair<float, int> cases[] = {{3.0f, 3}, {2.6f, 3}, {2.5f, 2}, {1.5f, 2}, {1.2f, 1},
                                         {0.5f, 1}, {0.4f, 1}, {0.0f, 1}, {-0.3f, 1}};
  for (auto [left, shown] : cases) EXPECT_EQ(LoseCounter::SecondsShown(left), shown) << left;
}

TEST_F(Hud, AVehicleStandingStillIsRestartedAfterTheCountdownAndOnlyOnce) {
  OpenWith();
  LoseCounter* counter = Counter();
  ASSERT_NE(counter, nullptr);
  // The times checked below rest on these two scene values: the window appears at 5 - 3 = 2 s and
  // the restart comes at 5 s.
  ASSERT_EQ(counter->timeToKill, 5);
  ASSERT_EQ(counter->showTime, 3);
  PlacePlayerPart();
  Manager()->UI_Start();
  ASSERT_TRUE(GameManager::GameStarted);
  PlayerPart* driver = PlayerPart::Instance.get();
  ASSERT_NE(driver, nullptr);
  // Held still, so the test is the countdown's alone.
  auto hold = [&] {
    // Repeated before each step, because gravity and settling joints would otherwise give the body
    // speed again and could start the count over.
    if (driver->MainBody()) driver->MainBody()->SetVelocity(Vec3(0));
  };
  int restarts = 0;
  GameManager::OnLevelLose.Add([&] { ++restarts; });
  std::vector<std::string> texts;
  std::vector<float> when;
  float t = 0;
  // Six seconds of frames is the upper limit. The loop normally ends earlier, when the restart
  // clears GameStarted, and `t` then holds the moment of the restart.
  for (int frame = 0; frame < 60 * 6 && GameManager::GameStarted; ++frame) {
    hold();
    Step();
    t += 1.0f / 60.0f;
    // Records a text only when it differs from the last one, so `when` holds the first frame of
    // each number.
    if (Shown("Game/HUD/IdleWindow") && (texts.empty() || texts.back() != SecondsText())) {
      texts.push_back(SecondsText());
      when.push_back(t);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1"}));
  ASSERT_EQ(when.size(), 3u);
  EXPECT_NEAR(when[0], 2.0f, 0.05f) << "shown from 3 s before the end";
  EXPECT_NEAR(when[1], 2.5f, 0.05f) << "2.5 left rounds to 2";
  EXPECT_NEAR(when[2], 3.5f, 0.05f) << "1.5 left rounds to 2, below it 1";
  EXPECT_TRUE(GameManager::GameRestarted()) << "the time is up: the restart began";
  EXPECT_NEAR(t, 5.0f, 0.05f);
  EXPECT_FALSE(counter->enabled()) << "it switched itself off";
  EXPECT_EQ(SecondsText(), "1") << "under half a second left it still shows 1";
}

TEST_F(Hud, MovingAgainHidesTheWindowAndStartsTheCountOver) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();
  PlayerPart* driver = PlayerPart::Instance.get();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->MainBody(), nullptr);
  // Three seconds is past the 2 s at which the window appears and short of the 5 s at which the
  // restart would come.
  for (int f = 0; f < 60 * 3; ++f) {
    driver->MainBody()->SetVelocity(Vec3(0));
    Step();
  }
  ASSERT_TRUE(Shown("Game/HUD/IdleWindow"));
  // The whole vehicle moves (its joints would hold one body back).
  for (auto* body : Car::Instance()->object().GetComponentsInChildren<engine::Rigidbody>()) body->SetVelocity(Vec3(3, 0, 0));
  Step();
  EXPECT_FALSE(Shown("Game/HUD/IdleWindow"));
  // One frame is about 0.017 s, so the limit allows a frame or two of new counting but not the 3 s
  // gathered before.
  EXPECT_LT(Counter()->Timer(), 0.05f);
}

TEST_F(Hud, AMissingDriverCountsAsStandingStill) {
  OpenWith();
  PlacePlayerPart();
  Manager()->UI_Start();
  ASSERT_TRUE(PlayerPart::Instance);
  // The handle turns empty in the step that follows, and from then on the counter has no body
  // whose speed it could read.
  engine::Object::Destroy(&PlayerPart::Instance->object());
  Step();
  ASSERT_FALSE(PlayerPart::Instance);
  ASSERT_TRUE(StepUntil([] { return GameManager::GameRestarted(); }, 6.0f)) << "the countdown still runs out";
  // The timer keeps its final value after the restart has begun, so it can still be read here.
  EXPECT_NEAR(Counter()->Timer(), 5.0f, 0.05f);
}

TEST_F(Hud, NothingIsCountedOutsideARun) {
  OpenWith();
  // Longer than the 5 s countdown, so a counter running before the launch would have restarted the
  // level by now.
  StepSeconds(6);
  EXPECT_EQ(Counter()->Timer(), 0);
  EXPECT_FALSE(GameManager::GameRestarted());
}

// --- The wiring the flow relies on ---

// The bindings of an event handler listening to the asset `eventPath`, as "Kind.Operation(arg)".
std::vector<std::string> BindingsOf(const engine::SceneEvent& e) {
  std::vector<std::string> out;
  for (const auto& b : e.bindings) {
    // The target is written as its registered kind and not as its object's name, so renaming an
    // object in the scene does not break the checks.
    std::string target = b.target ? engine::Registry::Of(*b.target.get())->name : "none";
    std::string arg;
    // get_if gives null for any other type. Only a bool or an int is written out, so a binding
    // without an argument reads as "Show()", and so would one with an argument of another type.
    if (auto* v = std::get_if<bool>(&b.argument.value)) arg = *v ? "true" : "false";
    if (auto* v = std::get_if<int>(&b.argument.value)) arg = std::to_string(*v);
    out.push_back(target + "." + b.operation + "(" + arg + ")");
  }
  return out;
}

// Handlers are matched by the event's asset path. Bindings from all matching handlers are gathered
// with duplicates kept, so an extra listener in the scene fails the comparison as surely as a
// missing one.
std::vector<std::string> HandlersOf(const std::string& eventPath) {
  std::vector<std::string> out;
  for (auto* h : engine::Object::FindComponents<EventHandler>())
    if (h->event && h->event->path() == eventPath)
      for (const auto& b : BindingsOf(h->OnEvent)) out.push_back(b);
  return out;
}

TEST_F(Hud, TheShippedSceneWiresTheFadesTheRestartsAndTheButtonsToTheFlow) {
  OpenWith();
  GameManager* gm = Manager();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->onLevelRestart.get(), nullptr);
  ASSERT_NE(gm->onTransition.get(), nullptr);
  auto* fade = engine::Object::FindComponent<FadeScreen>();
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(fade->onEndEvent.get(), nullptr);
  // The fade-out on the restart, the fade-in on the transition, and the end of either reaching
  // Restart(false): the protocol that reloads once and clears the flag after the fade-in.
  EXPECT_EQ(HandlersOf(gm->onLevelRestart->path()), std::vector<std::string>{"FadeScreen.Show()"});
  EXPECT_EQ(HandlersOf(gm->onTransition->path()), std::vector<std::string>{"FadeScreen.ShowInversed()"});
  EXPECT_EQ(HandlersOf(fade->onEndEvent->path()), std::vector<std::string>{"GameManager.Restart(false)"});
  ASSERT_NE(Counter(), nullptr);
  ASSERT_NE(Counter()->restartEvent.get(), nullptr);
  // The countdown and the Restart button both lead to UI_Restart, so running out of time and
  // pressing the button go through the same fades.
  EXPECT_EQ(HandlersOf(Counter()->restartEvent->path()), std::vector<std::string>{"GameManager.UI_Restart()"});
  // A missing object or button gives an empty list, so the comparison fails and prints it instead
  // of the test crashing on a null pointer.
  auto onClick = [](const std::string& path) {
    engine::Object* o = Find(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b ? BindingsOf(b->onClick) : std::vector<std::string>{};
  };
  EXPECT_EQ(onClick("Game/HUD/Launch"), std::vector<std::string>{"GameManager.UI_Start()"});
  EXPECT_EQ(onClick("Game/HUD/Home"), std::vector<std::string>{"GameManager.UI_ToMap()"});
  // Launch and Home are read before the launch, and Restart with a run under way, which needs a
  // part on the grid first.
  PlacePlayerPart();
  gm->UI_Start();
  EXPECT_EQ(onClick("Game/HUD/Restart"), std::vector<std::string>{"GameManager.UI_Restart()"});
}

}  // namespace
