/*
 * Evaluates a star gate, shows it open or closed and stores the outcome, which `Blocked` reads
 * back for other classes. The result rests on the stars the level points have added to
 * `LevelPoint::StarCount` by the time `Initialize` runs.
 */
#include "game/flow/map/LevelBlockPoint.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/flow/map/LevelPoint.h"

std::string LevelBlockPoint::BlockKey(int level) { return engine::Format(kBlockKeyFormat, level); }

// A key that was never written reads as 0, so a gate not yet evaluated does not block.
bool LevelBlockPoint::Blocked(int level) { return engine::Preferences::GetInt(BlockKey(level), 0) == 1; }

void LevelBlockPoint::Initialize(int needStar, int previousLevelId) {
  bool open = false;
  // With newest level 5, a gate closing level 5 and needing 12 stars stores 1 at 11 stars and 0 at
  // 12.
  if (engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0) < previousLevelId) {
    open = false;  // beyond the newest open level: shown closed, nothing stored
  } else if (LevelPoint::StarCount < needStar) {
    engine::Preferences::SetInt(BlockKey(previousLevelId), 1);
  } else {
    open = true;
    engine::Preferences::SetInt(BlockKey(previousLevelId), 0);
  }
  if (engine::Object* o = active.get()) o->SetActive(open);
  if (engine::Object* o = disable.get()) o->SetActive(!open);
  if (engine::TextLabel* t = text.get()) t->SetText(engine::Format(format, LevelPoint::StarCount, needStar));
}

void LevelBlockPoint::Register() {
  engine::Kind<LevelBlockPoint>("LevelBlockPoint")
      .Field("text", &LevelBlockPoint::text)
      .Field("format", &LevelBlockPoint::format)
      .Field("active", &LevelBlockPoint::active)
      .Field("disable", &LevelBlockPoint::disable);
}
