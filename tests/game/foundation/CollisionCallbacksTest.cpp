/*
 * Drops tagged balls onto static sensors in a real physics run and checks which CollisionCallbacks
 * events fire. Sensor builds a solid slab or a trigger volume that listens for "Road", and Ball
 * builds a falling body. Both events write the sensor's name and the kind of event into `heard`,
 * so comparing the whole list also shows that nothing else fired and nothing fired twice.
 */
#include "game/foundation/CollisionCallbacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/FoundationKinds.h"

using namespace engine;

namespace {

class CollisionCallbacksTest : public ::testing::Test {
 protected:
  // The kinds are registered before the runner starts, and the physics module has to be in the
  // options, or no ball would fall.
  CollisionCallbacksTest() {
    RegisterFoundationKinds();
    RuntimeOptions options;
    options.modules.push_back(PhysicsModule());
    runner = std::make_unique<HeadlessRunner>(options);
  }
  // A static slab at `x` that reports contacts and entries of objects tagged "Road".
  CollisionCallbacks* Sensor(float x, bool trigger, const std::string& name) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(Vec3(x, 0, 0));
    auto* box = o->AddComponent<BoxCollider>();
    box->size = Vec3(1.5f, 0.2f, 1.5f);
    box->isTrigger = trigger;
    auto* cb = o->AddComponent<CollisionCallbacks>();
    cb->tag = "Road";
    cb->OnContactEnterCall.AddListener([this, name] { heard.push_back(name + " contact"); });
    cb->OnVolumeEnterCall.AddListener([this, name] { heard.push_back(name + " volume"); });
    return cb;
  }
  // A ball dropped from above `x`; its collider sits on a child when `colliderOnChild`.
  Object* Ball(float x, const std::string& tag, bool colliderOnChild = false) {
    Object* o = Object::Create("ball");
    o->SetTag(tag);
    o->transform().SetPosition(Vec3(x, 1, 0));
    o->AddComponent<Rigidbody>();
    // With the collider on a child, the Rigidbody stays on the parent, so the two objects can
    // carry different tags.
    Object* shape = colliderOnChild ? Object::Create("shape", o) : o;
    shape->AddComponent<SphereCollider>()->radius = 0.3f;
    return o;
  }
  std::unique_ptr<HeadlessRunner> runner;
  std::vector<std::string> heard;
};

// The pairs stand 4 units apart, so a ball of radius 0.3 meets only the slab below it.
TEST_F(CollisionCallbacksTest, OnlyAContactWithAnObjectOfTheTagRaisesTheContactEvent) {
  Sensor(0, false, "tagged");
  Sensor(4, false, "other");
  Sensor(8, false, "untagged");
  Ball(0, "Road");
  Ball(4, "Finish");
  Ball(8, "Untagged");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"tagged contact"}));
}

TEST_F(CollisionCallbacksTest, TheOtherPartyIsTheBodysObjectNotTheChildCarryingTheCollider) {
  Sensor(0, false, "body");
  Object* ball = Ball(0, "Road", true);
  // Body and collider now disagree, "Road" against "Finish"; the event fires only if the tag is
  // read from the body's object.
  ball->child(0)->SetTag("Finish");
  runner->StepSeconds(1.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"body contact"}));
}

// A trigger reports no contact, so "gate contact" must be missing from the list as well.
TEST_F(CollisionCallbacksTest, AnEntryIntoTheVolumeRaisesTheVolumeEventOnceForTheTagOnly) {
  Sensor(0, true, "gate");
  Sensor(4, true, "closed");
  Ball(0, "Road");
  Ball(4, "Finish");
  runner->StepSeconds(1.5f);  // the balls fall through the volumes
  EXPECT_EQ(heard, (std::vector<std::string>{"gate volume"}));
}

}  // namespace
