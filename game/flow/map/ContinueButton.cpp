/*
 * Decides which level the map's continue button starts. `Initialize`, run at creation in play mode
 * only, takes the newest open level, or an earlier one while a gate closes it, and keeps the
 * choice in `_levelId`, which `UI_Continue` hands to the game manager.
 */
#include "game/flow/map/ContinueButton.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/TutorialHand.h"

void ContinueButton::OnCreate() {
  if (engine::Application::isPlaying()) Initialize();
}

int ContinueButton::NewestLevel() {
  const GameManager* manager = GameManager::Instance.get();
  const int count = manager ? manager->LevelCount() : 0;
  if (count == 0) return -1;
  // Keeps the stored value within the levels there are: with 10 levels, a stored 12 gives 9.
  return std::clamp(engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0), 0, count - 1);
}

void ContinueButton::Initialize() {
  int a = std::max(0, NewestLevel());
  if (LevelBlockPoint::Blocked(a)) {
    // Only levels with fewer than 3 stars can be picked, and a tie keeps the earliest: stars 3, 1,
    // 2, 1 pick index 1. If every earlier level has 3, the choice stays 0.
    int best = 3, choice = 0;
    for (int i = 0; i < a; ++i) {
      const int s = engine::Preferences::GetInt(GameManager::LevelFinishKey(i), 0);
      if (s < best) {
        choice = i;
        best = s;
      }
    }
    // `SelectedLevel` is assigned after the raise, so a listener must take the choice from its
    // argument.
    OnSelectedLevel.Raise(choice);
    SelectedLevel = choice;
    a = choice;
  }
  if (engine::Text* t = levelText.get()) t->SetText(engine::Format(format, a + 1));
  _levelId = a;
}

void ContinueButton::UI_Continue() {
  if (BlockInteractable::Blocked()) {
    if (_levelId != 1) return;
    // Only the tutorial's block, held by the second level's point, is ours to lift.
    if (LevelPoint* holder = LevelPoint::BlockHolder()) holder->ReleaseBlock();
  }
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Hide();
  if (GameManager* manager = GameManager::Instance.get()) manager->LevelStart(_levelId);
}

void ContinueButton::Register() {
  engine::Kind<ContinueButton>("ContinueButton")
      .Field("levelText", &ContinueButton::levelText)
      .Field("format", &ContinueButton::format)
      .Operation("UI_Continue", &ContinueButton::UI_Continue);
}
