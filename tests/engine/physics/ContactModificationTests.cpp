/*
 * Runs the contact modification event through real simulation steps. A test builds a small scene,
 * registers a callback through Handle, steps the world, then checks what the callback was shown or
 * where the body ended up. The callback sits between contact detection and the solver's response,
 * so caps and friction set there show up in the motion. The event outlives a single scene, so
 * tests that loop over cases clear it, destroy their objects and step once before building the
 * next case.
 */
#include <cmath>
#include <map>
#include <set>

#include "engine/physics/ContactPair.h"
#include "engine/physics/detail/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

struct Seen {
  uint64_t body, otherBody, collider, otherCollider;
  int face;
  Vec3 normal;
};

// The event is static state, so a callback left behind would run in later tests with references to
// locals that no longer exist. Clearing it in this destructor happens before the base fixture's
// own destructor runs.
class ContactModificationTest : public PhysicsTest {
 protected:
  ~ContactModificationTest() override { Physics::contactModifyEvent().Clear(); }
  // The callable is copied into the registered lambda and outlives this call, but whatever it
  // captures by reference must live until the event is cleared. Pairs are visited by reference so
  // that edits reach the event's own vector.
  void Handle(std::function<void(ContactPair&)> f) {
    Physics::contactModifyEvent().Add([f](std::vector<ContactPair>& pairs) {
      for (ContactPair& p : pairs) f(p);
    });
  }
};

TEST_F(ContactModificationTest, ContactsCappedAtZeroLetTheBodySinkWhileNotificationsKeepArriving) {
  // The true marks the mesh's contacts as modifiable, which is enough to get its pairs presented;
  // the box itself stays unmarked.
  Object* ground = MeshGround(Grid(4), true);
  Object* box = Box("Box", Vec3(0, 0.6f, 0));
  auto* rec = box->AddComponent<Recorder>();
  uint64_t groundId = ground->GetComponent<Collider>()->instanceId();
  Handle([groundId](ContactPair& p) {
    if (p.otherColliderInstanceId() != groundId) return;
    // The cap applies per contact, so every point needs it: a single uncapped one could still push
    // the box up.
    for (int i = 0; i < p.contactCount(); ++i) p.SetMaxImpulse(i, 0);
  });
  Steps(20);
  // Free fall over 20 steps of 0.02 s is about 0.8 m, so from 0.6 the centre ends near -0.2, below
  // the surface.
  EXPECT_LT(box->transform().position().y, 0.0f) << "nothing holds it up";
  EXPECT_EQ(rec->begins, 1);
  EXPECT_GT(rec->stays, 3) << "the capped contacts still reach the notifications";
  for (const Vec3& j : rec->impulses) EXPECT_NEAR(glm::length(j), 0.0f, 1e-6f);
}

TEST_F(ContactModificationTest, FrictionOverrideSetsTheSlidingDistance) {
  for (float mu : {0.2f, 0.5f}) {
    // Two triangles 40 m wide, split along x = z: the box stays on the one where x > z, away
    // from every edge.
    Object* ground = MeshGround(Grid(1, 40), true);
    // At the start x exceeds z by 1 m, and sliding toward +x only widens that gap.
    Object* box = Box("Slider", Vec3(-14, 0.5f, -15));
    // Lets the box settle before the override and the push, so that landing does not disturb the
    // measured slide.
    Steps(5);
    Handle([mu](ContactPair& p) {
      for (int i = 0; i < p.contactCount(); ++i) p.SetDynamicFriction(i, mu);
    });
    const float v0 = 5;
    box->GetComponent<Rigidbody>()->SetVelocity(Vec3(v0, 0, 0));
    float x0 = box->transform().position().x;
    // At mu 0.2 the box needs 5 / (0.2 · 9.81) = 2.5 s to stop, about 127 steps, so 200 leave it
    // at rest in both cases.
    Steps(200);
    // Stopping distance v² / (2·mu·g): 6.37 m for mu 0.2 and 2.55 m for 0.5, far enough apart for
    // the 10% tolerance to separate them.
    float expected = v0 * v0 / (2 * mu * 9.81f);
    EXPECT_NEAR(box->transform().position().x - x0, expected, 0.1f * expected) << "mu " << mu;
    Physics::contactModifyEvent().Clear();
    Object::Destroy(ground);
    Object::Destroy(box);
    // Destroy takes effect at the end of a frame; this step removes the old ground and box before
    // the next round builds in the same place.
    Steps(1);
  }
}

