// The pointer against scene colliders (picked by a ray from the main camera) and against the
// UI above them, and the window's events turned into the pointer.
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/WindowInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/PointerProbe.h"

using namespace uitest;

namespace {

// A reference to the journal the probes write to, not a copy. Entries have the form "name:kind",
// such as "left:down".
std::vector<std::string>& g_events = testsupport::PointerJournal();
using Probe = testsupport::PointerProbe;

// An orthographic camera at z −10 showing 10 units of height on the 1080 × 1920 screen
// (192 pixels a unit), and two unit boxes at x −1.5 and +1.5: on screen x 252 and 828, y 960.
constexpr Vec2 kLeft{252, 960}, kRight{828, 960}, kEmpty{540, 1700};

// Sets up the camera and boxes that the constants above describe: 1.5 units × 192 = 288 pixels
// either side of 540 gives 252 and 828. Each box has a collider for the ray to hit and a probe
// that writes down the pointer events it gets.
class UiPointer : public UiTest {
 protected:
  UiPointer() {
    // The journal outlives a single test, so entries from the one before are dropped here.
    g_events.clear();
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3(0, 0, -10));
    auto* c = cam->AddComponent<Camera>();
    c->projection = ProjectionType::Orthographic;
    // Half the visible height: 2 × 5 = 10 units over 1920 pixels.
    c->orthographicSize = 5;
    left = Box("left", -1.5f);
    right = Box("right", 1.5f);
  }
  Object* Box(const char* name, float x) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(Vec3(x, 0, 0));
    o->AddComponent<BoxCollider>();
    o->AddComponent<Probe>();
    return o;
  }
  // Filters the journal by the part after the colon and keeps its order. Tests use it to leave out
  // the enter and exit entries that come with a press.
  std::vector<std::string> Only(std::initializer_list<const char*> kinds) {
    std::vector<std::string> out;
    for (const auto& e : g_events)
      for (const char* k : kinds)
        if (e.ends_with(std::string(":") + k)) out.push_back(e);
    return out;
  }
  Object* left;
  Object* right;
};

TEST_F(UiPointer, PickerFindsTheColliderUnderThePointer) {
  EXPECT_EQ(PointerPicking::Pick(kLeft), left);
  EXPECT_EQ(PointerPicking::Pick(kRight), right);
  EXPECT_EQ(PointerPicking::Pick(kEmpty), nullptr);
  right->SetLayer(PointerPicking::kIgnoreRaycastLayer);
  EXPECT_EQ(PointerPicking::Pick(kRight), nullptr);
}

TEST_F(UiPointer, ColliderOfABodyAnswersAsTheBodysObject) {
  left->AddComponent<Rigidbody>()->isKinematic = true;
  Object* wheel = Object::Create("wheel", left);
  wheel->transform().SetLocalPosition(Vec3(0, -1, 0));
  wheel->AddComponent<BoxCollider>();
  // One unit is 192 pixels, so this point is on the wheel's collider and below the box's own,
  // which ends half a unit under its centre. The pick still answers with the object that holds the
  // Rigidbody.
  EXPECT_EQ(PointerPicking::Pick(kLeft - Vec2(0, 192)), left);
}

TEST_F(UiPointer, HoldWithoutMovingDragsEveryLaterFrameAndReleaseElsewhereGoesToThePressedObject) {
  // Three held frames and the move make the four drags; the release frame gives only "up". Nothing
  // lies under kEmpty, so that "up" has to go to the object that was pressed.
  pointer.Hover(kLeft).Press(kLeft).Hold(3).MoveTo(kRight).ReleaseAt(kEmpty);
  EXPECT_EQ(Only({"down", "drag", "up"}),
            (std::vector<std::string>{"left:down", "left:drag", "left:drag", "left:drag", "left:drag", "left:up"}));
}

TEST_F(UiPointer, PressReleasedInTheNextFrameGivesNoDragStep) {
  pointer.Press(kLeft).Release();
  EXPECT_EQ(Only({"down", "drag", "up"}), (std::vector<std::string>{"left:down", "left:up"}));
}

