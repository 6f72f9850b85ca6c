/*
 * Presses a ButtonWrapper in chosen frames and checks which presses reach its `use` event. The
 * fixture builds the button switched off and puts a Presser on a separate, active object, so
 * presses keep arriving while the button's own object is off. Each accepted press appends the
 * current frame number to `used`, and the tests compare that list, or its size, with what they
 * asked for. Each test sets CurrentLevelID before the first switch-on, since level 0 makes that
 * switch-on wait.
 */
#include "game/foundation/ButtonWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {

// Presses the button from inside a per-frame update (after the scheduler step, as a click is),
// in the frames listed, and records the frames in which `use` ran.
struct Presser : Component {
  ButtonWrapper* button = nullptr;
  std::vector<int64_t> pressFrames;
  void OnFrame() override {
    for (int64_t f : pressFrames)
      if (f == Time::frameCount()) button->UI_Do();
  }
};

class ButtonWrapperTest : public FoundationFixture {
 protected:
  // The level number is static and outlives the test, so it goes back to 0 for whatever runs next.
  ~ButtonWrapperTest() override { GameManager::CurrentLevelID = 0; }
  // A button created switched off, so its first switch-on comes when the test says.
  ButtonWrapper* Button() {
    Object* o = Object::Create("button");
    o->SetActive(false);
    auto* b = o->AddComponent<ButtonWrapper>();
    b->use.AddListener([this] { used.push_back(Time::frameCount()); });
    presser = Object::Create("presser")->AddComponent<Presser>();
    presser->button = b;
    return b;
  }
  Presser* presser = nullptr;
  std::vector<int64_t> used;
};

// An accepted press blocks the next frame only: f counts, f + 1 is dropped, f + 3 and f + 5 count.
// The dropped press at f + 6 does not prolong the block, so f + 7 counts again.
TEST_F(ButtonWrapperTest, PressesInConsecutiveFramesCountOnceAndTwoFramesApartTwice) {
  GameManager::CurrentLevelID = 3;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  const int64_t f = Time::frameCount() + 1;
  presser->pressFrames = {f, f + 1, f + 3, f + 5, f + 6, f + 7};
  Step(10);
  EXPECT_EQ(used, (std::vector<int64_t>{f, f + 3, f + 5, f + 7}));
}

// The first two clicks share a frame and count as one; the third comes two frames later and makes
// the second entry.
TEST_F(ButtonWrapperTest, AButtonsClickBoundToTheHandlerIsGuarded) {
  GameManager::CurrentLevelID = 1;
  ButtonWrapper* wrapper = Button();
  wrapper->object().SetActive(true);
  Object* o = &wrapper->object();
  o->AddComponent<Image>();
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.bindings.push_back({wrapper, "UI_Do", {}});  // as the scene data binds it
  button->Click();
  button->Click();
  Step(2);
  button->Click();
  EXPECT_EQ(used.size(), 2u);
}

TEST_F(ButtonWrapperTest, SeveralPressesInOneFrameCountOnce) {
  GameManager::CurrentLevelID = 1;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  b->UI_Do();
  b->UI_Do();
  EXPECT_EQ(used.size(), 1u);
}

// The button's object stays off throughout, yet the presser still calls UI_Do directly, so it is
// the wrapper's own block that drops the presses.
TEST_F(ButtonWrapperTest, BeforeItsFirstSwitchOnEveryPressIsIgnored) {
  GameManager::CurrentLevelID = 2;
  ButtonWrapper* b = Button();
  presser->pressFrames = {1, 2, 3, 4, 5};
  Step(5);
  EXPECT_TRUE(used.empty());
  EXPECT_TRUE(b->blocked());
}

TEST_F(ButtonWrapperTest, OnTheFirstLevelTheFirstSwitchOnWaitsTenFrames) {
  GameManager::CurrentLevelID = 0;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  const int64_t on = Time::frameCount();  // switched on before frame on + 1
  // A press in every frame makes the first entry in `used` the exact frame in which the wait ends.
  for (int64_t f = on + 1; f <= on + 20; ++f) presser->pressFrames.push_back(f);
  Step(20);
  ASSERT_FALSE(used.empty());
  EXPECT_EQ(used.front(), on + ButtonWrapper::kFirstLevelWaitFrames);
}

TEST_F(ButtonWrapperTest, OnAnyOtherLevelTheFirstSwitchOnAcceptsAtOnce) {
  GameManager::CurrentLevelID = 4;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  b->UI_Do();
  EXPECT_EQ(used.size(), 1u);
}

// The object is off for the whole wait, so the countdown must not depend on the button's own
// per-frame update.
TEST_F(ButtonWrapperTest, SwitchingOffDoesNotStopTheFirstLevelWait) {
  GameManager::CurrentLevelID = 0;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  b->object().SetActive(false);
  Step(ButtonWrapper::kFirstLevelWaitFrames + 1);
  EXPECT_FALSE(b->blocked());
}

// The clone takes over the listeners but not the open state.
TEST_F(ButtonWrapperTest, ACopyOfAnOpenButtonIsBlockedUntilItsOwnSwitchOn) {
  GameManager::CurrentLevelID = 2;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  ASSERT_FALSE(b->blocked());
  auto detached = Object::CloneDetached(b->object());
  auto* copy = detached->GetComponent<ButtonWrapper>();
  EXPECT_TRUE(copy->blocked());
  EXPECT_EQ(copy->use.bindingCount(), b->use.bindingCount());
}

TEST_F(ButtonWrapperTest, AButtonDestroyedWhileBlockedIsNotTouchedAgain) {
  GameManager::CurrentLevelID = 1;
  ButtonWrapper* b = Button();
  b->object().SetActive(true);
  // The accepted press leaves the button blocked, with its reopening still pending when the object
  // is destroyed.
  b->UI_Do();
  Ref<ButtonWrapper> ref = b;
  Object::Destroy(&b->object());
  Step(4);  // the guard's callbacks are dropped with their owner
  EXPECT_FALSE(ref);
  EXPECT_EQ(TimerExtension::OnNextFrame.Count() + TimerExtension::BufferNextFrame.Count(), 0u);
}

}  // namespace