TEST_F(ContactModificationTest, FaceIndicesAreTheTrianglesPositionsInTheIndexList) {
  // A 3×3 grid: triangle 2t and 2t+1 share quad t; quad (x, z) is t = 3z + x.
  Object* ground = MeshGround(Grid(3), true);
  uint64_t groundId = ground->GetComponent<Collider>()->instanceId();
  // Over quad (2, 0) near its x-low, z-high corner: the first triangle of the quad (t = 4).
  Object* a = Ball("A", Vec3(0.5f + 0.3f, 0.2f, -1.5f + 0.7f), 1, 0.2f);
  // Over quad (0, 2) near its x-high, z-low corner: the second triangle (t = 13).
  Object* b = Ball("B", Vec3(-1.5f + 0.7f, 0.2f, 1.5f - 0.7f), 1, 0.2f);
  // Faces accumulate over all steps, so touching a neighbouring triangle even once would fail the
  // exact comparison below.
  std::map<uint64_t, std::set<int>> faces;
  Handle([&](ContactPair& p) {
    EXPECT_EQ(p.otherColliderInstanceId(), groundId);
    // The mesh ground has no rigidbody, which reads as body id 0.
    EXPECT_EQ(p.otherBodyInstanceId(), 0u);
    for (int i = 0; i < p.contactCount(); ++i) {
      faces[p.bodyInstanceId()].insert(p.GetFaceIndex(i));
      EXPECT_GT(p.GetNormal(i).y, 0.99f) << "from the mesh toward the ball";
    }
  });
  Steps(20);
  // Quad (2, 0) is t = 2 and owns triangles 4 and 5; quad (0, 2) is t = 6 and owns 12 and 13. A
  // ball that was never presented yields an empty set here and fails too.
  EXPECT_EQ(faces[a->GetComponent<Rigidbody>()->instanceId()], std::set<int>{4});
  EXPECT_EQ(faces[b->GetComponent<Rigidbody>()->instanceId()], std::set<int>{13});
}

TEST_F(ContactModificationTest, WheelPairReadsTheSameWhicheverBodyBulletListsFirst) {
  // Bullet orders a pair by when its objects joined the world; build the scene both ways.
  uint64_t swappedBefore = detail::World::Get().stats.pairsPresentedSwapped;
  // Baselines, so that pairs counted before this test do not affect the differences taken at the
  // end.
  uint64_t presentedBefore = detail::World::Get().stats.pairsPresented;
  for (bool wheelFirst : {true, false}) {
    Object* wheel = nullptr;
    Object* ground = nullptr;
    auto makeWheel = [&] {
      wheel = Ball("Wheel", Vec3(0, 0.45f, 0), 1, 0.5f);
      // Only the wheel is marked, so in both builds the pair is presented on its account.
      wheel->GetComponent<Collider>()->hasModifiableContacts = true;
    };
    auto makeGround = [&] {
      ground = Box("Ground", Vec3(0, -0.5f, 0), 1, Vec3(10, 1, 10));
      ground->GetComponent<Rigidbody>()->isKinematic = true;
    };
    if (wheelFirst) makeWheel(), makeGround();
    else makeGround(), makeWheel();
    uint64_t wheelBody = wheel->GetComponent<Rigidbody>()->instanceId();
    uint64_t groundCollider = ground->GetComponent<Collider>()->instanceId();
    int seen = 0;
    Handle([&](ContactPair& p) {
      ++seen;
      EXPECT_EQ(p.bodyInstanceId(), wheelBody) << "wheel first: " << wheelFirst;
      EXPECT_EQ(p.otherColliderInstanceId(), groundCollider);
      EXPECT_EQ(p.otherBodyInstanceId(), ground->GetComponent<Rigidbody>()->instanceId());
      for (int i = 0; i < p.contactCount(); ++i) {
        EXPECT_GT(p.GetNormal(i).y, 0.99f) << "wheel first: " << wheelFirst;
        // The point lies on the ground even as the wheel sinks, whose lowest point ends near
        // -0.27, well outside this tolerance.
        EXPECT_NEAR(p.GetPoint(i).y, 0.0f, 0.06f) << "on the ground's surface";
        // A box has no triangle list, so its contacts carry -1.
        EXPECT_EQ(p.GetFaceIndex(i), -1);
        p.SetMaxImpulse(i, 0);
      }
    });
    Steps(10);
    EXPECT_GT(seen, 0);
    EXPECT_LT(wheel->transform().position().y, 0.3f) << "the treatment applied, wheel first: " << wheelFirst;
    // Cleared before the objects go, because the callback dereferences ground and counts into this
    // round's locals.
    Physics::contactModifyEvent().Clear();
    Object::Destroy(wheel);
    Object::Destroy(ground);
    Steps(1);
  }
  const auto& stats = detail::World::Get().stats;
  // Totals cover both builds. Had Bullet listed the same side first each time, swapped would equal
  // 0 or presented, and one of the two checks would fail.
  uint64_t presented = stats.pairsPresented - presentedBefore;
  uint64_t swapped = stats.pairsPresentedSwapped - swappedBefore;
  EXPECT_GT(swapped, 0u) << "one build had Bullet list the ground first";
  EXPECT_LT(swapped, presented) << "the other had it list the wheel first";
}

