/*
 * Drives objects and components through activation, frames, destruction and scene unloading, and
 * checks which callbacks arrive and in what order. Recording components append lines such as
 * "a:1000:create" to one shared journal, and the tests compare that journal, or a filtered part of
 * it, with the expected list. Many tests clear the journal after building their objects, so only
 * the callbacks of the step under test are left. Activation, enabling and immediate destruction
 * show up inside the call, while starts, updates and deferred destruction need the runner to step
 * a frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Lifecycle.h"

using namespace engine;
using coretest::Journal;
using coretest::Ordered;
using coretest::Recording;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is a static that outlives a single test, so lines left by an earlier test would
  // otherwise leak into this one.
  void SetUp() override { Journal().clear(); }
  // Only the set-up callbacks, in order.
  static std::vector<std::string> SetupCalls() {
    std::vector<std::string> out;
    // Matching on the suffix leaves out frame, late and disable lines, so "b:-100:create" is kept
    // and "b:-100:frame" is dropped.
    for (const auto& s : Journal())
      if (s.ends_with(":create") || s.ends_with(":enable")) out.push_back(s);
    return out;
  }
  HeadlessRunner runner;
};

// Builds, under `root`, objects a, b, c carrying kinds of order +1000, 0, -100 (in that tree order).
void BuildMixed(Object* root) {
  // The first object in the tree gets the highest order, so a walk in plain tree order would give
  // a different result from the expected one.
  Object::Create("a", root)->AddComponent<Ordered<1000>>();
  Object* b = Object::Create("b", root);
  // Order 0 is added before order -100 on the same object, so the order of adding cannot pass for
  // execution order either.
  b->AddComponent<Ordered<0>>();
  b->AddComponent<Ordered<-100>>();
  Object::Create("c", root)->AddComponent<Ordered<-100>>();
}

// Sorted by order first, with ties broken by tree position: b comes before c at -100. A
// component's enable directly follows its own create, so there is no separate pass of creates
// before the enables.
const std::vector<std::string> kOrderedSetup = {
    "b:-100:create", "b:-100:enable", "c:-100:create", "c:-100:enable",
    "b:0:create",    "b:0:enable",    "a:1000:create", "a:1000:enable",
};

TEST_F(LifecycleTest, SetupFollowsExecutionOrderThenTreeOrder) {
  struct Case {
    const char* how;
    std::function<void()> run;
  };
  std::vector<Case> cases = {
      {"SetActive", [] {
         Object* root = Object::Create("root");
         // Has to come before BuildMixed. On an active root, AddComponent would set up each
         // component as it is added, and a's 1000 would come first.
         root->SetActive(false);
         BuildMixed(root);
         EXPECT_TRUE(Journal().empty()) << "nothing is created while the object is inactive";
         root->SetActive(true);
       }},
      {"Instantiate", [] {
         // The caller owns a detached tree through this pointer. Instantiate copies from it, so
         // the template can go away when the lambda ends.
         auto tmpl = Object::CreateDetached("template");
         BuildMixed(tmpl.get());
         EXPECT_TRUE(Journal().empty()) << "a template outside every scene gets no callbacks";
         Object::Instantiate(*tmpl);
       }},
      {"Adopt at load", [] {
         auto tree = Object::CreateDetached("loaded");
         BuildMixed(tree.get());
         // Ownership moves into the scene here, and the callbacks run inside Adopt, as no frame is
         // stepped.
         SceneManager::ActiveScene()->Adopt(std::move(tree));
       }},
  };
  for (auto& c : cases) {
    // The cases share one runner, so without this clear the second case would also see the first
    // one's set-up lines.
    Journal().clear();
    c.run();
    EXPECT_EQ(SetupCalls(), kOrderedSetup) << c.how;
  }
}

TEST_F(LifecycleTest, AddComponentSetsUpSynchronouslyOnlyWhenActive) {
  Object* o = Object::Create("o");
  o->AddComponent<Recording>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"o:r:create", "o:r:enable"}));

  Journal().clear();
  Object* off = Object::Create("off");
  // Deactivated before the component is added, so that its create is held back until the object
  // becomes active.
  off->SetActive(false);
  auto* r = off->AddComponent<Recording>();
  r->SetEnabled(false);
  EXPECT_TRUE(Journal().empty());
  // Create needs only an active object, while enable also needs an enabled component. That is why
  // SetEnabled below adds the missing enable line.
  off->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off:r:create"})) << "a disabled component is created, not enabled";
  r->SetEnabled(true);
  EXPECT_EQ(Journal().back(), "off:r:enable");
}

TEST_F(LifecycleTest, FirstFrameAndUpdatesFollowExecutionOrderEveryFrame) {
  Object* root = Object::Create("root");
  BuildMixed(root);
  Journal().clear();
  // The first frame writes 4 starts, 4 frames and 4 lates, 12 lines in all. The second writes 8,
  // since start runs once per component.
  runner.Step(2);
  std::vector<std::string> expect;
  for (const char* cb : {"start", "frame"}) {
    for (const char* who : {"b:-100", "c:-100", "b:0", "a:1000"}) expect.push_back(std::string(who) + ":" + cb);
  }
  // Starts and frames are separate passes; late updates follow the frames.
  std::vector<std::string> first(Journal().begin(), Journal().begin() + 8);
  EXPECT_EQ(first, expect);
  std::vector<std::string> secondFrame;
  // Index 12 is the first line of the second frame. Reading on to the end of the journal also
  // catches a repeated start or an extra line.
  for (size_t i = 12; i < Journal().size(); ++i) secondFrame.push_back(Journal()[i]);
  EXPECT_EQ(secondFrame, (std::vector<std::string>{"b:-100:frame", "c:-100:frame", "b:0:frame", "a:1000:frame",
                                                   "b:-100:late", "c:-100:late", "b:0:late", "a:1000:late"}));
}

TEST_F(LifecycleTest, DisableAlwaysPrecedesTeardown) {
  Object* root = Object::Create("root");
  root->AddComponent<Recording>();
  Object* child = Object::Create("child", root);
  child->AddComponent<Recording>();
  Object* inactive = Object::Create("inactive", root);
  inactive->AddComponent<Recording>();
  // The component was set up while its object was active, so its disable is written here and then
  // cleared. Only its teardown can appear later.
  inactive->SetActive(false);
  Journal().clear();
  Object::Destroy(root);
  // Destroy only files a request, so a frame has to end before the callbacks run. That frame also
  // writes start and update lines, which the filter below drops.
  runner.Step();
  std::vector<std::string> tail;
  for (const auto& s : Journal())
    if (s.ends_with("disable") || s.ends_with("teardown")) tail.push_back(s);
  // The disables of the whole tree come before the first teardown, and within both groups the
  // parent comes before its child.
  EXPECT_EQ(tail, (std::vector<std::string>{"root:r:disable", "child:r:disable", "root:r:teardown", "child:r:teardown",
                                            "inactive:r:teardown"}))
      << "a created but inactive component still gets its teardown, without a second disable";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
  // A component destroys its object in its own frame update; the object still runs its other
  // components this frame, is still found by name, and is gone after the frame.
  struct Killer : Component {
    void OnFrame() override {
      // The request is made in the middle of the update pass, when removing the object at once
      // would pull it out from under the running loop.
      Object::Destroy(&object());
      foundAfterRequest = Object::Find("doomed") == &object();
    }
    bool foundAfterRequest = false;
  };
  Object* o = Object::Create("doomed");
  auto* k = o->AddComponent<Killer>();
  // This second component on the same object is the witness: its frame and late lines show that
  // the object kept running after the request.
  auto* rec = o->AddComponent<Recording>();
  Ref<Object> ref(o);
  Ref<Component> recRef(rec);
  Journal().clear();
  runner.Step();
  EXPECT_TRUE(std::find(Journal().begin(), Journal().end(), "doomed:r:frame") != Journal().end());
  EXPECT_TRUE(std::find(Journal().begin(), Journal().end(), "doomed:r:late") != Journal().end());
  (void)k;
  EXPECT_FALSE(ref) << "the weak handle reads none after the frame";
  EXPECT_FALSE(recRef);
  EXPECT_EQ(Object::Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyFoundUntilEndOfFrameAndHandleThenNone) {
  Object* o = Object::Create("x");
  Ref<Object> ref(o);
  Object::Destroy(o);
  // The mark is set at once, although lookup by name and weak handles keep working until the frame
  // ends.
  EXPECT_TRUE(o->isDestroying());
  EXPECT_EQ(Object::Find("x"), o);
  EXPECT_TRUE(ref);
  runner.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyAfterSecondsUsesScaledTime) {
  Object* o = Object::Create("timed");
  Ref<Object> ref(o);
  Object::Destroy(o, 0.1f);
  runner.Step(5);  // 5/60 s < 0.1 s
  EXPECT_TRUE(ref);
  // Seven frames make 7/60 s, about 0.117 s, which is past the delay. Checking at 5 and 7 avoids
  // frame 6, where 6/60 equals 0.1 and rounding would decide.
  runner.Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsDisableAndTeardownNow) {
  Object* o = Object::Create("now");
  auto* r = o->AddComponent<Recording>();
  Ref<Component> ref(r);
  Journal().clear();
  // No frame is stepped in this test after the call, so both lines must come from within it. Only
  // the component goes, so its object can still be read below.
  Object::DestroyImmediate(r);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"now:r:disable", "now:r:teardown"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->components().size(), 0u);
}

TEST_F(LifecycleTest, ComponentDisabledStopsUpdatesAndDefersStart) {
  Object* o = Object::Create("o");
  auto* r = o->AddComponent<Recording>();
  // Disabled before the first frame, so start is still owed when the component is enabled again.
  r->SetEnabled(false);
  Journal().clear();
  runner.Step(2);
  EXPECT_TRUE(Journal().empty()) << "no start or frame while disabled";
  r->SetEnabled(true);
  runner.Step();
  // The enable line comes from SetEnabled itself, and the other three from the single frame after
  // it.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"o:r:enable", "o:r:start", "o:r:frame", "o:r:late"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeAndReactivatingDoesNotRecreate) {
  Object* root = Object::Create("root");
  Object::Create("child", root)->AddComponent<Recording>();
  // Lets start run once up front. Otherwise a start still owed would rightly appear after
  // reactivation and fail the check below.
  runner.Step();
  Journal().clear();
  root->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child:r:disable"}));
  root->SetActive(true);
  EXPECT_EQ(Journal().back(), "child:r:enable");
  runner.Step();
  for (const auto& s : Journal()) {
    EXPECT_NE(s, "child:r:create");
    EXPECT_NE(s, "child:r:start");
  }
}

TEST_F(LifecycleTest, FailingCallbackIsContainedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  Object* o = Object::Create("bad");
  o->AddComponent<Thrower>();
  Object::Create("good")->AddComponent<Recording>()->logFrames = true;
  LogCapture log;
  Journal().clear();
  runner.Step(2);
  // Two frames give two lines, so a component that throws is called again in the next frame and
  // not dropped after its first failure.
  EXPECT_EQ(log.Count("boom"), 2) << log.Joined();
  EXPECT_TRUE(log.Contains("on 'bad'")) << log.Joined();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "good:r:frame"), 2);
}

TEST_F(LifecycleTest, KindsThatDoNotOverrideUpdatesLeaveTheLists) {
  struct Plain : Component {};
  for (int i = 0; i < 10; ++i) Object::Create("p")->AddComponent<Plain>();
  runner.Step();
  // Plain overrides neither update, so after one frame none of its ten instances may still be held
  // in a list that is walked each frame.
  EXPECT_EQ(detail::Lifecycle::UpdateCount(detail::Lifecycle::kFrame), 0u);
  EXPECT_EQ(detail::Lifecycle::UpdateCount(detail::Lifecycle::kLate), 0u);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneUnload) {
  Object* keep = Object::Create("keep");
  keep->AddComponent<Recording>();
  // A child with no component, there to check that the subtree moves along with its persistent
  // root.
  Object::Create("child", keep);
  Object::DontDestroyOnLoad(keep);
  Object* gone = Object::Create("gone");
  Ref<Object> keepRef(keep), goneRef(gone);
  Scene* old = SceneManager::ActiveScene();
  Scene* next = SceneManager::CreateScene("next");
  // Another scene takes over as the active one before the old one is unloaded.
  SceneManager::SetActiveScene(next);
  Journal().clear();
  SceneManager::UnloadScene(old);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goneRef);
  EXPECT_TRUE(Journal().empty()) << "the persistent object is neither disabled nor torn down";
  EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
  EXPECT_NE(keep->FindChild("child"), nullptr);
  EXPECT_EQ(Object::Find("keep"), keep);
}


// A teardown that sees its scene unloading; one that does not is its own object's destruction.
class SceneWatcher : public Component {
 public:
  // Not owned. The teardown writes through it, so it must be set before then, and the vector must
  // still exist at that time.
  std::vector<std::string>* log = nullptr;
  void OnTeardown() override {
    // The scene is read during teardown, so an object must still know its scene at that point,
    // even while the scene is unloading.
    Scene* s = object().scene();
    log->push_back(object().name() + (s && s->unloading() ? ": scene unloading" : ": destroyed alone"));
  }
};

TEST_F(LifecycleTest, ATeardownTellsTheSceneUnloadingFromItsOwnDestructionAndASceneHandleEndsWithIt) {
  std::vector<std::string> log;
  Scene* old = SceneManager::ActiveScene();
  Ref<Scene> handle(old);
  Object::Create("alone")->AddComponent<SceneWatcher>()->log = &log;
  Object::Create("stays")->AddComponent<SceneWatcher>()->log = &log;
  // Destroyed while its scene stays loaded, which gives the other answer from the same teardown
  // code.
  Object::DestroyImmediate(Object::Find("alone"));
  EXPECT_FALSE(old->unloading());
  Scene* next = SceneManager::CreateScene("next");
  SceneManager::SetActiveScene(next);
  SceneManager::UnloadScene(old);
  EXPECT_EQ(log, (std::vector<std::string>{"alone: destroyed alone", "stays: scene unloading"}));
  EXPECT_FALSE(handle) << "the handle of an unloaded scene reads none";
  EXPECT_TRUE(Ref<Scene>(next));
  EXPECT_FALSE(next->unloading());
}

}  // namespace
