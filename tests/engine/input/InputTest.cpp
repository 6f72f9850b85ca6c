/*
 * Feeds the engine a scripted pointer and scripted keys, one frame at a time, and checks which
 * object hears which event. Frame sets the pointer state and steps a headless runtime; probes on
 * two objects then add "object:event" entries to one shared journal, which the tests compare in
 * full or through Only. A picker based on screen x stands in for real picking, so no camera or
 * geometry is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "tests/support/PointerProbe.h"

using namespace engine;

namespace {

// A reference to the journal the probes write to, not a copy. It outlives each fixture, so the
// constructor has to clear it.
std::vector<std::string>& g_events = testsupport::PointerJournal();
using Probe = testsupport::PointerProbe;

// Screen x below 100 is over `left`, 100..199 over `right`, anything else over nothing.
class InputTest : public ::testing::Test {
 protected:
  InputTest() : runner(Options()) {
    g_events.clear();
    left = Object::Create("left");
    right = Object::Create("right");
    left->AddComponent<Probe>();
    right->AddComponent<Probe>();
    // Captured as Ref because one test destroys `left` while the picker is still installed.
    Input::SetPicker([l = Ref<Object>(left), r = Ref<Object>(right)](Vec2 p) -> Object* {
      if (p.x < 100) return l.get();
      if (p.x < 200) return r.get();
      return nullptr;
    });
  }
  // The picker and the UI hit test are static state of Input, so they would carry over into the
  // next test.
  ~InputTest() override {
    Input::SetPicker(nullptr);
    Input::SetUiHitTest(nullptr);
  }
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.modules.push_back(Input::Module());
    return o;
  }
  void Frame(bool held, float x) {
    Input::SetPointer(held, Vec2(x, 10));
    runner.Step();
  }
  // Keeps the journal's order, whatever the order of `kinds`.
  std::vector<std::string> Only(const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const auto& e : g_events)
      for (const auto& k : kinds)
        if (e.ends_with(":" + k)) out.push_back(e);
    return out;
  }
  HeadlessRunner runner;
  Object* left;
  Object* right;
};

TEST_F(InputTest, HoldWithoutMovingGivesDragEveryLaterFrameAndReleaseGoesToPressedObject) {
  Frame(false, 50);
  Frame(true, 50);   // press
  Frame(true, 50);   // held, not moved
  Frame(true, 50);
  Frame(true, 150);  // moved onto the other object
  Frame(false, 300); // released over nothing
  // The press is the second frame, so frames three to five give the three drags. The last one is
  // at x 150, over `right`, yet still goes to `left`.
  EXPECT_EQ(Only({"down", "drag", "up"}),
            (std::vector<std::string>{"left:down", "left:drag", "left:drag", "left:drag", "left:up"}));
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputTest, PressReleasedNextFrameGivesNoDragStep) {
  Frame(true, 50);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  Frame(false, 50);
  EXPECT_FALSE(Input::GetPointer());
  EXPECT_EQ(Only({"down", "drag", "up"}), (std::vector<std::string>{"left:down", "left:up"}));
}

TEST_F(InputTest, ExitOfTheOldObjectComesBeforeTheNextOnesEnter) {
  Frame(false, 50);
  Frame(false, 150);
  Frame(false, 300);
  EXPECT_EQ(g_events, (std::vector<std::string>{"left:enter", "left:exit", "right:enter", "right:exit"}));
}

TEST_F(InputTest, PointerOverInteractableUiDoesNotReachObjects) {
  Input::SetUiHitTest([](Vec2 p) { return p.x < 100; });
  Frame(true, 50);
  Frame(false, 50);
  EXPECT_TRUE(g_events.empty());
  Frame(true, 150);
  EXPECT_EQ(Only({"down"}), (std::vector<std::string>{"right:down"}));
}

TEST_F(InputTest, DisabledHandlersAndDestroyedPressedObjectsAreSkipped) {
  left->GetComponent<Probe>()->SetEnabled(false);
  Frame(true, 50);
  Frame(false, 50);
  EXPECT_TRUE(Only({"down", "up"}).empty());
  left->GetComponent<Probe>()->SetEnabled(true);
  Frame(true, 50);
  Object::DestroyImmediate(left);
  Frame(true, 50);
  Frame(false, 50);  // nothing to tell: the pressed object is gone
  EXPECT_EQ(Only({"down", "drag", "up"}), (std::vector<std::string>{"left:down"}));
}

TEST_F(InputTest, KeysReportTheFrameTheyWentDown) {
  // Set as 'K' and read as 'k': both must map to the same key.
  Input::SetKey(KeyOf('K'), true);
  runner.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyOf('k')));
  runner.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyOf('k')));
  EXPECT_TRUE(Input::GetKey(KeyOf('k')));
  Input::SetKey(KeyOf('k'), false);
  runner.Step();
  EXPECT_FALSE(Input::GetKey(KeyOf('k')));
}

}  // namespace
