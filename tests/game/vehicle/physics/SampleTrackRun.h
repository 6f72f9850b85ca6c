#pragma once
// A run on the sample track with the real part templates: the run's world (vehicle root, grid,
// damage table, sounds) with the track's scene loaded under it, and the wheeled vehicle of the
// wheel tests: a driver between two boxes, a propeller beside the left box (pushing along +x)
// and two level-0 wheels under the boxes.
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "game/effects/EffectsKinds.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/TrackKinds.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "game/vehicle/parts/PropellerPart.h"
#include "game/vehicle/parts/WheelPart.h"
#include "game/vehicle/physics/GenerateCustomCollider.h"
#include "game/vehicle/physics/PhysicsController.h"
#include "game/vehicle/physics/WheelController.h"
#include "tests/game/vehicle/parts/RunFixture.h"

class SampleTrackRun : public RunWorld {
 public:
  /// Chunks 24 to 33, 96 m to 136 m along the track, are the soft stretch.
  static constexpr float kSoftStart = 96;

  explicit SampleTrackRun(std::vector<engine::EngineModule> extra = {}) : RunWorld(std::move(extra)) {
    PhysicsController::ResetStatics();
    RegisterTrackKinds();
    RegisterEffectsKinds();
    // The vehicle root (with its grid) and the damage table outlive the track's scene load.
    engine::Object::DontDestroyOnLoad(&car->object());
    if (auto* settings = engine::Object::FindComponent<PartSettingsManager>())
      engine::Object::DontDestroyOnLoad(&settings->object());
    EXPECT_TRUE(engine::SceneLoader::LoadScenePathNow("scenes/SampleTrack"));
    Sounds();
    Step();  // the track builds; its soft stretch registers
    spline = engine::Object::Find("Track")->GetComponent<Spline>();
  }
  ~SampleTrackRun() override { PhysicsController::ResetStatics(); }

  /// Every soft chunk switched back to ordinary road.
  void OrdinaryStretch() {
    for (GenerateCustomCollider* g : engine::Object::Find("Track")->GetComponentsInChildren<GenerateCustomCollider>())
      g->SetEnabled(false);
    EXPECT_EQ(PhysicsController::ColliderCount(), 0u);
  }

  /// The vehicle, built on the grid, then held with its wheels' row 3 m above the track at
  /// `distance` (the vehicle root carries its parts).
  void Build(float distance) {
    const BoxPartType* wood = Box("parts/boxes/WoodBox");
    PlaceBox({0, 1}, wood);
    driver = PlaceDriver({1, 1});
    PlaceBox({2, 1}, wood);
    propeller = Place<PropellerPart>("prefabs/parts/Propeller0", {-1, 1});
    wheels[0] = Place<WheelPart>("prefabs/parts/Wheel0", {0, 0});
    wheels[1] = Place<WheelPart>("prefabs/parts/Wheel0", {2, 0});
    car->transform().SetPosition(spline->GetSampleAtDistance(distance).location + engine::Vec3(0, 3, 0));
  }

  /// Holds (or releases) the touch from the next frame on.
  static void Hold(bool held) { engine::Input::SetPointer(held, engine::Vec2(400, 300)); }

  WheelController* Wheel(int i) const { return wheels[i]->object().GetComponentInChildren<WheelController>(); }

  const Spline* spline = nullptr;
  PlayerPart* driver = nullptr;
  PropellerPart* propeller = nullptr;
  WheelPart* wheels[2] = {nullptr, nullptr};
};
