/*
 * Pins down the conventions of the math helpers and how transforms combine along the parent chain.
 * Expected values are worked out by hand for right-angle turns and compared within a small
 * tolerance, since rotations leave rounding errors. The later tests move objects between parents
 * and look children up by path.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
  struct Case {
    Vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // +y turns x onto -z (left-handed, clockwise seen from above)
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // +x pitches forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      // z first, then x, then y: (90, 90, 0) takes forward to down first, and y leaves it down.
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  // The last row depends on the order: z turns x onto y, then pitch takes y to z. Pitch first
  // would leave x alone, and the result would be y.
  for (const auto& c : cases) ExpectNear(math::Euler(c.euler) * c.in, c.out);
}

TEST(MathConventions, EulerRoundTrips) {
  const Vec3 angles[] = {{10, 20, 30}, {350, 5, 180}, {45, 270, 15}, {0, 0, 0}};
  for (Vec3 a : angles) {
    Quat q = math::Euler(a);
    Quat back = math::Euler(math::ToEuler(q));
    // Compares rotations and not angles, because different angles can mean the same turn, such as
    // 350 and -10 degrees.
    EXPECT_LT(math::Angle(q, back), 0.01f);
  }
}

TEST(MathConventions, LookRotationHandlesDegenerateInput) {
  ExpectNear(math::LookRotation(Vec3(1, 0, 0)) * math::kForward, Vec3(1, 0, 0));
  ExpectNear(math::LookRotation(Vec3(1, 0, 0)) * math::kUp, Vec3(0, 1, 0));
  // A zero vector has no direction and cannot be normalised, so the result falls back to no
  // rotation.
  Quat zero = math::LookRotation(Vec3(0));
  EXPECT_LT(math::Angle(zero, math::Identity()), 1e-3f);
  Quat up = math::LookRotation(Vec3(0, 1, 0), Vec3(0, 1, 0));  // up parallel to forward
  ExpectNear(up * math::kForward, Vec3(0, 1, 0));
  EXPECT_FALSE(std::isnan(up.w));
}

TEST(MathConventions, RoundingIsHalfToEven) {
  // Ties go to the even neighbour, so 2.5 gives 2 where rounding half away from zero would give 3.
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
  for (auto [v, r] : cases) EXPECT_EQ(math::RoundToInt(v), r) << v;
}

TEST(Transform, ParentTimesChildComposes) {
  HeadlessRunner runner;
  Object* parent = Object::Create("p");
  parent->transform().SetPosition(Vec3(10, 0, 0));
  parent->transform().SetRotation(math::Euler(0, 90, 0));
  parent->transform().SetLocalScale(Vec3(2));
  Object* child = Object::Create("c", parent);
  child->transform().SetLocalPosition(Vec3(1, 0, 0));
  // Scale, then rotate, then move: (1,0,0) becomes (2,0,0), the yaw turns it to (0,0,-2), and the
  // parent's position makes it (10,0,-2).
  ExpectNear(child->transform().position(), Vec3(10, 0, -2));
  ExpectNear(child->transform().InverseTransformPoint(Vec3(10, 0, -2)) , Vec3(0));
  ExpectNear(parent->transform().InverseTransformPoint(Vec3(10, 0, -2)), Vec3(1, 0, 0));
  // Moving the parent carries the child.
  parent->transform().SetPosition(Vec3(0, 5, 0));
  ExpectNear(child->transform().position(), Vec3(0, 5, -2));
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
  HeadlessRunner runner;
  Object* a = Object::Create("a");
  a->transform().SetPosition(Vec3(3, 0, 0));
  a->transform().SetRotation(math::Euler(0, 45, 0));
  Object* o = Object::Create("o");
  o->transform().SetPosition(Vec3(1, 2, 3));
  o->SetParent(a, true);
  ExpectNear(o->transform().position(), Vec3(1, 2, 3));
  Object* b = Object::Create("b");
  // With false the local values stay and the world place may change. b sits at the origin
  // unturned, so local and world positions agree.
  o->SetParent(b, false);
  Vec3 local = o->transform().localPosition();
  ExpectNear(o->transform().position(), local);
  o->SetParent(nullptr);
  EXPECT_EQ(o->parent(), nullptr);
  // A cycle is refused.
  Object* child = Object::Create("child", o);
  // The child is below o, so accepting it as a parent would close a loop, and o stays a root.
  o->SetParent(child);
  EXPECT_EQ(o->parent(), nullptr);
}

TEST(Transform, FindChildByNameAndPath) {
  HeadlessRunner runner;
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* b = Object::Create("b", a);
  EXPECT_EQ(root->FindChild("a"), a);
  EXPECT_EQ(root->FindChild("a/b"), b);
  EXPECT_EQ(root->FindChild("b"), nullptr) << "a bare name searches direct children only";
  EXPECT_EQ(root->FindChild("a/x"), nullptr);
}

}  // namespace
