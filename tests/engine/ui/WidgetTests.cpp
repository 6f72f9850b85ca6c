// Every widget from a scene file with its bindings, driven by a scripted pointer.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Where the fixture's elements sit on the 1080 × 1920 screen (pixels from the bottom-left).
constexpr Vec2 kPlay{540, 300};
constexpr Vec2 kLocked{540, 600};
constexpr Vec2 kVolumeLeft{140, 960};  // the slider spans x 140..940
constexpr Vec2 kClose{540, 1360};

// Notes the receiver's total in every per-frame update.
struct TotalWatcher : Component {
  std::vector<int> seen;
  // Looks the receiver up again on each call, so the test only has to add the component. One entry
  // is added per frame, which makes the position in `seen` the number of frames since the watcher
  // was added.
  void OnFrame() override { seen.push_back(Object::Find("Receiver")->GetComponent<UiReceiver>()->total); }
};

// gtest builds a new fixture object for each test, so the scene is loaded afresh in the
// constructor and the receiver's counts start from zero whatever the previous test did.
class UiWidgets : public UiTest {
 protected:
  UiWidgets() { Load("scenes/Menu"); }
};

// The scene's binding carries the argument 5. The second tap must bring the total to 10, which
// tells an operation that adds from one that merely stores its argument.
TEST_F(UiWidgets, SceneBoundButtonClickCallsTheOperationWithItsArgument) {
  pointer.Tap(kPlay);
  EXPECT_EQ(receiver().total, 5);
  pointer.Tap(kPlay);
  EXPECT_EQ(receiver().total, 10);
}

TEST_F(UiWidgets, ClickRunsBeforeThePerFrameUpdatesOfItsFrame) {
  auto* watcher = Object::Create("Watcher")->AddComponent<TotalWatcher>();
  pointer.Press(kPlay).Release();
  // One entry for the press frame (0) and one for the release frame (5). Were the click delivered
  // after the updates, the second entry would still be 0.
  EXPECT_EQ(watcher->seen, (std::vector<int>{0, 5})) << "the release frame's updates see the click";
}

TEST_F(UiWidgets, ClickNeedsThePressAndTheReleaseOverTheButton) {
  pointer.Press(kPlay).Hold(3).ReleaseAt(Vec2(540, 1800));
  EXPECT_EQ(receiver().total, 0) << "released elsewhere: no click";
  pointer.Press(Vec2(540, 1800)).MoveTo(kPlay).Release();
  EXPECT_EQ(receiver().total, 0) << "pressed elsewhere: no click";
  // Leaving the button while holding does not cancel the press: where the pointer goes in between
  // is ignored, and the two ends decide.
  pointer.Press(kPlay).MoveTo(Vec2(540, 1800)).MoveTo(kPlay).Release();
  EXPECT_EQ(receiver().total, 5) << "back over the button when released";
}

TEST_F(UiWidgets, NonInteractableButtonDoesNotClickAndTurnsInteractableLater) {
  pointer.Tap(kLocked);
  EXPECT_EQ(receiver().total, 0);
  Find<Button>("Locked")->SetInteractable(true);
  pointer.Tap(kLocked);
  // This button's argument is 100. Exactly 100 also shows that the tap made while it was locked
  // was dropped, not kept for later.
  EXPECT_EQ(receiver().total, 100);
}

TEST_F(UiWidgets, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
  auto* play = Find<Button>("Play");
  auto* image = Find<Image>("Play");
  // Copied before the press. The tint is expected in `drawColor()`, as the product of this base
  // and the state's colour, so each check below multiplies from the same untinted value.
  const Vec4 base = image->color;
  pointer.Press(kPlay);
  EXPECT_TRUE(play->isPressed());
  EXPECT_EQ(image->drawColor(), base * play->pressedColor);
  pointer.Release();
  EXPECT_FALSE(play->isPressed());
  EXPECT_EQ(image->drawColor(), base * play->normalColor);
  // Writes the field itself instead of calling `SetInteractable`, so a frame is run before the
  // disabled tint is read.
  play->interactable = false;
  runner.Step();
  EXPECT_EQ(image->drawColor(), base * play->disabledColor);
}

TEST_F(UiWidgets, CodeListenersRunAfterTheBindingsAndCanBeRemoved) {
  auto* play = Find<Button>("Play");
  std::vector<int> seen;
  // Kept in a variable because the same delegate is handed to `RemoveListener` below. It records
  // the total at the moment it is called, which reveals whether the binding has already added its
  // 5.
  Delegate<> listener(&receiver(), [&] { seen.push_back(receiver().total); });
  play->onClick.AddListener(listener);
  pointer.Tap(kPlay);
  EXPECT_EQ(seen, std::vector<int>{5}) << "the binding ran first";
  play->onClick.RemoveListener(listener);
  pointer.Tap(kPlay);
  EXPECT_EQ(seen.size(), 1u);
  // The second tap still adds 5: removing the code listener leaves the scene's own binding in
  // place.
  EXPECT_EQ(receiver().total, 10);
}

