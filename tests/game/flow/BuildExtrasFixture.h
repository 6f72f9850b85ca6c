#pragma once
// The build screen of the shipped game scene with what surrounds the construction: the part
// shop, the new-part popup, the loss offers, the tutorial steps and the settings screen.
#include <string>

#include "GameSceneFixture.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/vehicle/construction/BuyPart.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

class BuildExtras : public GameSceneFixture {
 protected:
  /// A player who completed `completed` levels (so the first-level wipe keeps the store), with
  /// `prepare` run on the store, in the build screen of level `level`.
  void OpenLevel(int level, int completed = 1, const std::function<void()>& prepare = {}) {
    GiveConsent();
    engine::Preferences::SetInt("MaxLevel", completed);
    engine::Preferences::SetInt("CurrentLevel", level);
    for (int i = 0; i < completed; ++i) engine::Preferences::SetInt("LevelFinish" + std::to_string(i), 2);
    if (prepare) prepare();
    ASSERT_TRUE(LoadIntoGame());
    Step();
    if (!Shown("Game")) Manager()->LevelStart(level);
    Step(3);  // the level's start-up hook (hand-out, tutorial) and the first frames after it
    ASSERT_TRUE(Shown("Game"));
  }
  /// The first start of all: straight into level 1, the store wiped.
  void OpenFirstStart() {
    GiveConsent();
    ASSERT_TRUE(LoadIntoGame());
    Step(3);
    ASSERT_TRUE(Shown("Game"));
  }

  static BuyPart* Shop(const std::string& kind) {
    engine::Object* o = Find("Game/HUD/Shop/Shop" + kind);
    return o ? o->GetComponent<BuyPart>() : nullptr;
  }
  static std::string ShopPath(const std::string& kind) { return "Game/HUD/Shop/Shop" + kind; }
  static std::string CostText(const std::string& kind) {
    engine::Object* o = Find(ShopPath(kind) + "/Buy/Cost");
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  static const PartType* Type(const std::string& kind) {
    return engine::Resources::Load<PartType>("parts/types/" + kind);
  }
  static const engine::Object* Tpl(const std::string& kind, int level) {
    const PartType* type = Type(kind);
    return type ? type->PartLevels()[static_cast<size_t>(level)].get() : nullptr;
  }
  /// Fills every free merge cell with a frame.
  static void FillMergeZone() {
    while (MergeGrid::FreeCount() > 0) ASSERT_NE(MergeGrid::Instance()->SpawnPart(*Tpl("Frame", 0)), nullptr);
  }
  static void EmptyMergeZone() {
    for (const auto& cell : MergeGrid::Cells())
      if (Part* p = cell->Part()) engine::Object::DestroyImmediate(&p->object());
  }
  static int PartsInMergeZone(const std::string& kind) {
    int n = 0;
    for (const auto& cell : MergeGrid::Cells())
      if (cell->Part() && cell->Part()->Type() == Type(kind)) ++n;
    return n;
  }
  /// The screen point of merge cell `i`.
  static Vec2 AtMerge(int i) { return AtWorld(MergeGrid::Cells()[static_cast<size_t>(i)]->transform().position()); }
  /// The screen point of grid cell `c`.
  static Vec2 AtCell(engine::Vec2i c) { return AtWorld(Grid::Instance()->transform().TransformPoint(Grid::CellToWorld(c))); }
  /// A drag by the pointer from `from` to `to`, two frames at each end.
  void DragScreen(Vec2 from, Vec2 to) {
    pointer->Press(from).Hold(2);
    for (int i = 1; i <= 6; ++i) pointer->MoveTo(from + (to - from) * (static_cast<float>(i) / 6.0f)).Hold(1);
    pointer->Hold(2).Release();
    Step(2);
  }
};
