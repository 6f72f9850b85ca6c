// Soft faces in the physics step: wheels and plain bodies on marked meshes, with real physics.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SurfaceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using engine::Object;
using engine::Vec3;

namespace {

// What the step showed the handlers for one body's pairs, read after the controller's handler.
struct SeenContact {
  int face;
  float friction;
  float cap;
};
struct SeenStep {
  std::vector<SeenContact> contacts;
  float drag = 0, coupling = 1;
};

class ContactModification : public SurfaceFixture {
 protected:
  // Records, inside every step, the pairs of `body` as the handlers left them; added after the
  // controller, so it sees the handler's changes.
  void Watch(const engine::Rigidbody* body, const WheelController* wheel = nullptr) {
    const uint64_t id = body->instanceId();
    watcher = [this, id, wheel](std::vector<engine::ContactPair>& pairs) {
      for (engine::ContactPair& p : pairs) {
        if (p.bodyInstanceId() != id || p.contactCount() == 0) continue;
        SeenStep s;
        for (int i = 0; i < p.contactCount(); ++i) s.contacts.push_back({p.GetFaceIndex(i), p.GetDynamicFriction(i), p.GetMaxImpulse(i)});
        if (wheel) {
          s.drag = wheel->SurfaceDrag();
          s.coupling = wheel->Coupling();
        }
        seen.push_back(s);
      }
    };
    engine::Physics::contactModifyEvent().Add(nullptr, &watcher, [this](std::vector<engine::ContactPair>& p) { watcher(p); });
  }
  ~ContactModification() override { engine::Physics::contactModifyEvent().Remove(nullptr, &watcher); }

  // A mud patch: a top square (faces 0, 1) marked `top`, and an inner floor 0.3 below it (faces
  // 2, 3) marked `floor`.
  static engine::MeshPtr MudPatch(float top, float floor) {
    auto m = std::make_shared<engine::Mesh>("patch");
    AddSquare(*m, 0, 3, top);
    AddSquare(*m, -0.3f, 3, floor);
    return m;
  }

