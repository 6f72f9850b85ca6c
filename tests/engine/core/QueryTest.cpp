/*
 * Checks how components are looked up through the object tree and how a detached template is
 * copied into a scene. The query test switches objects off step by step, so the same calls give
 * fewer results unless inactive objects are asked for. The instantiation tests compare the copy
 * with its template, then check callback timing and instance ids.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

struct IThing {
  virtual ~IThing() = default;
  virtual int Value() const = 0;
};
// Has two unrelated bases, so a lookup by IThing has to find the component through an interface
// that does not derive from Component.
struct Thing : Component, IThing {
  int v = 0;
  int Value() const override { return v; }
};
struct Other : Component {};

TEST(Queries, OnSelfChildrenAndParentsWithInactiveOnRequest) {
  HeadlessRunner runner;
  Object* root = Object::Create("root");
  Object* mid = Object::Create("mid", root);
  Object* leaf = Object::Create("leaf", mid);
  auto* t1 = mid->AddComponent<Thing>();
  t1->v = 1;
  auto* t2 = leaf->AddComponent<Thing>();
  t2->v = 2;
  leaf->AddComponent<Other>();

  EXPECT_EQ(root->GetComponent<Thing>(), nullptr);
  // Both mid and leaf carry a Thing, and the one nearer the root is returned.
  EXPECT_EQ(root->GetComponentInChildren<Thing>(), t1);
  EXPECT_EQ(root->GetComponentInChildren<IThing>()->Value(), 1) << "queries by interface";
  EXPECT_EQ(root->GetComponentsInChildren<IThing>().size(), 2u);
  // The search starts at the object itself, so leaf finds its own t2 before mid's t1.
  EXPECT_EQ(leaf->GetComponentInParent<Thing>(), t2);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), leaf->GetComponent<Other>());
  EXPECT_EQ(mid->GetComponentInParent<Other>(), nullptr);

  leaf->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Thing>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Thing>(true).size(), 2u);
  // Switching off mid hides leaf as well, so no active Thing is left in the tree.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Thing>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Thing>(true), t1);
  EXPECT_EQ(Object::FindComponents<Thing>(true).size(), 2u);
  EXPECT_EQ(Object::FindComponent<Thing>(), nullptr);
}

TEST(Instantiate, CopiesTheTreeUnderAParentAtAPose) {
  HeadlessRunner runner;
  auto tmpl = Object::CreateDetached("crate");
  tmpl->SetTag("Road");
  tmpl->SetLayer(8);
  tmpl->AddComponent<Thing>()->v = 7;
  Object* lid = Object::Create("lid", tmpl.get());
  lid->transform().SetLocalPosition(Vec3(0, 1, 0));
  lid->SetActive(false);

  Object* parent = Object::Create("parent");
  parent->transform().SetPosition(Vec3(100, 0, 0));
  // The pose is in world space: x reads 5 under a parent at 100, where a local pose would give
  // 105.
  Object* copy = Object::Instantiate(*tmpl, Vec3(5, 0, 0), math::Euler(0, 90, 0), parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->name(), "crate");
  EXPECT_EQ(copy->tag(), "Road");
  EXPECT_EQ(copy->layer(), 8);
  EXPECT_EQ(copy->GetComponent<Thing>()->v, 7);
  EXPECT_NE(copy->GetComponent<Thing>(), tmpl->GetComponent<Thing>());
  EXPECT_NEAR(copy->transform().position().x, 5, 1e-4);
  Object* lidCopy = copy->FindChild("lid");
  ASSERT_NE(lidCopy, nullptr);
  EXPECT_FALSE(lidCopy->activeSelf());
  EXPECT_NEAR(lidCopy->transform().position().y, 1, 1e-4);
  EXPECT_NE(copy->instanceId(), tmpl->instanceId());

  // Local-pose form keeps the template's local values under the parent.
  Object* local = Object::Instantiate(*tmpl, parent);
  // The template's local x is 0, so the copy lands on the parent at 100.
  EXPECT_NEAR(local->transform().position().x, 100, 1e-4);
}

TEST(Instantiate, SetsUpSynchronouslyInsideTheCall) {
  HeadlessRunner runner;
  coretest::Journal().clear();
  auto tmpl = Object::CreateDetached("t");
  tmpl->AddComponent<coretest::Recording>();
  Object::Instantiate(*tmpl);
  EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"t:r:create", "t:r:enable"}));
}

TEST(Instantiate, InstanceIdsAreNeverReused) {
  HeadlessRunner runner;
  uint64_t last = 0;
  for (int i = 0; i < 5; ++i) {
    Object* o = Object::Create("o");
    EXPECT_GT(o->instanceId(), last);
    last = o->instanceId();
    // Destroyed before the next object is made, so an id scheme that recycled freed ids would fail
    // here.
    Object::DestroyImmediate(o);
  }
}

}  // namespace
