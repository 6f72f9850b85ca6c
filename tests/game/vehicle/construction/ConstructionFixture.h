#pragma once
// A headless runtime with an in-memory preferences store and the construction's scene pieces:
// a grid with its save manager, a merge zone of N cells, and a current level with a blueprint.
// Part kinds are made in code with one template per merge level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/vehicle/construction/ConstructionKinds.h"
#include "game/vehicle/construction/DeMergeCell.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/construction/SaveManager.h"
#include "game/vehicle/parts/Blueprint.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/MainPartType.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"
#include "tests/game/vehicle/construction/TestPartKind.h"

class ConstructionFixture : public ::testing::Test {
 protected:
  ConstructionFixture() {
    ResetAll();
    RegisterConstructionKinds();
    engine::RuntimeOptions options;
    options.assetsPath = GAME_ASSETS_DIR;
    runner = std::make_unique<engine::HeadlessRunner>(options);
    store = std::make_shared<engine::MemoryPreferenceStore::Data>();
    engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>(store));
    engine::Preferences::DeleteAll();
  }
  ~ConstructionFixture() override {
    runner.reset();
    engine::Preferences::Close();
    engine::Resources::UnloadAll();
    ResetAll();
  }
  static void ResetAll() {
    GameManager::ResetStatics();
    Part::ResetStatics();
    Grid::ResetStatics();
    MergeGrid::ResetStatics();
    MergeCell::OnUpdateState.Clear();
    MergeCell::SetSelectedCell(nullptr);
    DeMergeCell::Active = false;
  }
  void Step(int frames = 1) { runner->Step(frames); }

  /// A kind "test/<name>" whose templates (levels 0 … levels-1) carry the part class T.
  template <class T>
  PartType* MakeKind(const std::string& name, int levels, int minPartCount = 0) {
    bool ok = false;
    PartType* kind = MakeTestPartKind<T>("test", name, levels, minPartCount, &ok);
    EXPECT_TRUE(ok);
    kinds.push_back(kind);
    return kind;
  }
  /// A template without a kind (a preset box, the driver).
  template <class T>
  engine::Object* MakePreset(const std::string& name) {
    auto root = engine::Object::CreateDetached(name);
    T* p = root->AddComponent<T>();
    p->canPlaceToMerge = false;
    p->connectionSides = DirectionFlags::Up | DirectionFlags::Right | DirectionFlags::Down | DirectionFlags::Left;
    engine::Object* raw = root.get();
    engine::Resources::Add("test/" + name, std::make_unique<engine::Template>(std::move(root)));
    return raw;
  }
  static engine::Object* Template(const PartType* kind, int level) {
    return kind->PartLevels()[static_cast<size_t>(level)].get();
  }

  /// The grid (with the catalogue of every kind made so far), a merge zone of `mergeCells`
  /// cells and level `levelId` with a `width` × `height` blueprint of `boxes` preset boxes.
  void BuildScene(int mergeCells, int width, int height, int boxes, int levelId = 4) {
    gridObject = engine::Object::Create("Grid");
    auto* save = gridObject->AddComponent<SaveManager>();
    for (PartType* k : kinds) save->partTypes.emplace_back(k);
    grid = gridObject->AddComponent<Grid>();
    grid->mainPart = boxTemplate ? boxTemplate : MakePreset<MainPart>("Box");
    blueprint = static_cast<Blueprint*>(
        engine::Resources::Add("test/Blueprint" + std::to_string(levelId), std::make_unique<Blueprint>()));
    blueprint->Width = width;
    blueprint->Height = height;
    auto* entry = static_cast<MainPartType*>(engine::Resources::Add("test/BoxEntry", std::make_unique<MainPartType>()));
    for (int i = 0; i < boxes; ++i) blueprint->Parts.emplace_back(entry);
    auto* levelObject = engine::Object::Create("Level");
    level = levelObject->AddComponent<Level>();
    level->Blueprint = blueprint;
    GameManager::CurrentLevelID = levelId;
    GameManager::CurrentLevel = level;
    if (mergeCells > 0) BuildMergeZone(mergeCells);
  }
  void BuildMergeZone(int cells) {
    zoneParent = engine::Object::Create("MergeZoneRoot");
    zoneParent->SetActive(false);
    auto* zone = engine::Object::Create("MergeZone", zoneParent);
    for (int i = 0; i < cells; ++i) engine::Object::Create("Cell" + std::to_string(i), zone)->AddComponent<MergeCell>();
    mergeGrid = zone->AddComponent<MergeGrid>();
    zoneParent->SetActive(true);
  }
  /// Stores a part of `kind` at `level` under a cell key, as an earlier run would have.
  static void StoreCell(const std::string& key, const PartType* kind, int level) {
    engine::Preferences::SetString(key, kind->path());
    engine::Preferences::SetInt("Level" + key, level);
  }
  static std::string Text(const std::string& key) { return engine::Preferences::GetString(key, "<missing>"); }
  static std::string Kind(const Part* p) { return p && p->Type() ? p->Type()->path() : "<none>"; }

  std::unique_ptr<engine::HeadlessRunner> runner;
  std::shared_ptr<engine::MemoryPreferenceStore::Data> store;
  std::vector<PartType*> kinds;
  engine::Object* boxTemplate = nullptr;
  engine::Object* gridObject = nullptr;
  engine::Object* zoneParent = nullptr;
  Grid* grid = nullptr;
  MergeGrid* mergeGrid = nullptr;
  Level* level = nullptr;
  Blueprint* blueprint = nullptr;
};
