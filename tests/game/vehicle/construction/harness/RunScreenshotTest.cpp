// The build screen's vehicle launched onto a track, drawn by the real renderer under Xvfb once it
// has dropped and settled: it rests on the road in one piece, the merge zone gone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LevelStartHarness.h"
#include "engine/audio/AudioKinds.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "game/flow/GameManager.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Sums the red, green and blue differences and ignores alpha: (0.5, 0.5, 0.5) against (0.4, 0.6,
// 0.5) gives 0.2.
float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Runs at both ends of the test: a failed ASSERT returns before the last call, so the first one
// also clears what an earlier test left behind.
void ResetStatics() {
  GameManager::ResetStatics();
  Grid::ResetStatics();
  MergeGrid::ResetStatics();
  Part::ResetStatics();
  Car::ResetStatics();
  PlayerPart::Instance.Reset();
}

TEST(RunScreenshot, TheLaunchedVehicleRestsOnTheRoadAfterTheDrop) {
  ResetStatics();
  RegisterHarnessKinds();
  RegisterAudioKinds();
  RuntimeOptions options;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(engine::testing::WindowOptions()));
  options.modules.push_back(PhysicsModule());
  auto runner = std::make_unique<HeadlessRunner>(options);
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  // An in-memory store starts empty, so no layout saved by another run can change the part count
  // checked below; it has to be open before the scene's first frame.
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  ASSERT_NE(OpenBuildScreen(), nullptr);
  runner->Step(3);
  ASSERT_EQ(Grid::Parts().size(), 6u);

  // A road 4 units below the grid's lowest row.
  const float top = -5.5f;
  Object* road = Object::Create("Road");
  road->SetTag("Road");
  // The position is the box's centre, so with a height of 1 the road spans -6.5 to -5.5 and its
  // upper face lies at top.
  road->transform().SetPosition({0, top - 0.5f, 1.5f});
  road->transform().SetLocalScale({40, 1, 6});
  road->AddComponent<BoxCollider>();
  road->AddComponent<MeshFilter>()->sharedMesh = SharedAssets<Mesh>::Load("builtin:box");
  road->AddComponent<MeshRenderer>()->SetSharedMaterial(SharedAssets<Material>::Load("materials/Road"));

  // The launch is raised by hand in a fixed order: listeners of the first two events run before
  // GameStarted is set, those of the late event after it.
  GameManager::OnGameStart.Raise();
  GameManager::OnGameStartNotClear.Raise();
  GameManager::GameStarted = true;
  GameManager::OnLateGameStart.Raise();
  // A fall of 4 units takes about 0.9 s at 9.81 gravity, so the steps must cover that and the
  // settling, or the speed check below fails.
  runner->Step(90);

  // Settled on the road, every box still there and joined.
  Car* car = Car::Instance();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(Car::Follow(), nullptr);
  EXPECT_FALSE(MergeGrid::Cells().front()->object().activeInHierarchy()) << "the merge zone hides at launch";
  // Starts above any height a part can have here, so the first part replaces it.
  float lowest = 1e9f;
  for (const auto& [cell, ref] : Grid::Parts()) {
    Part* p = ref.get();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Broken()) << p->object().name();
    ASSERT_NE(p->MainBody(), nullptr);
    EXPECT_LT(glm::length(p->MainBody()->velocity()), 0.05f) << p->object().name();
    lowest = std::min(lowest, p->MainBody()->position().y);
  }
  // Body positions are compared, not undersides: -5.5 + 0.45 = -5.05, so -5.10 to -5.00 passes.
  EXPECT_NEAR(lowest, top + 0.45f, 0.05f) << "the bottom row stands on the road";

  // The camera looks at the follow anchor, as the run camera will.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vec3 follow = Car::Follow()->position();
  cam->transform().SetPosition(follow + Vec3(0, 0.8f, -10));
  // The moved camera shows only in a newly drawn frame, so one has to run before the screen is
  // read.
  runner->Step(1);
  TexturePtr image = Graphics::ReadScreen();
  ASSERT_TRUE(image);
  image->SavePng(TEST_OUTPUT_DIR "/run_screen.png");
  // Projects with the camera's present pose, so the samples match the image only while the camera
  // stays where it was when the frame was drawn.
  auto at = [&](Vec3 world) {
    Vec3 p = cam->WorldToScreenPoint(world);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const Vec4 sky = cam->backgroundColor;
  // The road's front face below the vehicle, the vehicle above it, the sky above that.
  Vec4 asphalt = at({follow.x, top - 0.6f, 0});
  EXPECT_GT(Distance(asphalt, sky), 0.3f);
  // Red close to blue means a colour without a strong tint, which tells the road from a merely
  // different colour.
  EXPECT_LT(std::abs(asphalt.r - asphalt.b), 0.1f) << "grey road";
  const float cell = Grid::CellSize();
  PlayerPart* driver = PlayerPart::Instance.get();
  ASSERT_NE(driver, nullptr);
  EXPECT_GT(Distance(at(driver->transform().position()), sky), 0.1f) << "the driver is drawn";
  for (const auto& [cell2, ref] : Grid::Parts()) {
    Vec3 p = ref->transform().position();
    // Half a unit towards the camera, which looks from lower z, so the sample aims at the part's
    // front rather than its centre.
    EXPECT_GT(Distance(at(p + Vec3(0, 0, -0.5f)), sky), 0.1f) << ref->object().name();
  }
  // The bound is reversed here: the pixel must nearly equal the background. With a cell of 1 the
  // sampled height would be -5.5 + 2 + 1 = -2.5.
  EXPECT_LT(Distance(at({follow.x, top + 2 * cell + 1.0f, 0}), sky), 0.06f) << "nothing above the vehicle";
  // The runner goes first, while the preferences and assets its objects may still use exist; the
  // statics are cleared last.
  runner.reset();
  Preferences::Close();
  Resources::UnloadAll();
  ResetStatics();
}

}  // namespace