TEST_F(UiWidgets, HiddenWindowIsNeitherHitNorDrawnUntilShown) {
  pointer.Tap(kClose);
  EXPECT_EQ(receiver().total, 0);
  Object* window = Object::Find("Canvas")->FindChild("Window");
  window->SetActive(true);
  pointer.Tap(kClose);
  EXPECT_EQ(receiver().total, 1000);
  // The window's backdrop catches the pointer: the play button below it no longer clicks.
  pointer.Tap(kPlay);
  EXPECT_EQ(receiver().total, 1000);
  window->SetActive(false);
  pointer.Tap(kPlay);
  // 1000 from the close button plus 5 from Play, which is reachable again as soon as the backdrop
  // is hidden.
  EXPECT_EQ(receiver().total, 1005);
}

TEST_F(UiWidgets, SliderFollowsThePointerAndMovesItsFillAndHandle) {
  auto* slider = Find<Slider>("Volume");
  EXPECT_FLOAT_EQ(slider->value, 5);
  // 200 of the slider's 800 pixels is 0.25, and over the range 0 to 10 that gives 2.5. The press
  // alone moves the value, without a drag.
  pointer.Press(kVolumeLeft + Vec2(200, 0));  // a quarter of the way
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  pointer.MoveTo(kVolumeLeft + Vec2(2000, 0));  // dragged past the end
  EXPECT_FLOAT_EQ(slider->value, 10);
  pointer.Release();
  // One change for the press (5 to 2.5) and one for the drag (2.5 to 10). The release leaves the
  // value alone and so reports nothing.
  EXPECT_EQ(receiver().changes, 2);
  // Fill and handle are placed by the layout, so it is run here before their anchors and positions
  // are read.
  Ui::Layout();
  auto* fill = Find<RectTransform>("Fill");
  auto* handle = Find<RectTransform>("Handle");
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(handle->worldCenter().x, 940);

  // Code sets the value directly (a progress bar): the bar follows at the next layout.
  slider->value = 2;
  runner.Step();
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);
  // The value 2 is 0.2 of the range, and 0.2 of 800 pixels is 160 from the left end.
  EXPECT_NEAR(handle->worldCenter().x, 140 + 160, 1e-3);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value, 0) << "clamped to the range";
}

TEST_F(UiWidgets, GridLayoutPlacesActiveChildrenRowByRowFromTheTopLeft) {
  // The grid's rectangle: top-left corner of the screen, 500 wide; cells 100 × 50 with
  // spacing 20 × 10 and padding 10 left, 5 top: four columns fit.
  struct Case {
    const char* name;
    Vec2 center;
  };
  // Centre x is 10 + column * (100 + 20) + 50 and centre y is 1920 - 5 - row * (50 + 10) - 25.
  // Four columns take 4 * 100 + 3 * 20 = 460 of the 490 left beside the padding; a fifth would
  // need 580, so E wraps to the second row.
  const Case cases[] = {{"A", {10 + 50, 1920 - 5 - 25}},
                        {"B", {10 + 120 + 50, 1920 - 5 - 25}},
                        {"C", {10 + 240 + 50, 1920 - 5 - 25}},
                        {"D", {10 + 360 + 50, 1920 - 5 - 25}},
                        {"E", {10 + 50, 1920 - 5 - 60 - 25}}};
  for (const Case& c : cases) {
    auto* rt = Object::Find("Canvas")->FindChild(std::string("Grid/") + c.name)->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->worldCenter().x, c.center.x, 1e-3) << c.name;
    EXPECT_NEAR(rt->worldCenter().y, c.center.y, 1e-3) << c.name;
    EXPECT_EQ(rt->rect().size, Vec2(100, 50)) << c.name;
  }
  // The inactive child takes no cell; shown, it takes its place in the order.
  Object::Find("Canvas")->FindChild("Grid/Off")->SetActive(true);
  runner.Step();
  auto* c = Object::Find("Canvas")->FindChild("Grid/C")->GetComponent<RectTransform>();
  // C moves from the third column (x 300) to the fourth (x 420), since the child just shown comes
  // before it in the order.
  EXPECT_NEAR(c->worldCenter().x, 10 + 360 + 50, 1e-3);
}

