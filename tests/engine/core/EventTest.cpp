/*
 * Pins down how an event calls its listeners: in the order added, from a list fixed when the raise
 * begins, with dead owners skipped and exceptions contained. Listeners append what they hear to
 * one shared vector, so a test raises an event and compares that vector with the expected calls.
 * Owners are components made under the fixture's runner, whose Step carries out a pending Destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

struct Listener : Component {
  std::vector<std::string>* out = nullptr;
  std::string id;
  void Hear(int v) { out->push_back(id + std::to_string(v)); }
};

// Unlike Listener this is no component, so it stands for a target whose lifetime is not tied to an
// engine object.
struct Plain {
  std::vector<std::string>* out;
  void Hear(int v) { out->push_back("plain" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
 protected:
  // `out` starts null and Hear dereferences it, so listeners are made here, where it is set before
  // any event is raised.
  Listener* Make(const std::string& id) {
    auto* l = Object::Create(id)->AddComponent<Listener>();
    l->out = &heard;
    l->id = id;
    return l;
  }
  HeadlessRunner runner;
  std::vector<std::string> heard;
};

TEST_F(EventTest, DuplicatesRunInOrderAndRemovalTakesOneCopy) {
  Event<int> e;
  Listener* a = Make("a");
  Listener* b = Make("b");
  e.Add(a, &Listener::Hear);
  e.Add(b, &Listener::Hear);
  e.Add(a, &Listener::Hear);
  e.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a1"}));
  heard.clear();
  // The list is a, b, a. Taking the last copy leaves a, b; taking the first would leave b, a,
  // which the next raise would show.
  e.Remove(a, &Listener::Hear);  // the last copy goes
  e.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2"}));
  heard.clear();
  e.Remove(Make("c"), &Listener::Hear);  // not subscribed: nothing happens
  e.Raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b3"}));
}

TEST_F(EventTest, RaiseWithoutListenersDoesNothing) {
  Event<int> e;
  e.Raise(1);
  EXPECT_TRUE(e.Empty());
}

TEST_F(EventTest, RaiseRunsTheListAsItStoodWhenItBegan) {
  Event<int> e;
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* late = Make("late");
  // `a` removes itself and `b`, and adds `late`, while the event is being raised.
  e.Add(a, nullptr, [&](int v) {
    heard.push_back("a" + std::to_string(v));
    // The lambda was added under the pair (a, null), so the same pair finds it again for removal.
    e.Remove(a, nullptr);
    e.Remove(b, &Listener::Hear);
    e.Add(late, &Listener::Hear);
  });
  e.Add(b, &Listener::Hear);
  e.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"})) << "removed listeners still run in this raise; added ones do not";
  heard.clear();
  e.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"late2"}));
}

TEST_F(EventTest, EveryListenerThatUnsubscribesItselfMidRaiseStillRunsOnce) {
  Event<> e;
  std::vector<Listener*> ls;
  for (int i = 0; i < 5; ++i) ls.push_back(Make("l" + std::to_string(i)));
  for (Listener* l : ls)
    e.Add(l, nullptr, [&, l] {
      // The listener pointer is captured by value because the loop variable is gone by the time
      // the event is raised. If removal acted on the list being walked, erasing l0 would shift l1
      // into its place and l1 would be missed.
      heard.push_back(l->id);
      e.Remove(l, nullptr);
    });
  e.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"l0", "l1", "l2", "l3", "l4"}));
  EXPECT_TRUE(e.Empty());
}

TEST_F(EventTest, ListenerOfDestroyedOwnerIsSkippedAndDropped) {
  Event<int> e;
  Listener* a = Make("a");
  Listener* b = Make("b");
  e.Add(a, &Listener::Hear);
  e.Add(b, &Listener::Hear);
  Object::Destroy(&a->object());
  e.Raise(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"})) << "until the end of the frame the owner still exists";
  runner.Step();
  heard.clear();
  e.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"b2"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, ListenerDestroyedMidRaiseIsSkipped) {
  Event<int> e;
  Listener* b = Make("b");
  // The null owner ties this callback to no object. It destroys `b` after the raise has begun, so
  // being in the starting list is not enough: whether an owner is alive has to be checked just
  // before its call.
  e.Add(nullptr, nullptr, [&](int) { Object::DestroyImmediate(&b->object()); });
  e.Add(b, &Listener::Hear);
  e.Raise(1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(EventTest, ThrowingListenerIsContainedAndTheRestRun) {
  Event<int> e;
  LogCapture log;
  e.Add([](int) { throw std::runtime_error("listener failed"); });
  Plain p{&heard};
  e.Add(&p, &Plain::Hear);
  e.Raise(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"plain7"}));
  EXPECT_EQ(log.Count("listener failed"), 1);
}

TEST_F(EventTest, DelegatesCompareByTargetAndFunction) {
  Plain p{&heard}, q{&heard};
  using D = Delegate<int>;
  EXPECT_EQ(D(&p, &Plain::Hear), D(&p, &Plain::Hear));
  EXPECT_FALSE(D(&p, &Plain::Hear) == D(&q, &Plain::Hear));
  auto lambda = [](int) {};
  // Both are built from the same lambda object and still differ, so a keyless callback can be
  // matched only through a copy of its delegate.
  D l1(lambda), l2(lambda);
  EXPECT_FALSE(l1 == l2) << "two keyless lambdas are different callbacks";
  D copy = l1;
  EXPECT_EQ(copy, l1);
}

}  // namespace
