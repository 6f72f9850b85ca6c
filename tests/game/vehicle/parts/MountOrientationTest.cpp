// Which way propellers, rockets and umbrellas face on the grid: the signed angle to the mounting
// neighbour, the tie rules with several neighbours, the rocket's nozzle choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/vehicle/parts/MountOrientation.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/RocketPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "tests/game/vehicle/parts/ThrustFixture.h"

using engine::Vec2;
using engine::Vec2i;
using engine::Vec3;

namespace {

std::string Describe(const std::vector<Vec2i>& offsets) {
  std::string s;
  for (Vec2i o : offsets) s += "(" + std::to_string(o.x) + "," + std::to_string(o.y) + ")";
  return s.empty() ? "none" : s;
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f) << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

/// The rotation about the view axis that `q` is, in degrees (-180, 180].
float ViewAngle(engine::Quat q) {
  const Vec3 up = q * engine::math::kUp;
  return std::atan2(-up.x, up.y) * engine::math::kRad2Deg;
}

/// `a` − `b` folded into (-180, 180].
float AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

TEST(MountOrientation, SignedAngleFromBelowToEachOffset) {
  struct Case {
    Vec2 to;
    float angle;
  };
  const Case cases[] = {
      {{0, -1}, 0},     {{1, 0}, 90},      {{0, 1}, 180},  // the cross product 0 counts as +
      {{-1, 0}, -90},   {{1, -1}, 45},     {{-1, -1}, -45},
      {{0, -3}, 0},     {{-2, 0}, -90},  // only the direction counts
      {{1e-16f, 0}, 0}, // below the 1e-15 rule the angle is 0
      {{1e-14f, 0}, 90},
      {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    const float a = MountOrientation::SignedAngle(MountOrientation::kDown, c.to);
    EXPECT_FALSE(std::isnan(a)) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(a, c.angle, 1e-3f) << c.to.x << "," << c.to.y;
  }
}

// The propeller and the umbrella stand on a neighbour in the same way; the propeller pushes along
// `thrust`, the umbrella's drag runs the opposite way.
struct AxisCase {
  std::vector<Vec2i> neighbors;
  float angle;
  IndexDirection orientation;
  bool horizontal, inverse;
  Vec3 thrust;
};
const std::vector<AxisCase> kAxisCases = {
    {{}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
    {{kBelow}, 0, IndexDirection::Up, false, false, {0, 1, 0}},
    {{kRight}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
    {{kAbove}, 180, IndexDirection::Down, false, true, {0, 1, 0}},
    {{kLeft}, -90, IndexDirection::Left, true, false, {1, 0, 0}},
    // Two: the first one beside the part wins ...
    {{kBelow, kLeft}, -90, IndexDirection::Left, true, false, {1, 0, 0}},
    {{kAbove, kRight}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
    {{kLeft, kRight}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
    // ... and with none beside it the last one present in Up, Right, Down, Left order.
    {{kAbove, kBelow}, 0, IndexDirection::Up, false, false, {0, 1, 0}},
    // Three or four: 90 degrees, facing Right.
    {{kBelow, kLeft, kAbove}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
    {{kBelow, kLeft, kAbove, kRight}, 90, IndexDirection::Right, true, true, {1, 0, 0}},
};

class AxisMountOnGrid : public ThrustFixture {
 protected:
  template <class T>
  void RunTable(const std::string& templatePath) {
    for (const AxisCase& c : kAxisCases) {
      const std::string what = templatePath + " with " + Describe(c.neighbors);
      const Vec2i at{0, 0};
      Frames(at, c.neighbors);
      T* part = Place<T>(templatePath, at);
      ASSERT_NE(part, nullptr) << what;
      EXPECT_NEAR(AngleDiff(ViewAngle(part->transform().rotation()), c.angle), 0, 1e-3f) << what;
      EXPECT_EQ(part->Orientation(), c.orientation) << what;
      EXPECT_EQ(part->Horizontal(), c.horizontal) << what;
      EXPECT_EQ(part->Inverse(), c.inverse) << what;
      if constexpr (std::is_same_v<T, UmbrellaPart>) ExpectNear(part->DragDirection(), -c.thrust, what);
      else ExpectNear(part->GetForceDir(), c.thrust, what);
      ClearGrid();
    }
  }
};

TEST_F(AxisMountOnGrid, PropellerTurnsItsUndersideToTheMountingNeighbour) {
  RunTable<PropellerPart>("prefabs/parts/Propeller0");
}

TEST_F(AxisMountOnGrid, UmbrellaTakesThePropellersStepsAndDragsAgainstItsThrust) {
  RunTable<UmbrellaPart>("prefabs/parts/Umbrella0");
}

TEST_F(AxisMountOnGrid, NeighboursTheRuleRefusesOrThatAreDraggedCountAsNone) {
  // A propeller does not stand on another thrust part; a dragged frame is not seen at all.
  Place("prefabs/parts/Propeller0", kBelow);
  Part* frame = Place("prefabs/parts/Frame0", kLeft);
  auto* p = Place<PropellerPart>("prefabs/parts/Propeller0", {0, 0});
  EXPECT_EQ(p->Orientation(), IndexDirection::Left);
  frame->SetDragged(true);
  p->UpdateState();
  EXPECT_EQ(p->Orientation(), IndexDirection::Right);
  EXPECT_NEAR(AngleDiff(ViewAngle(p->transform().rotation()), 90), 0, 1e-3f);
}

// The rocket keeps its own rotation and aims nozzle 0 (pushing along its up axis) or, against a
// neighbour on its right, nozzle 1 (pushing against its right axis).
struct RocketCase {
  std::vector<Vec2i> neighbors;
  IndexDirection orientation;
  int pivot;             // nozzle index
  Vec3 nozzle0Euler;     // the local rotation it is given (ignored for Right)
  Vec3 thrust;
};

class RocketMount : public AxisMountOnGrid {};

TEST_F(RocketMount, ChoosesAndTurnsTheNozzleByTheFirstNeighbourPresent) {
  const std::vector<RocketCase> cases = {
      {{kBelow}, IndexDirection::Up, 0, {0, 180, 90}, {1, 0, 0}},
      {{kAbove}, IndexDirection::Down, 0, {180, 180, 90}, {1, 0, 0}},
      {{kLeft}, IndexDirection::Left, 0, {180, 180, 180}, {0, 1, 0}},
      {{kRight}, IndexDirection::Right, 1, {}, {1, 0, 0}},
      // Several: the first in Up, Right, Down, Left order, beside or not.
      {{kBelow, kLeft}, IndexDirection::Up, 0, {0, 180, 90}, {1, 0, 0}},
      {{kBelow, kRight}, IndexDirection::Right, 1, {}, {1, 0, 0}},
      {{kAbove, kBelow, kLeft, kRight}, IndexDirection::Down, 0, {180, 180, 90}, {1, 0, 0}},
  };
  for (const RocketCase& c : cases) {
    const std::string what = "rocket with " + Describe(c.neighbors);
    Frames({0, 0}, c.neighbors);
    auto* r = Place<RocketPart>("prefabs/parts/Rocket0", {0, 0});
    ASSERT_NE(r, nullptr);
    engine::Object* nozzle0 = r->object().child(0);
    engine::Object* nozzle1 = r->object().child(1);
    EXPECT_EQ(r->Orientation(), c.orientation) << what;
    EXPECT_EQ(r->ForcePivot(), c.pivot == 0 ? nozzle0 : nozzle1) << what;
    EXPECT_EQ(nozzle0->activeSelf(), c.pivot == 0) << what;
    EXPECT_EQ(nozzle1->activeSelf(), c.pivot == 1) << what;
    EXPECT_NEAR(AngleDiff(ViewAngle(r->transform().rotation()), 0), 0, 1e-4f) << what << ": the rocket itself never turns";
    if (c.pivot == 0) {
      const engine::Quat expected = engine::math::Euler(c.nozzle0Euler);
      EXPECT_NEAR(std::abs(glm::dot(nozzle0->transform().localRotation(), expected)), 1, 1e-5f) << what;
    }
    ExpectNear(r->GetForceDir(), c.thrust, what);
    ClearGrid();
  }
}

TEST_F(RocketMount, WithoutNeighboursItPushesNowhereAndLaterKeepsItsLastNozzle) {
  auto* r = Place<RocketPart>("prefabs/parts/Rocket0", {0, 0});
  engine::Object* nozzle0 = r->object().child(0);
  EXPECT_EQ(r->ForcePivot(), nullptr);
  ExpectNear(r->GetForceDir(), Vec3(0), "never mounted");

  // Mounted with the neighbour on its right, then left alone: nozzle 1 stays chosen and only
  // nozzle 0's local position goes back to the centre.
  Frames({0, 0}, {kRight});
  r->UpdateState();
  ASSERT_EQ(r->ForcePivot(), r->object().child(1));
  nozzle0->transform().SetLocalPosition({0.2f, 0.1f, 0});
  const engine::Quat rotation0 = nozzle0->transform().localRotation();
  Remove(kRight);
  r->UpdateState();
  EXPECT_EQ(r->ForcePivot(), r->object().child(1));
  EXPECT_EQ(r->Orientation(), IndexDirection::Right);
  EXPECT_FALSE(nozzle0->activeSelf());
  ExpectNear(nozzle0->transform().localPosition(), Vec3(0), "nozzle 0 position");
  EXPECT_NEAR(std::abs(glm::dot(nozzle0->transform().localRotation(), rotation0)), 1, 1e-6f);
  ExpectNear(r->GetForceDir(), {1, 0, 0}, "still the rear nozzle");
}

}  // namespace