TEST_F(UiWidgets, AnimationPlaysScaleAndColourKeysAndReportsClipLength) {
  auto* anim = Find<Animation>("Star");
  auto* image = Find<Image>("Star");
  EXPECT_FLOAT_EQ(anim->clipLength("pop"), 1);
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play("pop"));
  EXPECT_EQ(anim->transform().localScale(), Vec3(0, 0, 1)) << "the first key applies at once";
  // Quarter-second frames put the samples at 0.25, 0.75 and 1 s of the one-second clip.
  runner.SetDelta(0.25f);
  runner.Step();
  EXPECT_NEAR(anim->transform().localScale().x, 0.75f, 1e-5);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5);
  runner.Step(2);
  // At 0.75 s the scale is above its final 1: the clip overshoots and then settles, so a plain
  // blend from 0 to 1 would fail here.
  EXPECT_NEAR(anim->transform().localScale().x, 1.25f, 1e-5);
  EXPECT_TRUE(anim->IsPlaying("pop"));
  runner.Step();
  EXPECT_FALSE(anim->isPlaying()) << "ends at its length";
  EXPECT_EQ(anim->transform().localScale(), Vec3(1));
  EXPECT_FLOAT_EQ(image->color.a, 1);

  ASSERT_TRUE(anim->Play("spin"));
  runner.Step(10);  // 2.5 s into a looping 2 s clip
  EXPECT_TRUE(anim->isPlaying());
  // 2.5 s wraps to 0.5 s in the second round, a quarter of the clip, where the angle is 90
  // degrees.
  EXPECT_NEAR(anim->transform().localEulerAngles().z, 90, 1e-3);
}

TEST_F(UiWidgets, AnimationMovesAUiElementWhoseAnchoredPositionFollows) {
  auto* anim = Find<Animation>("Star");
  auto* rt = Find<RectTransform>("Star");
  Vec3 start = anim->transform().localPosition();
  AnimationClip slide;
  slide.name = "slide";
  // The keys drive the local position, so they are built from the element's current one; the
  // anchored position has to be worked out from the result.
  slide.position = {{0, start}, {1, start + Vec3(0, -200, 0)}};
  anim->clips.push_back(slide);
  anim->Play("slide");
  runner.SetDelta(0.25f);
  runner.Step(2);
  // Two frames of 0.25 s reach the middle of the slide: half of -200 is -100, on top of the -100
  // the element starts with.
  EXPECT_NEAR(rt->anchoredPosition.y, -100 - 100, 1e-3);
  EXPECT_NEAR(rt->worldCenter().y, 1920 - 100 - 100, 1e-3);
}

TEST_F(UiWidgets, InstantiatedCopyOfAButtonDrawsAndClicksWhereItIsPut) {
  Object* play = Object::Find("Canvas")->FindChild("Play");
  // Given the original's parent, the copy lands under the same canvas, where it can be drawn and
  // hit.
  Object* copy = Object::Instantiate(*play, play->parent());
  copy->GetComponent<RectTransform>()->SetAnchoredPosition(Vec2(0, 1500));
  runner.Step();
  pointer.Tap(Vec2(540, 1500));
  EXPECT_EQ(receiver().total, 5) << "the copy's binding still names the receiver";
  pointer.Tap(kPlay);
  EXPECT_EQ(receiver().total, 10) << "the original stays where it was";
  Object::Destroy(copy);
  runner.Step();
  pointer.Tap(Vec2(540, 1500));
  EXPECT_EQ(receiver().total, 10);
}

TEST_F(UiWidgets, ButtonClickBindingRunsFromTheClickOperationToo) {
  ASSERT_TRUE(Registry::Invoke(*Find<Button>("Play"), "Click"));
  EXPECT_EQ(receiver().total, 5);
  // `Invoke` returns true for the locked button as well: the result says that the operation was
  // run, not that a click came of it. The unchanged total shows the latter.
  ASSERT_TRUE(Registry::Invoke(*Find<Button>("Locked"), "Click"));
  EXPECT_EQ(receiver().total, 5) << "not interactable";
}

TEST_F(UiWidgets, SceneRoundTripKeepsEveryUiField) {
  Json first = SceneFile::WriteScene(*SceneManager::ActiveScene());
  Scene* copy = SceneFile::BuildScene(first, "roundtrip", -1, "roundtrip");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SceneFile::WriteScene(*copy).dump(), first.dump());
  const std::string text = first.dump();
  // Equal texts alone would miss a field that both writes leave out, so some fields are also
  // looked for by name.
  for (const char* field : {"\"onClick\"", "\"fillRect\"", "\"cellSize\"", "\"clips\"", "\"alignment\":\"MiddleCenter\""})
    EXPECT_NE(text.find(field), std::string::npos) << field;
}

}  // namespace
