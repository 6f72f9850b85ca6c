/*
 * Checks that components set up from JSON end up connected and filled as the text says. The first
 * case builds a scene in which one timer raises an event asset and a forwarder holding that asset
 * starts a second timer. The second case writes a transform record to text and reads it into
 * another component.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "game/foundation/EventHandler.h"
#include "game/foundation/UtilsTimer.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {

using SceneWiring = FoundationFixture;

// The way the game wires its flow: a countdown raises an event asset through its binding; a
// forwarder that holds the same asset starts a second countdown through its own binding.
TEST_F(SceneWiring, ACountdownRaisesAnEventAssetThatAForwarderPassesOn) {
  // Binding targets come in two forms: an asset path, or a "ref" to a component id. A ref may
  // point forward, as component 4 does to component 6, which is defined after it.
  const Json doc = Json::parse(R"({
    "kind": "Scene", "format": 1, "name": "Wiring",
    "objects": [
      { "id": 1, "name": "Countdown", "components": [
          { "kind": "Utils.Timer", "id": 2, "fields": { "time": 0.1,
            "OnTimerEnd": [ { "target": { "asset": "Events/IdleTimeout" }, "operation": "Invoke" } ] } } ] },
      { "id": 3, "name": "Forwarder", "components": [
          { "kind": "EventHandler", "id": 4, "fields": { "event": "Events/IdleTimeout",
            "OnEvent": [ { "target": { "ref": 6 }, "operation": "StartTimer" } ] } } ] },
      { "id": 5, "name": "Echo", "components": [ { "kind": "Utils.Timer", "id": 6, "fields": { "time": 10.0 } } ] }
    ] })");
  LogCapture logs;
  Scene* scene = SceneFile::BuildScene(doc, "wiring.json", -1, "");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(logs.lines().empty()) << logs.Joined();
  auto* countdown = Object::Find("Countdown")->GetComponent<Utils::Timer>();
  auto* echo = Object::Find("Echo")->GetComponent<Utils::Timer>();
  ASSERT_TRUE(countdown && echo);
  // Pointer equality matters: the timer's binding and the forwarder must share one asset, or the
  // raise would not reach the forwarder.
  EXPECT_EQ(Object::Find("Forwarder")->GetComponent<EventHandler>()->event.get(), ScriptableEvent::Load("IdleTimeout"));

  countdown->StartTimer();
  // At 0.05 s the 0.1 s countdown is still going. At about 0.15 s it has ended and started the
  // echo, whose 10 s keep it running.
  runner->StepSeconds(0.05f);
  EXPECT_FALSE(echo->running());
  runner->StepSeconds(0.1f);
  EXPECT_FALSE(countdown->running());
  EXPECT_TRUE(echo->running());
  SceneManager::UnloadScene(scene);
}

}  // namespace

#include "engine/data/Registry.h"
#include "game/foundation/TransformData.h"

namespace {

struct Placement : Component {
  DataExtension::TransformData where;
};

TEST_F(SceneWiring, ATransformRecordReadsBackWhatWasWrittenAndKeepsMissingMembers) {
  // Registers the member under the name used in the text, which has to happen before values are
  // written or read.
  Kind<Placement>("Placement").Field("where", &Placement::where);
  auto* p = Object::Create("p")->AddComponent<Placement>();
  p->where = DataExtension::TransformData(Vec3(1, 2, 3), Vec3(0, 90, 0), Vec3(2));
  const std::string text = Registry::GetValues(*p);
  EXPECT_EQ(text, R"({"where":{"Position":[1.0,2.0,3.0],"Euler":[0.0,90.0,0.0],"Scale":[2.0,2.0,2.0]}})");
  auto* q = Object::Create("q")->AddComponent<Placement>();
  ASSERT_TRUE(Registry::SetValues(*q, text));
  EXPECT_EQ(q->where.Position, p->where.Position);
  EXPECT_EQ(q->where.Euler, p->where.Euler);
  EXPECT_EQ(q->where.Scale, p->where.Scale);
  // Only Euler is given, so Position must keep what the previous read stored and not fall back to
  // a default. Whole numbers are accepted for float members.
  ASSERT_TRUE(Registry::SetValues(*q, R"({"where": {"Euler": [0, 0, 45]}})"));
  EXPECT_EQ(q->where.Position, Vec3(1, 2, 3));
  EXPECT_EQ(q->where.Euler, Vec3(0, 0, 45));
}

}  // namespace
