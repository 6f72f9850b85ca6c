// The wheel part on the grid: its facing from its neighbours, its mount, and the launch of an
// unmounted one.
#include <string>
#include <vector>

#include "ConstructionFixture.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "game/vehicle/physics/WheelController.h"

using engine::Object;
using engine::Vec2i;

namespace {

// Tests here fill the static Grid through PlaceWheel and PlaceBox, then call UpdateState and read
// the wheel's turn, facing and mount. Neighbours must be registered before that call, since the
// expected results depend on them.
class WheelOnGrid : public ConstructionFixture {
 protected:
  // A wheel part with its mount as first child and a wheel body below it, in `cell`.
  WheelPart* PlaceWheel(Vec2i cell) {
    Object* o = Object::Create("Wheel");
    // Inactive while it is assembled, so the part becomes active with its body, mount and wheel
    // already in place.
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Object::Create("Mount", o)->AddComponent<engine::MeshRenderer>();
    Object* wheel = Object::Create("Tyre", o);
    wheel->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* part = o->AddComponent<WheelPart>();
    o->SetActive(true);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a refused cell is recorded and the part is still returned.
    EXPECT_TRUE(Grid::Registry(cell, part));
    return part;
  }
  MainPart* PlaceBox(Vec2i cell) {
    auto* box = Object::Create("Box")->AddComponent<MainPart>();
    EXPECT_TRUE(Grid::Registry(cell, box));
    return box;
  }
  static float RotationError(const Part* p, float angle) {
    // For unit quaternions q and -q are the same rotation, hence the absolute value. Equal
    // rotations give 0, a quarter turn apart gives 1 - cos 45°, about 0.29, and a half turn gives
    // 1.
    return 1 - std::abs(glm::dot(p->transform().rotation(), engine::math::Euler(0, 0, angle)));
  }
};

TEST_F(WheelOnGrid, FacesTheNeighbourItHangsOnPreferringOneAboveOrBelow) {
  struct Case {
    const char* name;
    std::vector<Vec2i> neighbours;  // offsets from the wheel
    float angle;
    IndexDirection facing;
  };
  // The angle turns the wheel's up axis towards the chosen neighbour: -90 takes (0, 1) to (1, 0),
  // the box on the right. For a side neighbour the expected facing names the opposite side. Above
  // wins over below, either wins over the sides, and left wins over right, whatever order the
  // boxes are placed in.
  const Case cases[] = {
      {"above", {{0, 1}}, 0, IndexDirection::Up},
      {"right", {{1, 0}}, -90, IndexDirection::Left},
      {"below", {{0, -1}}, 180, IndexDirection::Down},
      {"left", {{-1, 0}}, 90, IndexDirection::Right},
      {"left and right: the last present", {{-1, 0}, {1, 0}}, 90, IndexDirection::Right},
      {"right and below: the one below", {{1, 0}, {0, -1}}, 180, IndexDirection::Down},
      {"left and above: the one above", {{-1, 0}, {0, 1}}, 0, IndexDirection::Up},
      {"above and below: the first, above", {{0, -1}, {0, 1}}, 0, IndexDirection::Up},
      {"all four", {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, 0, IndexDirection::Up},
  };
  const Vec2i at{4, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelPart* wheel = PlaceWheel(at);
    std::vector<MainPart*> boxes;
    for (Vec2i d : c.neighbours) boxes.push_back(PlaceBox(at + d));
    wheel->UpdateState();
    EXPECT_TRUE(wheel->ActiveGrid());
    // The tolerance allows a turn of roughly 0.16 degrees.
    EXPECT_NEAR(RotationError(wheel, c.angle), 0, 1e-6f);
    EXPECT_EQ(wheel->Orientation(), c.facing);
    ASSERT_NE(wheel->MountRenderer(), nullptr);
    EXPECT_TRUE(wheel->MountRenderer()->isVisible());
    for (MainPart* b : boxes) {
      // Every case reuses the same cells, so they are freed here. The cell is read from the box,
      // so this must come before the box is destroyed.
      Grid::UnRegistry(b->CellPosition());
      Object::DestroyImmediate(&b->object());
    }
    Grid::UnRegistry(at);
    Object::DestroyImmediate(&wheel->object());
  }
}

TEST_F(WheelOnGrid, WithoutANeighbourItStandsUnturnedKeepsItsFacingAndHidesTheMount) {
  WheelPart* wheel = PlaceWheel({4, 4});
  // The box below first gives a half turn and Down, so the later checks can tell a reset rotation
  // from a kept facing.
  MainPart* box = PlaceBox({4, 3});
  wheel->UpdateState();
  ASSERT_EQ(wheel->Orientation(), IndexDirection::Down);
  // Moved to a free cell.
  ASSERT_TRUE(Grid::Move({4, 4}, {8, 8}));
  // The box stays at (4, 3), so nothing adjoins (8, 8).
  wheel->UpdateState();
  EXPECT_FALSE(wheel->ActiveGrid());
  EXPECT_NEAR(RotationError(wheel, 0), 0, 1e-6f);
  EXPECT_EQ(wheel->Orientation(), IndexDirection::Down);
  EXPECT_FALSE(wheel->MountRenderer()->isVisible());
  (void)box;
}

TEST_F(WheelOnGrid, UnmountedWheelLosesItsMainBodyAtLaunchAndKeepsItsWheel) {
  WheelPart* alone = PlaceWheel({2, 2});
  WheelPart* mounted = PlaceWheel({6, 6});
  PlaceBox({6, 7});
  alone->UpdateState();
  mounted->UpdateState();
  engine::Rigidbody* aloneBody = alone->MainBody();
  // Ties MainBody to the root's own body, the one looked up again after launch. The pointer itself
  // is not used then, as its body is gone.
  ASSERT_EQ(aloneBody, alone->object().GetComponent<engine::Rigidbody>());
  GameManager::OnGameStart.Raise();
  Step();
  EXPECT_EQ(alone->object().GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(alone->object().FindChild("Tyre")->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(mounted->object().GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(WheelOnGrid, ShippedWheelTemplatesCarryAMountFirstAndAWheelBelowIt) {
  engine::RegisterPhysicsKinds();  // the templates hold bodies, colliders and a joint
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    auto* tpl = engine::Resources::Load<engine::Template>("prefabs/parts/Wheel" + std::to_string(level));
    ASSERT_TRUE(tpl && tpl->root());
    // A copy is examined, so the loaded template stays unchanged.
    Object* copy = Object::Instantiate(*tpl->root());
    auto* part = copy->GetComponent<WheelPart>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Level, level);
    EXPECT_GT(part->BreakWheelForce(), 0);
    ASSERT_NE(part->MountRenderer(), nullptr);
    EXPECT_EQ(&part->MountRenderer()->object(), copy->child(0));
    auto* wheel = copy->GetComponentInChildren<WheelController>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_GT(wheel->radius, 0);
    EXPECT_NE(wheel->BrakeDust(), nullptr);
    ASSERT_NE(wheel->Body(), nullptr);
    // The wheel needs a body of its own, because an unmounted part loses the main one at launch.
    EXPECT_NE(wheel->Body(), part->MainBody());
    ASSERT_NE(wheel->Visual(), nullptr);
    wheel->Fire(0, false);
    // Read after Fire: the controller's brake strength must match the force set on its part.
    EXPECT_FLOAT_EQ(wheel->BrakeStrength(), part->BreakWheelForce());
    Object::DestroyImmediate(copy);
  }
}

}  // namespace