TEST_F(UiPointer, ExitOfTheOldObjectComesBeforeTheNextOnesEnter) {
  // The second frame over the left box adds no second "enter".
  pointer.Hover(kLeft, 2).Hover(kRight).Hover(kEmpty);
  EXPECT_EQ(g_events, (std::vector<std::string>{"left:enter", "left:exit", "right:enter", "right:exit"}));
}

TEST_F(UiPointer, PressOnAButtonAboveAnObjectReachesOnlyTheButton) {
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Object* b = Object::Create("Button", root);
  auto* rt = b->AddComponent<RectTransform>();
  // Anchored to the middle of the left edge, so the offset (252, 0) centres the button on kLeft,
  // right over the box.
  rt->anchorMin = rt->anchorMax = Vec2(0, 0.5f);
  rt->anchoredPosition = Vec2(252, 0);
  rt->sizeDelta = Vec2(100, 100);
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener(Delegate<>([&] { ++clicks; }));
  pointer.Hover(kLeft).Press(kLeft).Hold(2).Release();
  EXPECT_EQ(clicks, 1);
  // The whole journal is checked, not a filtered one: the box must not even get an "enter" from
  // the hover.
  EXPECT_TRUE(g_events.empty()) << testing::PrintToString(g_events);
  // Not interactable, the button lets the pointer through to the object.
  b->GetComponent<Button>()->interactable = false;
  pointer.Press(kLeft).Release();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Only({"down", "up"}), (std::vector<std::string>{"left:down", "left:up"}));
}

TEST_F(UiPointer, UiObjectsWithPointerHandlersGetDownDragAndUp) {
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Object* widget = Object::Create("widget", root);
  // No Image and no Button here: the probe's pointer handlers alone make the widget a target. The
  // release at the corner, outside its 200 × 200 rectangle, still reaches it.
  widget->AddComponent<RectTransform>()->sizeDelta = Vec2(200, 200);
  widget->AddComponent<Probe>();
  pointer.Press(Vec2(540, 960)).Hold(2).ReleaseAt(Vec2(0, 0));
  EXPECT_EQ(g_events, (std::vector<std::string>{"widget:down", "widget:drag", "widget:drag", "widget:up"}));
}

// Raw window events as the renderer keeps them.
RawWindowEvent Raw(const SDL_Event& e) {
  // The whole SDL_Event is copied as bytes, so `bytes` must have room for sizeof(SDL_Event).
  RawWindowEvent r;
  r.type = e.type;
  std::memcpy(r.bytes, &e, sizeof(e));
  return r;
}
// Takes x and y as SDL gives them, in window points from the top-left; the tests turn y round
// themselves.
RawWindowEvent MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return Raw(e);
}
// Touch positions are fractions of the window from 0 to 1, not pixels, and `id` is what tells one
// finger from another.
RawWindowEvent Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return Raw(e);
}

// Feeds window events in by hand, which works because UiOptions does not add WindowInput's module.
// Process has to come before Step, so that the frame sees the events. WindowInput's state is
// static, so it is reset for each test.
class UiWindowEvents : public UiPointer {
 protected:
  UiWindowEvents() { WindowInput::Reset(); }
  // One frame whose window events are `events`.
  void Frame(std::vector<RawWindowEvent> events) {
    WindowInput::Process(events, Vec2(1), Vec2(1080, 1920));
    runner.Step();
  }
};

TEST_F(UiWindowEvents, PointerYIsMeasuredFromTheBottom) {
  // The flip is 1919 - y, from the last pixel row: row 959 becomes 960, and row 10 in the second
  // frame becomes 1909.
  Frame({MouseButton(true, 252, 1919 - 960)});
  EXPECT_EQ(Input::pointerPosition(), kLeft);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Only({"down"}), (std::vector<std::string>{"left:down"}));
  Frame({MouseButton(false, 252, 10)});
  EXPECT_EQ(Input::pointerPosition(), Vec2(252, 1909));
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(UiWindowEvents, HighDpiWindowPointsAreScaledToPixels) {
  // At two pixels a point, 126 becomes 252 and 479 becomes 958. Scaling comes before the flip,
  // giving y = 1919 - 958 = 961.
  WindowInput::Process({MouseButton(true, 126, 479)}, Vec2(2), Vec2(1080, 1920));
  runner.Step();
  EXPECT_EQ(Input::pointerPosition(), Vec2(252, 1919 - 958));
}

