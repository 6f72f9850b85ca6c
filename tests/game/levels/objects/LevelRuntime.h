#pragma once
// A headless runtime as a level runs in: physics, the scene loader (the project's layers), an
// in-memory store, the frame scheduler and the level objects' start-up hooks, with every static
// the level objects touch back at its start when it begins and ends. Tests and benchmarks.
#include <memory>

#include "engine/core/HeadlessRunner.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/foundation/TimerExtension.h"
#include "game/levels/objects/BallTarget.h"
#include "game/levels/objects/DieLineSpawner.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/levels/objects/LevelObjectsKinds.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/parts/Car.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartKinds.h"
#include "game/vehicle/parts/PlayerPart.h"

struct LevelRuntime {
  explicit LevelRuntime(float delta = 1.0f / 60.0f) {
    ResetStatics();
    RegisterFlowKinds();
    RegisterPartKinds();
    engine::Ui::RegisterKinds();
    TimerExtension::RegisterStartupHook();
    RegisterLevelObjectsStartupHooks();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    options.modules.push_back(engine::SceneLoader::Module());
    options.modules.push_back(engine::PhysicsModule());
    runner = std::make_unique<engine::HeadlessRunner>(options);
    runner->SetDelta(delta);
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
  }
  ~LevelRuntime() {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    ResetStatics();
  }
  static void ResetStatics() {
    GameManager::ResetStatics();
    SplineProgress::ResetStatics();
    DieLineSpawner::ResetStatics();
    MoneyUI::ResetStatics();
    TimerExtension::Reset();
    Part::ResetStatics();
    Car::ResetStatics();
    BallTarget::Instance.Reset();
    PlayerPart::Instance.Reset();
    FinishTrigger::OnPlayerEndLevel.Clear();
  }

  std::unique_ptr<engine::HeadlessRunner> runner;
};
