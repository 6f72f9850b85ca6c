// Bad designer files load what they can and say what was wrong in one line each.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

TEST(BadInput, SceneLoadsWhatItCanAndNamesEachFault) {
  DataRunner r;
  // Capturing starts before the load, because the faults are reported while the scene is being
  // read.
  LogCapture log;
  Scene* s = SceneLoader::LoadSceneNow(2);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->rootCount(), 2u);
  Object* survivor = s->root(0);
  auto* p = survivor->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_NE(survivor->GetComponent<Mover>(), nullptr) << "components after an unknown one still load";
  EXPECT_EQ(survivor->GetComponent<Mover>()->speed, 6);
  EXPECT_EQ(p->hits, 0) << "a field of the wrong type keeps its value";
  // A fresh Probe has speed 1.5 and label "probe", so these values show that the good fields
  // beside the bad ones were read.
  EXPECT_EQ(p->speed, 3);
  EXPECT_EQ(p->label, "kept");
  EXPECT_EQ(p->other.get(), nullptr) << "a dangling reference reads none";

  struct Expect {
    const char* needle;
  };
  const Expect lines[] = {
      {"unknown component kind 'NoSuchKind'"},
      {"field 'hits': expected integer, got text"},
      {"field 'other': dangling reference: no object or component with id 99"},
      {"duplicate id 1"},
  };
  // The exact total together with one match per needle means that no fault is reported twice and
  // nothing else is logged.
  EXPECT_EQ(log.lines().size(), std::size(lines)) << log.Joined();
  for (const Expect& e : lines) {
    EXPECT_EQ(log.Count(e.needle), 1) << e.needle << "\n" << log.Joined();
  }
  for (const auto& [level, line] : log.lines()) EXPECT_NE(line.find("scenes/Bad.json"), std::string::npos) << line;
  EXPECT_TRUE(log.Contains("object 'Survivor' (id 1), component Probe, field 'hits'"));
}

TEST(BadInput, MalformedSceneLoadsEmptyWithOneLine) {
  DataRunner r;
  LogCapture log;
  Scene* s = SceneLoader::LoadSceneNow(3);
  // A scene that cannot be parsed still yields a scene object with no roots, so callers get
  // something valid instead of null.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rootCount(), 0u);
  EXPECT_EQ(log.lines().size(), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("scenes/Malformed.json: malformed JSON"));
}

TEST(BadInput, UnsafeScenePathLoadsEmptyWithOneLineNamingThePath) {
  DataRunner r;
  LogCapture log;
  // The path climbs out with "..", so it is refused, and the one line repeats it as given.
  Scene* s = SceneLoader::LoadScenePathNow("../outside/Scene");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rootCount(), 0u);
  EXPECT_EQ(log.lines().size(), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("unsafe scene path '../outside/Scene'")) << log.Joined();
}

TEST(BadInput, RecordsFallBackAndSayWhy) {
  DataRunner r;
  {
    LogCapture log;
    // Null here means that there is no record at all. BadSettings below shows the other outcome,
    // where a record with a faulty field is returned.
    EXPECT_EQ(Resources::Load<Settings>("NoSuchSettings"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("NoSuchSettings"));
  }
  {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Settings>("BrokenSettings"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("BrokenSettings.json: malformed JSON"));
  }
  {
    LogCapture log;
    auto* s = Resources::Load<Settings>("BadSettings");
    ASSERT_NE(s, nullptr) << "a record with one bad field still loads";
    // The bad field keeps the value it had before reading, while the title next to it is taken
    // from the file.
    EXPECT_EQ(s->lives, 3);
    EXPECT_EQ(s->title, "Bad");
    EXPECT_EQ(log.lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("BadSettings.json: record Settings, field 'lives': expected integer, got text"));
  }
  {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Settings>("events/OnWin"), nullptr) << "a record of another kind";
    EXPECT_EQ(log.lines().size(), 1u);
  }
  {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Settings>("../outside"), nullptr);
    EXPECT_TRUE(log.Contains("unsafe resource path"));
  }
}

TEST(BadInput, OverDeepTreeIsCutWithOneLine) {
  DataRunner r;
  Json leaf = Json{{"name", "leaf"}};
  // Builds the tree from the inside out. Each pass wraps the last result in a new parent, so the
  // leaf ends up 20 levels below the limit.
  for (int i = 0; i < SceneFile::kMaxDepth + 20; ++i) leaf = Json{{"name", "n"}, {"children", Json::array({leaf})}};
  LogCapture log;
  ReadContext ctx("deep.json");
  auto tree = SceneFile::ReadTree(leaf, ctx);
  ASSERT_NE(tree, nullptr);
  // One line for the whole cut, although 20 levels are dropped.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("deep.json"));
  int depth = 0;
  // Counts steps down the first child and not objects, so the root is depth 0 and the chain keeps
  // kMaxDepth + 1 objects.
  for (Object* o = tree.get(); o->childCount() > 0; o = o->child(0)) ++depth;
  EXPECT_EQ(depth, SceneFile::kMaxDepth);
}

TEST(BadInput, ReferenceToTheWrongKindReadsNone) {
  DataRunner r;
  // Id 1 exists but is the object A, which carries only a Probe. The references therefore resolve
  // to something, and fail on its kind or on the missing operation.
  Json tree = Json::parse(R"({"id": 1, "name": "A", "components": [
      {"kind": "Probe", "fields": {"mover": {"ref": 1}, "onDone": [{"target": {"ref": 1}, "operation": "Fly"}]}}]})");
  LogCapture log;
  ReadContext ctx("kinds.json");
  auto root = SceneFile::ReadTree(tree, ctx);
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<Probe>();
  EXPECT_EQ(p->mover.get(), nullptr);
  // The binding stays in the list with an empty target, so code that walks the bindings must
  // expect null.
  EXPECT_EQ(p->onDone.bindings[0].target.get(), nullptr);
  // The two faults are reported separately, and the path onDone[0].target tells which list element
  // is meant.
  EXPECT_EQ(log.lines().size(), 2u) << log.Joined();
  EXPECT_EQ(log.Count("field 'mover': refers to something of another kind"), 1) << log.Joined();
  EXPECT_EQ(log.Count("field 'onDone[0].target': object 'A' has no component with operation 'Fly'"), 1)
      << log.Joined();
}