  std::function<void(std::vector<engine::ContactPair>&)> watcher;
  std::vector<SeenStep> seen;
};

constexpr float kUnset = std::numeric_limits<float>::infinity();

struct SinkCase {
  const char* name;
  float top, maxImpulse, wheelCoupling;
  bool dirt;
  bool sinks;
  float drag, coupling;
};

void PrintTo(const SinkCase& c, std::ostream* os) { *os << c.name; }

class WheelOnSurface : public ContactModification, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(WheelOnSurface, SinksIntoSoftFacesAndPicksUpDragAndCoupling) {
  const SinkCase& c = GetParam();
  Controller();
  GenerateCustomCollider* chunk = Chunk(MudPatch(c.top, 1.0f), c.maxImpulse, c.wheelCoupling, 3, 0.4f);
  WheelController* wheel = Wheel(Vec3(0, 0.52f, 0));
  RewardDirt::Used = c.dirt;
  Watch(wheel->Body(), wheel);
  Step(60);
  const float y = wheel->Body()->position().y;
  // Down on the inner floor, or held up by the top.
  EXPECT_NEAR(y, c.sinks ? -0.3f + 0.5f : 0.5f, 0.05f);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back().drag, c.drag);
  EXPECT_FLOAT_EQ(seen.back().coupling, c.coupling);
  // Every soft-face contact got the surface's friction and no push; the others were left alone
  // (the wheel's own frictionless material).
  const CustomCollider& table = chunk->Table();
  for (const SeenStep& s : seen) {
    for (const SeenContact& k : s.contacts) {
      ASSERT_GE(k.face, 0);
      ASSERT_LT(k.face, static_cast<int>(table.MaxImpulses.size()));
      const bool soft = table.MaxImpulses[static_cast<size_t>(k.face)] >= 0;
      EXPECT_EQ(k.cap, soft ? 0.0f : kUnset) << k.face;
      EXPECT_FLOAT_EQ(k.friction, soft ? 0.4f : 0.0f) << k.face;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelOnSurface,
    ::testing::Values(SinkCase{"OrdinaryGround", 1.0f, 1, 0.25f, false, false, 0, 1},
                      SinkCase{"FirstClassSoftWithCouplingOne", 0.05f, -1, -1, false, true, 3, 1},
                      SinkCase{"SecondClassSoft", 0.3f, 1, 0.25f, false, true, 3, 0.25f},
                      SinkCase{"SecondClassHeldUpCouplingStillChanged", 0.3f, -1, 0.25f, false, false, 0, 0.25f},
                      SinkCase{"SecondClassSoftCouplingLeftAlone", 0.3f, 0, -1, false, true, 3, 1},
                      SinkCase{"DirtSwitchSinksWithoutDrag", 0.05f, -1, -1, true, true, 0, 1}),
    [](const ::testing::TestParamInfo<SinkCase>& i) { return std::string(i.param.name); });

// Two squares side by side, faces 0 and 1 on the left (x < 0), 2 and 3 on the right, and a flat
// box "wheel" standing across the seam, two corners on each side, so that each step's pair holds
// contacts on both.
class AcrossTheSeam : public ContactModification {
 protected:
  static engine::MeshPtr TwoSquares(float left, float right) {
    auto m = std::make_shared<engine::Mesh>("seam");
    AddSquare(*m, 0, 0.5f, left, -0.5f);
    AddSquare(*m, 0, 0.5f, right, 0.5f);
    return m;
  }
  WheelController* BoxWheel() {
    Object* holder = Object::Create("WheelPart");
    holder->SetActive(false);
    holder->AddComponent<TestBrakeProvider>()->strength = 10;
    Object* o = Object::Create("Wheel", holder);
    o->transform().SetPosition(Vec3(0, 0.1f, 0));
    o->AddComponent<engine::Rigidbody>();
    o->AddComponent<engine::BoxCollider>()->size = Vec3(0.6f, 0.2f, 0.6f);
    auto* w = o->AddComponent<WheelController>();
    holder->SetActive(true);
    return w;
  }
  /// The box wheel on the seam, watched for its first eight steps.
  void RunBoxWheel() {
    WheelController* wheel = BoxWheel();
    Watch(wheel->Body(), wheel);
    Step(8);
    ASSERT_FALSE(seen.empty());
  }
  static bool OnRight(const SeenContact& k) { return k.face >= 2; }
};

TEST_F(AcrossTheSeam, DragComesFromASoftContactWhereverItStandsInThePair) {
  Controller();
  Chunk(TwoSquares(1.0f, 0.05f), -1, -1, 3, 0.4f);
  RunBoxWheel();
  int ordinaryFirst = 0;
  for (const SeenStep& s : seen) {
    bool anySoft = false;
    for (const SeenContact& k : s.contacts) {
      anySoft |= OnRight(k);
      EXPECT_EQ(k.cap, OnRight(k) ? 0.0f : kUnset);
    }
    if (anySoft) {
      EXPECT_FLOAT_EQ(s.drag, 3);
    }
    if (anySoft && !OnRight(s.contacts.front())) ++ordinaryFirst;
  }
  EXPECT_GT(ordinaryFirst, 0) << "no step had an ordinary contact before a soft one";
}

TEST_F(AcrossTheSeam, FaceBeyondTheTableEndsThePairAndEarlierContactsKeepTheirChanges) {
  Controller();
  Object* o = Object::Create("Surface");
  auto mesh = TwoSquares(0.0f, 0.0f);
  o->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* collider = o->AddComponent<engine::MeshCollider>();
  collider->mesh = engine::ToCollisionMesh(*mesh);
  collider->hasModifiableContacts = true;
  // A table for the left square only: the right one's faces lie past its end.
  PhysicsController::Registry(collider->instanceId(), CustomCollider{0.4f, 3, {0.01f, 0.01f}, {0.5f, 0.5f}});
  RunBoxWheel();
  int keptBeforeTheEnd = 0;
  for (const SeenStep& s : seen) {
    size_t end = s.contacts.size();
    for (size_t i = 0; i < s.contacts.size() && end == s.contacts.size(); ++i)
      if (OnRight(s.contacts[i])) end = i;
    for (size_t i = 0; i < s.contacts.size(); ++i) EXPECT_EQ(s.contacts[i].cap, i < end ? 0.0f : kUnset) << i;
    EXPECT_FLOAT_EQ(s.drag, end > 0 ? 3.0f : 0.0f);
    EXPECT_FLOAT_EQ(s.coupling, end > 0 ? 0.5f : 1.0f);
    if (end > 0 && end < s.contacts.size()) ++keptBeforeTheEnd;
  }
  EXPECT_GT(keptBeforeTheEnd, 0) << "no step had a contact past the table after one inside it";
}

TEST_F(AcrossTheSeam, CouplingComesFromTheFirstContactThatHasOne) {
  Controller();
  // Left: first class (coupling 1); right: second class held up, coupling 0.25.
  Chunk(TwoSquares(0.05f, 0.3f), -1, 0.25f, 3, 0.4f);
  RunBoxWheel();
  int leftFirst = 0, rightFirst = 0;
  for (const SeenStep& s : seen) {
    const bool right = OnRight(s.contacts.front());
    EXPECT_FLOAT_EQ(s.coupling, right ? 0.25f : 1.0f);
    (right ? rightFirst : leftFirst)++;
  }
  EXPECT_GT(leftFirst + rightFirst, 0);
}

TEST_F(ContactModification, PlainBodiesSinkIntoSoftFacesToo) {
  Controller();
  Chunk(MudPatch(0.05f, 1.0f), -1, -1, 3, 0.4f);
  Object* o = Object::Create("Crate");
  o->transform().SetPosition(Vec3(0, 0.26f, 0));
  auto* rb = o->AddComponent<engine::Rigidbody>();
  o->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
  Watch(rb);
  Step(60);
  EXPECT_NEAR(rb->position().y, -0.3f + 0.25f, 0.05f);
  ASSERT_FALSE(seen.empty());
  for (const SeenStep& s : seen)
    for (const SeenContact& k : s.contacts) EXPECT_EQ(k.cap, k.face < 2 ? 0.0f : kUnset);
}

TEST_F(ContactModification, WithoutTheControllerSoftFacesHoldLikeAnyOther) {
  Chunk(MudPatch(0.05f, 1.0f), -1, -1, 3, 0.4f);
  WheelController* wheel = Wheel(Vec3(0, 0.52f, 0));
  Step(60);
  EXPECT_NEAR(wheel->Body()->position().y, 0.5f, 0.05f);
  EXPECT_EQ(wheel->SurfaceDrag(), 0.0f);
}

}  // namespace
