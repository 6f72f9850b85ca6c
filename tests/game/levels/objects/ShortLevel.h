#pragma once
// A short level of the run phase with the real part templates: a straight road 72 units long
// along +z on the "Road" layer with its track and progress, the finish line template at 55, two
// coins on the way, and the level's preset construction (the driver between two star boxes)
// placed on the construction grid. The level-object hooks run at its start and the stored
// preferences can outlive it (a store shared by the worlds of one test).
#include <memory>
#include <vector>

#include "LevelRuntime.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/Level.h"
#include "game/levels/track/Spline.h"
#include "tests/game/vehicle/parts/RunFixture.h"

/// Puts the level objects' start-up hooks in place before the world's runtime starts.
struct LevelHooks {
  LevelHooks() {
    LevelRuntime::ResetStatics();
    TimerExtension::RegisterStartupHook();
    RegisterLevelObjectsStartupHooks();
  }
  ~LevelHooks() { LevelRuntime::ResetStatics(); }
};

class ShortLevel : private LevelHooks, public RunWorld {
 public:
  static constexpr float kTop = -4;
  static constexpr float kStartZ = -2;
  static constexpr float kEndZ = 70;
  static constexpr float kFinishZ = 55;
  static constexpr int kLevelId = 3;

  explicit ShortLevel(std::shared_ptr<engine::MemoryPreferenceStore::Data> store) {
    RegisterLevelObjectsKinds();
    engine::Preferences::Close();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>(store));

    engine::Object* track = engine::Object::Create("Track");
    track->SetActive(false);
    track->transform().SetPosition(engine::Vec3(0, kTop, 0));
    auto* s = track->AddComponent<Spline>();
    s->AddNode(std::make_shared<SplineNode>(engine::Vec3(0, 0, kStartZ), engine::Vec3(0, 0, kStartZ + 10)));
    s->AddNode(std::make_shared<SplineNode>(engine::Vec3(0, 0, kEndZ), engine::Vec3(0, 0, kEndZ + 10)));
    track->AddComponent<SplineProgress>();
    engine::Object* road = engine::Object::Create("Road", track);
    road->SetLayer(engine::Layers::NameToLayer("Road"));
    road->SetTag("Road");
    road->transform().SetPosition(engine::Vec3(0, kTop - 0.25f, (kStartZ + kEndZ) / 2));
    road->AddComponent<engine::BoxCollider>()->size = engine::Vec3(6, 0.5f, kEndZ - kStartZ);
    track->SetActive(true);
    spline = s;

    levelObject = engine::Object::Create("Level");
    level = levelObject->AddComponent<Level>();
    GameManager::CurrentLevelID = kLevelId;
    GameManager::CurrentLevel = level;
    engine::Object::Instantiate(Template("prefabs/level/FinishLine"), engine::Vec3(0, kTop, kFinishZ),
                                engine::math::Identity(), levelObject);
    for (float z : {20.0f, 24.0f})
      engine::Object::Instantiate(Template("prefabs/level/Coin"), engine::Vec3(0, kTop + 0.6f, z),
                                  engine::math::Identity(), levelObject);
  }

  /// The preset construction: the driver between two star boxes.
  void PlaceVehicle() {
    driver = PlaceDriver({0, 0});
    for (int x : {-1, 1}) parts.push_back(PlaceBox({x, 0}, Box("parts/boxes/WoodBox"), true));
    parts.push_back(driver);
    // This road runs along z, across the plane the game's vehicles keep to: free the bodies.
    for (Part* p : parts)
      if (engine::Rigidbody* b = p ? p->MainBody() : nullptr) b->constraints = engine::kFreezeNone;
  }
  /// `frames` frames, each adding `acceleration` to every part's body: the test's own push, in
  /// place of a driven part.
  template <class Until>
  int Push(engine::Vec3 acceleration, int frames, Until until) {
    for (int f = 0; f < frames; ++f) {
      if (until()) return f;
      for (Part* p : parts)
        if (engine::Rigidbody* b = p ? p->MainBody() : nullptr) b->AddForce(acceleration, engine::ForceMode::Acceleration);
      Step();
    }
    return frames;
  }
  /// The track point of a progress.
  static float ZAt(float progress) { return kStartZ + progress * (kEndZ - kStartZ); }

  Spline* spline = nullptr;
  engine::Object* levelObject = nullptr;
  Level* level = nullptr;
  PlayerPart* driver = nullptr;
  std::vector<Part*> parts;
};
