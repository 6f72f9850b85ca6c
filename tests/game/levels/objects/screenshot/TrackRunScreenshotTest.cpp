// The run camera on the test level, drawn by the real renderer under Xvfb: a preset vehicle is
// launched at the start of the track, the balloon tows it along, and the camera that framed the
// whole track follows it from the side with coins and obstacles around it in view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "game/GameKinds.h"
#include "game/flow/MoneyReward.h"
#include "game/levels/Level.h"
#include "game/levels/objects/CameraController.h"
#include "game/levels/objects/Coin.h"
#include "game/levels/objects/DestroyChecker.h"
#include "game/levels/objects/Hummer.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/BoxPartType.h"
#include "game/vehicle/parts/PartSettingsManager.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/levels/objects/LevelRuntime.h"

using namespace engine;

namespace {

float Distance(Vec4 a, Vec4 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

void ResetStatics() {
  LevelRuntime::ResetStatics();
  MoneyReward::UseChit = false;
  Grid::ResetStatics();
  PartSettingsManager::PartSettings.clear();
  Input::Reset();
}

Object* TemplateRoot(const std::string& path) {
  auto* t = Resources::Load<engine::Template>(path);
  EXPECT_NE(t, nullptr) << path;
  return t ? t->root() : nullptr;
}
const Object& Template(const std::string& path) { return *TemplateRoot(path); }

TEST(TrackRunScreenshot, TheRunCameraFollowsTheTowedVehicleWithCoinsAndObstaclesAhead) {
  ResetStatics();
  RegisterGameKinds();
  TimerExtension::RegisterStartupHook();
  RegisterLevelObjectsStartupHooks();
  RuntimeOptions options;
  options.assetsPath = GAME_ASSETS_DIR;
  options.modules.push_back(SceneLoader::Module());
  options.modules.push_back(RenderModule(engine::testing::WindowOptions()));
  options.modules.push_back(PhysicsModule());
  options.modules.push_back(Input::Module());
  AudioOptions silent;
  silent.device = AudioOptions::Device::None;
  options.modules.push_back(AudioModule(silent));
  auto runner = std::make_unique<HeadlessRunner>(options);
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  ASSERT_NE(SceneLoader::LoadScenePathNow("scenes/TestLevel"), nullptr);
  Object* levelObject = Object::Find("Level");
  ASSERT_NE(levelObject, nullptr);
  GameManager::CurrentLevelID = 0;
  GameManager::CurrentLevel = levelObject->GetComponent<Level>();

  // The build screen's vehicle root, with a 3 × 2 preset
  // construction: the driver in the top row between two boxes, three boxes below.
  Object::Instantiate(Template("prefabs/PartSettingsManager"));
  Object* carObject = Object::Create("Car");
  carObject->AddComponent<Car>();
  auto* grid = Object::Create("Grid", carObject)->AddComponent<Grid>();
  grid->cellSize = 1.1f;
  grid->mainPart = TemplateRoot("prefabs/parts/PresetBox");
  const BoxPartType* wood = Resources::Load<BoxPartType>("parts/boxes/WoodBox");
  const BoxPartType* metal = Resources::Load<BoxPartType>("parts/boxes/MetalBox");
  int id = 0;
  auto place = [&](const char* path, Vec2i cell, const BoxPartType* type, bool star) {
    Part* p = Grid::PlacePartToCell(cell, Template(path), false);
    EXPECT_NE(p, nullptr) << path;
    if (auto* composite = dynamic_cast<ICompositePart*>(p)) composite->Initialize(id++, type, nullptr, star);
    return p;
  };
  Part* driver = place("prefabs/parts/PresetDriver", {0, 0}, wood, false);
  place("prefabs/parts/PresetBox", {-1, 0}, metal, true);
  place("prefabs/parts/PresetBox", {1, 0}, metal, true);
  for (int x : {-1, 0, 1}) place("prefabs/parts/PresetBox", {x, -1}, wood, false);
  ASSERT_NE(driver, nullptr);
  Object::Instantiate(Template("prefabs/level/BalloonTarget"), &driver->object());
  // The run under the unbreakable-run reward, so the towed vehicle stays whole for the picture.
  MoneyReward::UseChit = true;
  // The grid places at its own cells; the build screen stands over the start of the track, in the
  // plane of play.
  carObject->transform().SetPosition({3, 3, 0});
  runner->Step(3);

  GameManager::OnGameStart.Raise();
  GameManager::OnGameStartNotClear.Raise();
  GameManager::GameStarted = true;
  GameManager::OnLateGameStart.Raise();
  runner->Step(84);  // 1.4 s of towing: coins and the first crates in the side view

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  auto* rig = cam->object().GetComponent<CameraRig>();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(Car::Follow(), nullptr);
  EXPECT_EQ(rig->follow.get(), &Car::Follow()->object());
  EXPECT_EQ(cam->fieldOfView, CameraController::kFieldOfView);
  TexturePtr image = Graphics::ReadScreen();
  ASSERT_TRUE(image);
  image->SavePng(TEST_OUTPUT_DIR "/track_run.png");

  const Vec2 size(static_cast<float>(image->width()), static_cast<float>(image->height()));
  auto inView = [&](Vec3 world) {
    Vec3 p = cam->WorldToScreenPoint(world);
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
  };
  auto at = [&](Vec3 world) {
    Vec3 p = cam->WorldToScreenPoint(world);
    return image->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The vehicle is drawn where the camera follows it, in the middle of the picture.
  Vec3 follow = Car::Follow()->position();
  ASSERT_TRUE(inView(follow));
  Vec3 onScreen = cam->WorldToScreenPoint(follow);
  EXPECT_NEAR(onScreen.x, size.x / 2, size.x * 0.15f);
  EXPECT_NEAR(onScreen.y, size.y / 2, size.y * 0.25f);
  for (const auto& [cell, part] : Grid::Parts()) EXPECT_FALSE(part && part->Broken()) << "whole under the reward";
  EXPECT_GT(Distance(at(driver->transform().position()), cam->backgroundColor), 0.1f);
  EXPECT_GT(driver->transform().position().x, 6) << "towed away from the start";
  // Coins and obstacles around it are in the picture.
  int coins = 0, obstacles = 0;
  for (Coin* c : levelObject->GetComponentsInChildren<Coin>()) coins += inView(c->transform().position());
  for (DestroyChecker* d : levelObject->GetComponentsInChildren<DestroyChecker>()) obstacles += inView(d->transform().position());
  for (Hummer* h : levelObject->GetComponentsInChildren<Hummer>()) obstacles += inView(h->transform().position());
  EXPECT_GE(coins, 3);
  EXPECT_GE(obstacles, 2);

  runner.reset();
  Preferences::Close();
  Resources::UnloadAll();
  ResetStatics();
}

}  // namespace