TEST_F(ContactModificationTest, TwoDynamicBodiesPresentTheLowerInstanceIdFirst) {
  Physics::SetGravity(Vec3(0));
  Object* a = Ball("A", Vec3(0), 1, 0.5f);
  // Centres 0.95 apart with radii of 0.5 overlap by 0.05, so the pair exists in the very first
  // step, without gravity.
  Object* b = Ball("B", Vec3(0.95f, 0, 0), 1, 0.5f);
  // Marks only B, while the expected order below depends on the ids alone.
  b->GetComponent<Collider>()->hasModifiableContacts = true;
  uint64_t ida = a->GetComponent<Rigidbody>()->instanceId();
  uint64_t idb = b->GetComponent<Rigidbody>()->instanceId();
  int seen = 0;
  Handle([&](ContactPair& p) {
    ++seen;
    EXPECT_EQ(p.bodyInstanceId(), std::min(ida, idb));
    EXPECT_EQ(p.otherBodyInstanceId(), std::max(ida, idb));
  });
  Steps(1);
  EXPECT_GT(seen, 0);
}

TEST_F(ContactModificationTest, UnmarkedCollidersAreNotPresented) {
  // Neither the mesh nor the ball is marked; marking either one would bring the pair to the
  // callback.
  MeshGround(Grid(4), false);
  Ball("Ball", Vec3(0, 0.45f, 0));
  int seen = 0;
  Handle([&](ContactPair&) { ++seen; });
  Steps(10);
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(ContactModificationTest, PositiveImpulseCapLimitsTheSupport) {
  struct Case {
    float cap;
    bool holds;
  };
  // The box needs m·g·dt = 0.196 N·s a step from its four corners.
  for (Case c : {Case{0.01f, false}, Case{1.0f, true}}) {
    Object* ground = MeshGround(Grid(4), true);
    Object* box = Box("Box", Vec3(0, 0.5f, 0));
    Steps(5);
    Handle([c](ContactPair& p) {
      // With four contacts, a cap of 0.01 supplies at most 0.04 N·s of the 0.196 needed, so the
      // box falls at about 80% of g; a cap of 1.0 leaves ample support.
      for (int i = 0; i < p.contactCount(); ++i) p.SetMaxImpulse(i, c.cap);
    });
    Steps(30);
    if (c.holds) EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << c.cap;
    else EXPECT_LT(box->transform().position().y, 0.3f) << c.cap;
    Physics::contactModifyEvent().Clear();
    Object::Destroy(ground);
    Object::Destroy(box);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(ContactModificationTest, MarkedMeshKeepsAContactOnEveryFaceABodyTouches) {
  // A ball on a floor at y = −0.3 cuts through a second layer of faces at y = 0; Bullet alone
  // merges the two contacts (the same point of the ball), leaving one face.
  struct Case {
    bool marked;
    size_t faces;
  };
  for (Case c : {Case{true, 2}, Case{false, 1}}) {
    auto mesh = std::make_shared<CollisionMesh>();
    for (float y : {0.0f, -0.3f}) {
      // Offset of this layer's first vertex: 0 for the upper layer, 4 for the floor. The upper
      // layer therefore owns faces 0 and 1, the floor faces 2 and 3.
      const auto base = static_cast<uint32_t>(mesh->vertices.size());
      for (Vec3 p : {Vec3(-3, y, -3), Vec3(-3, y, 3), Vec3(3, y, 3), Vec3(3, y, -3)}) mesh->vertices.push_back(p);
      mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Object* ground = MeshGround(mesh, c.marked);
    // The ball's bottom is at 0.2 - 0.5 = -0.3, exactly on the floor. Its centre is about 0.78
    // from the x = z diagonal, more than its radius, so it can touch only one triangle per layer.
    Object* ball = Ball("Ball", Vec3(0.4f, 0.2f, -0.7f), 1, 0.5f);
    // Marking the ball gets the pair presented even when the mesh is unmarked, so both cases can
    // count faces.
    ball->GetComponent<Collider>()->hasModifiableContacts = true;
    std::set<int> faces;
    Handle([&](ContactPair& p) {
      for (int i = 0; i < p.contactCount(); ++i) {
        faces.insert(p.GetFaceIndex(i));
        // Only the layer at y = 0 gives way: the ball rests on the floor below it.
        if (p.GetFaceIndex(i) < 2) p.SetMaxImpulse(i, 0);
      }
    });
    Steps(30);
    std::set<int> last;
    // Swapping with an empty set drops the faces gathered while settling, leaving just those of
    // the one step that follows.
    faces.swap(last);
    Steps(1);
    EXPECT_EQ(faces.size(), c.faces) << "marked " << c.marked;
    if (c.marked) {
      EXPECT_EQ(faces.count(0) + faces.count(1), 1u);  // the face it cuts through
      EXPECT_EQ(faces.count(2) + faces.count(3), 1u);  // the floor it rests on
    }
    EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.02f) << "marked " << c.marked;
    Physics::contactModifyEvent().Clear();
    Object::Destroy(ground);
    Object::Destroy(ball);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::test