TEST_F(UiWindowEvents, QuickTapInOneFrameIsHeldOverToTheNext) {
  Frame({MouseButton(true, 252, 959), MouseButton(false, 252, 959)});
  EXPECT_TRUE(Input::GetPointerDown());
  // This frame brings no events of its own: the "up" seen after it is the release held back from
  // the frame before, so a quick tap shows both edges.
  Frame({});
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Only({"down", "drag", "up"}), (std::vector<std::string>{"left:down", "left:up"}));
}

TEST_F(UiWindowEvents, OnlyTheFirstFingerIsThePointerSoASecondTouchNeverStartsADrag) {
  // The boxes' pixel positions as fractions of the screen, since touches are given that way.
  const float lx = 252.0f / 1080, rx = 828.0f / 1080, y = 0.5f;
  Frame({Finger(SDL_FINGERDOWN, 1, lx, y)});
  Frame({Finger(SDL_FINGERDOWN, 2, rx, y)});  // a second finger lands on the other box
  Frame({Finger(SDL_FINGERMOTION, 2, rx, y)});
  Frame({Finger(SDL_FINGERUP, 2, rx, y)});
  EXPECT_TRUE(Input::GetPointer()) << "the first finger still holds";
  Frame({Finger(SDL_FINGERUP, 1, lx, y)});
  // The first finger sends nothing in the three frames where the second lands, moves and lifts,
  // yet it still holds, so each of them is a drag on the left box. The right box gets no event.
  EXPECT_EQ(Only({"down", "drag", "up"}),
            (std::vector<std::string>{"left:down", "left:drag", "left:drag", "left:drag", "left:up"}));
  // With the first finger up, the next touch is the pointer.
  Frame({Finger(SDL_FINGERDOWN, 2, rx, y)});
  // The journal still holds the earlier "left:down", so only the last entry tells where the new
  // touch went.
  EXPECT_EQ(Only({"down"}).back(), "right:down");
}

TEST_F(UiWindowEvents, KeysFromTheKeyboard) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_k;
  Frame({Raw(e)});
  EXPECT_TRUE(Input::GetKeyDown(KeyOf('k')));
  // The same event is sent again with only its type changed, so the key is still set.
  e.type = SDL_KEYUP;
  Frame({Raw(e)});
  EXPECT_FALSE(Input::GetKey(KeyOf('k')));
}

}  // namespace

namespace {

// Lists the step names of one phase in running order. The result of Find is used directly, so
// `phase` must be one the loop has.
std::vector<std::string> StepTypes(const char* phase) {
  std::vector<std::string> out;
  FrameLoopDescription loop = FrameLoop::GetDefault();
  for (const FrameStep& s : loop.Find(phase)->steps) out.push_back(s.type);
  return out;
}

TEST(UiFrame, UiStepFollowsInputBeforeTheUpdatesAndDrawsBeforeRendering) {
  // Input is added before WindowInput, yet the checks want the window's step ahead of it: the
  // order must come from where each step is placed, not from the order of adding modules.
  RuntimeOptions o;
  o.modules.push_back(Input::Module());
  o.modules.push_back(RenderModule());
  o.modules.push_back(WindowInput::Module());
  o.modules.push_back(Ui::Module());
  HeadlessRunner runner(o);
  auto update = StepTypes(FrameLoop::kUpdate);
  // Gives a step's index, or update.size() if it is absent. The checks with + 1 ask for direct
  // neighbours, not merely for an order.
  auto at = [&](const char* type) { return std::find(update.begin(), update.end(), type) - update.begin(); };
  EXPECT_TRUE(FrameLoop::GetDefault().Has(FrameLoop::kEvents, "Window")) << "the window's events are pumped first";
  EXPECT_EQ(at("Window input") + 1, at("Input"));
  EXPECT_EQ(at("Input") + 1, at("UI"));
  EXPECT_LT(at("UI"), at("Behaviours"));
  auto render = StepTypes(FrameLoop::kRender);
  ASSERT_GE(render.size(), 2u);
  EXPECT_EQ(std::find(render.begin(), render.end(), "UI draw") + 1, std::find(render.begin(), render.end(), "Render"));
}

}  // namespace
