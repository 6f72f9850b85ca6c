#pragma once
// A player who plays on whatever screen the game shows, one move at a time: the level-end
// screen's continue, the map's continue, a new part's window, the build screen (a frame ahead
// of the preset boxes and a propeller behind them, two propellers of a kind merged first), the
// launch and the drive held; a level lost is skipped from the map with the debug tools; out of
// fuel, the fuel bonus.
#include <string>

#include "../GameSceneFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/EnergyController.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/construction/MergeCell.h"
#include "game/vehicle/construction/MergeGrid.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

class AutoPlayer : public GameSceneFixture {
 protected:
  /// Counts the levels lost from now on (listened to once per start).
  void CountLosses() {
    losses_ = 0;
    GameManager::OnLevelLose.Add([this] { ++losses_; });
  }
  /// One move of a player who plays every level as far as a frame ahead and a propeller behind
  /// the preset boxes take it, and skips a level that was lost.
  void PlayOnce() {
    // Out of fuel: the player takes the energy bonus (a rewarded advertisement's worth) and goes on.
    if (Shown("OutOfEnergy/Window")) {
      EnergyController::AddEnergy(EnergyController::Settings().DefaultEnergyCount);
      return Click("OutOfEnergy/Window/Panel/Close");
    }
    if (Shown("LevelEndScreen/Canvas/Window/Panel/Continue")) return Click("LevelEndScreen/Canvas/Window/Panel/Continue");
    if (Shown("LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks"))
      return Click("LevelEndScreen/Canvas/Window/Panel/MoneyStuff/NoThanks");
    if (Shown("LevelEndScreen/Canvas/Window")) return Step();  // the stars and coins still coming
    if (Shown("Map") && !Shown("Game")) {
      bought_ = 0;
      if (losses_ > 0 && Shown("Map/MapCanvas/Debug/SkipLevel")) {
        losses_ = 0;
        return Click("Map/MapCanvas/Debug/SkipLevel");
      }
      // The map's continue plays the newest level.
      return Shown("Map/MapCanvas/Continue") ? Click("Map/MapCanvas/Continue") : Step();
    }
    // A new part is announced in a window the player closes.
    if (Shown("Game/HUD/NewPart/NewPartWindow")) return Click("Game/HUD/NewPart/NewPartWindow/Continue");
    if (!Manager() || !Shown("Game")) return Step();
    if (GameManager::GameStarted) {
      pointer->Press({640, 420}).Hold(30).Release();
      return;
    }
    if (losses_ > 0 && Shown("Game/HUD/Home")) return Click("Game/HUD/Home");
    // Two propellers of a kind merge into a stronger one; a frame and a propeller go on the grid.
    for (const char* kind : {"Frame", "Propeller"}) {
      const engine::Vec2i cell = kind[0] == 'F' ? engine::Vec2i{1, 0} : engine::Vec2i{-2, 0};
      if (Grid::Parts().count(cell)) continue;
      const int from = MergeCellWith(kind);
      if (from < 0) continue;
      const int second = MergeCellWith(Short(MergeGrid::Cells()[static_cast<size_t>(from)]->Part()), from);
      if (kind[0] == 'P' && second >= 0) return Drag(AtMerge(from), AtMerge(second));
      return Drag(AtMerge(from), AtWorld(Grid::Instance()->transform().TransformPoint(Grid::CellToWorld(cell))));
    }
    // No propeller to hand and none behind the boxes: a player who plays every level buys one
    // (the second level teaches it); one who only wants to get on skips the level instead.
    if (buyWhenEmpty && !Grid::Parts().count({-2, 0}) && MergeCellWith("Propeller") < 0 &&
        Interactable("Game/HUD/Shop/ShopPropeller/Buy") && bought_++ < 3)
      return Click("Game/HUD/Shop/ShopPropeller/Buy");
    // Built as far as the parts go: launch, or (nothing of the player's on the grid) give up.
    if (Interactable("Game/HUD/Launch")) return Click("Game/HUD/Launch");
    ++losses_;
    Step();
  }

  bool buyWhenEmpty = false;
  int losses_ = 0;
  int bought_ = 0;  // purchases since the map was last up
};
