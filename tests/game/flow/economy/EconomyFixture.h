#pragma once
// A headless runtime for the economy: the publisher SDK with its scripted mediation stand-in (a
// rewarded advertisement loaded, one second long), the game's reward services, an in-memory
// preference store that a later "run" would see, the frame scheduler, and helpers that place the
// shipped templates under an interface canvas and load a fresh scene the way activation does
// (the old scene torn down before the new one is set up).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/FlowKinds.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettingsWrapper.h"
#include "game/flow/economy/EconomyKinds.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/EnergySettingsWrapper.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/levels/Level.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"
#include "game/services/ServicesKinds.h"
#include "tests/game/services/publisher/PublisherFixture.h"

class EconomyFixture : public PublisherFixture {
 protected:
  /// `render`: the null renderer unless a screenshot test asks for a window.
  explicit EconomyFixture(engine::RenderOptions render = {})
      : PublisherFixture(GAME_ASSETS_DIR, {engine::Input::Module(), engine::SceneLoader::Module(),
                                           engine::RenderModule(render), engine::Ui::Module()}) {
    RegisterFlowKinds();
    RegisterEconomyKinds();
    RegisterServicesKinds();
    ResetEconomy();
  }
  ~EconomyFixture() override {
    runner.reset();
    ResetEconomy();
  }

  static void ResetEconomy() {
    MoneyUI::ResetStatics();
    EndLevelUI::ResetStatics();
    EnergyController::ResetStatics();
    TicketInApp::ResetStatics();
    QorKestrovaHelper::ResetStatics();
    RewardController::ResetStatics();
    GameManager::ResetStatics();
  }

  /// The game's settings record with energy switched on or off (before its first use).
  static void UseEnergy(bool on) {
    auto record = std::make_unique<GameSettingsWrapper>();
    record->gameSettings.useEnergy = on;
    engine::Resources::Add(GameSettingsWrapper::kPath, std::move(record));
  }

  /// The energy record (before its first use).
  static void UseEnergySettings(int maxEnergy, int defaultCount, int recoveryTime, int showAddButtonBefore = 1,
                                int perLevel = 2) {
    auto record = std::make_unique<EnergySettingsWrapper>();
    record->settings = {maxEnergy, defaultCount, recoveryTime, showAddButtonBefore, perLevel};
    engine::Resources::Add(EnergySettingsWrapper::kPath, std::move(record));
  }

  /// The SDK started with a rewarded advertisement loaded (one second long), `tickets` tickets
  /// loaded, and the reward services in the scene.
  void StartRewards(int tickets = 0) {
    if (tickets) engine::Preferences::SetInt(TicketInApp::PrefsKey, tickets);
    TicketInApp::Init();
    StartWithAdvertising();
    AddRewardServices();
    Step();
  }

  static engine::Object* AddRewardServices() {
    auto* tpl = engine::Resources::Load<engine::Template>("prefabs/services/RewardServices");
    EXPECT_NE(tpl, nullptr);
    return tpl ? engine::Object::Instantiate(*tpl->root()) : nullptr;
  }

  /// A screen-space canvas of the game's reference size.
  static engine::Object* MakeCanvas(const char* name = "Hud") {
    engine::Object* o = engine::Object::Create(name);
    o->AddComponent<engine::RectTransform>();
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->referenceResolution = engine::Vec2(1080, 1920);
    canvas->matchWidthOrHeight = 1;
    return o;
  }

  /// A copy of the shipped template `path` (under `parent` when given).
  static engine::Object* Place(const std::string& path, engine::Object* parent = nullptr) {
    auto* tpl = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(tpl, nullptr) << path;
    if (!tpl) return nullptr;
    return parent ? engine::Object::Instantiate(*tpl->root(), parent) : engine::Object::Instantiate(*tpl->root());
  }

  /// A new load of the scene: the current one is torn down, then `build` sets the new one up.
  static engine::Scene* LoadNewScene(const std::function<void()>& build) {
    engine::Scene* old = engine::SceneManager::ActiveScene();
    engine::Scene* next = engine::SceneManager::CreateScene("Game");
    engine::SceneManager::SetActiveScene(next);
    engine::SceneManager::UnloadScene(old);
    if (build) build();
    return next;
  }

  /// The level just finished, as the flow manager leaves it for the level-end screen: its index
  /// and object in the game state, its object asked to go at the end of this frame.
  Level* FinishedLevel(int id, int money) {
    Level* level = engine::Object::Create("Level" + std::to_string(id))->AddComponent<Level>();
    level->Money = money;
    GameManager::CurrentLevelID = id;
    GameManager::CurrentLevel = level;
    return level;
  }

  /// The flow manager's designer switch, read by the level-end screen through `Instance`.
  void UseMap(bool useMap) {
    engine::Object* o = engine::Object::Create("GameManager");
    o->SetActive(false);  // only its designer field is read here; the manager itself never runs
    GameManager* manager = o->AddComponent<GameManager>();
    manager->UseMap = useMap;
    GameManager::Instance = manager;
  }

  /// What the store holds after this frame's commit (what a later run would load).
  std::optional<engine::PreferenceValue> Committed(const std::string& key) {
    engine::Preferences::Flush();
    auto it = prefsData->find(key);
    return it == prefsData->end() ? std::nullopt : std::optional<engine::PreferenceValue>(it->second);
  }
  int CommittedInt(const std::string& key, int fallback = -999) {
    auto v = Committed(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
  }

  void StepSeconds(float seconds) { runner->StepSeconds(seconds); }

  /// The process ends and a new one starts on what the store committed: scenes and statics go.
  void NewProcess() {
    engine::Preferences::Flush();
    Restart();
    ResetEconomy();
    engine::Preferences::Close();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>(prefsData));
  }
};
