/*
 * Marks on the track how far an earlier lost run got, and celebrates when a new run reaches that
 * point. GameLoaded hooks the game start; each launch then subscribes the win and lose handlers,
 * reads the level's stored progress and places a marker. Progress is watched until it reaches the
 * record, after which a delayed callback creates the canvas. The launched level and its id are
 * kept in statics, so that late callbacks can tell whether that level is still the current one.
 */
#include "game/levels/objects/DieLineSpawner.h"

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/foundation/EditorFeatures.h"
#include "game/foundation/TimerExtension.h"
#include "game/levels/Level.h"
#include "game/levels/objects/DieLineSettings.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"

using engine::Vec3;

namespace {

std::string RecordKey(int levelId) { return engine::Format(DieLineSpawner::kRecordKeyFormat, levelId); }

engine::Object* LevelObject() {
  Level* level = GameManager::CurrentLevel.get();
  return level ? &level->object() : nullptr;
}

}  // namespace

float DieLineSpawner::StoredRecord(int levelId) { return engine::Preferences::GetFloat(RecordKey(levelId), 0); }

void DieLineSpawner::GameLoaded() {
  GameManager::OnGameStartNotClear.Add(&DieLineSpawner::SpawnDieStone);
  GameManager::OnLevelLoadedNotClear.Add(&DieLineSpawner::ResetAnim);
}

void DieLineSpawner::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, 0, "DieLineSpawner", &GameLoaded);
}

void DieLineSpawner::SpawnDieStone() {
  GameManager::OnLevelLose.Add(&DieLineSpawner::LoseLevel);
  GameManager::OnLevelWin.Add(&DieLineSpawner::OnLevelWin);
  _launchLevel = GameManager::CurrentLevel;
  _launchLevelId = GameManager::CurrentLevelID;
  // Forgets the marker of an earlier launch, so that OnProgressChanged cannot act on it in this
  // run.
  _recordObject.Reset();

  LastProgress = StoredRecord(GameManager::CurrentLevelID);
  // Leaving before the progress subscription means that a level with no record, or one already
  // won, gets neither a marker nor a new-record canvas.
  if (LastProgress == 0 || LastProgress == kWonRecord) return;
  SplineProgress::OnProgressChanged.Add(&DieLineSpawner::OnProgressChanged);

  DieLineSettings& settings = DieLineSettings::Instance();
  engine::Object* parent = LevelObject();
  if (!parent) {
    engine::Log::Warning("DieLineSpawner: no current level object at launch; no record marker");
    return;
  }
  Vec3 dir;
  Vec3 p = SplineProgress::ProgressToPos(LastProgress, dir);
  Vec3 side = engine::math::AngleAxis(90, engine::math::kForward) * dir;
  // With the default offset of 5 and a dir of length 1, the ray starts 2 units behind the record
  // point and 5 to its side, then runs along dir.
  Vec3 origin = p - 2.0f * dir + side * settings.OffsetSpawnLine;
  auto hit = engine::Physics::Raycast(origin, dir, kRayLength, engine::Layers::GetMask({kRoadLayer}));
  if (hit) {
    engine::Object* tpl = settings.DieLineRoad.get();
    if (!tpl) {
      engine::Log::Warning("DieLineSettings: no DieLineRoad template; no record marker");
      return;
    }
    // The marker's forward axis is laid along the road's normal; the designer rotation on the
    // right then acts in the marker's own axes.
    engine::Quat rot = engine::math::LookRotation(hit->normal, engine::math::kRight) * settings.TransformDataRoad.Rotation();
    engine::Object* marker =
        engine::Object::Instantiate(*tpl, hit->point + settings.TransformDataRoad.Position, rot, parent);
    // Turned so that its right side faces world right, whichever way the road tilts.
    if (glm::dot(marker->transform().right(), engine::math::kRight) < 0)
      marker->transform().Rotate(hit->normal, 180, true);
    // Only a road marker is remembered. The fallback marker below is not, so passing the record
    // neither removes it nor shows a burst.
    _recordObject = marker;
    return;
  }
  if (engine::Object* tpl = settings.DieLine.get())
    engine::Object::Instantiate(*tpl, p + settings.TransformData.Position, settings.TransformData.Rotation(), parent);
  else engine::Log::Warning("DieLineSettings: no DieLine template; no record marker");
}

// A delayed canvas call that is still pending runs anyway, but finds the flag down and does
// nothing.
void DieLineSpawner::ResetAnim() { _waitShow = false; }

bool DieLineSpawner::LaunchedHere() {
  Level* launched = _launchLevel.get();
  // A launched level that is gone never matches, even when there is no current level either.
  return launched && launched == GameManager::CurrentLevel.get() && _launchLevelId == GameManager::CurrentLevelID;
}

void DieLineSpawner::LoseLevel() {
  // One copy per call: copies left by launches that ended in no loss run once each.
  GameManager::OnLevelLose.Remove(&DieLineSpawner::LoseLevel);
  if (!LaunchedHere()) return;
  ::Spline* spline = SplineProgress::Spline();
  float length = spline ? spline->Length : 0;
  // Progress is a fraction of the track length: with a length of 200, progress 0.1 and BorderDie
  // 30, the loss at 20 units is not recorded.
  if (length * SplineProgress::Progress < DieLineSettings::Instance().BorderDie) return;
  int level = GameManager::CurrentLevelID;
  // A worse run leaves the record alone; an equal one writes the same value again.
  if (StoredRecord(level) > SplineProgress::Progress) return;
  engine::Preferences::SetFloat(RecordKey(level), SplineProgress::Progress);
}

// Replaces any stored progress, so later launches of this level skip the marker. Repeated calls
// write the same value.
void DieLineSpawner::OnLevelWin() { engine::Preferences::SetFloat(RecordKey(GameManager::CurrentLevelID), kWonRecord); }

void DieLineSpawner::OnProgressChanged(float progress) {
  // Reaching the record exactly already counts as passing it.
  if (progress < LastProgress) return;
  // Removed at the first passing, so further progress in the run does not start the celebration
  // again.
  SplineProgress::OnProgressChanged.Remove(&DieLineSpawner::OnProgressChanged);
  DieLineSettings& settings = DieLineSettings::Instance();
  if (engine::Object* marker = _recordObject.get()) {
    // Read before the marker is destroyed, because the burst is placed from it afterwards.
    Vec3 at = marker->transform().position();
    EditorFeatures::Destroy(marker);
    if (engine::Object* burst = settings.NewRecordParticle.get())
      engine::Object::Instantiate(*burst, at + Vec3(0, 5, 0), engine::math::Identity());
    _recordObject.Reset();
  }
  _waitShow = true;
  TimerExtension::Delay(settings.DelayShowText, &DieLineSpawner::ShowRecordCanvas);
}

void DieLineSpawner::ShowRecordCanvas() {
  if (!_waitShow) return;
  _waitShow = false;
  // The level may have been finished and removed, or the run stopped, within the delay: the
  // canvas belongs to a running level only.
  engine::Object* parent = LaunchedHere() ? LevelObject() : nullptr;
  if (!parent || !GameManager::GameStarted) return;
  if (engine::Object* canvas = DieLineSettings::Instance().NewRecordCanvas.get()) engine::Object::Instantiate(*canvas, parent);
}

// Returns the launch state to that of no launch, with -1 as the level id. Event subscriptions and
// stored records are not touched.
void DieLineSpawner::ResetStatics() {
  LastProgress = 0;
  _recordObject.Reset();
  _waitShow = false;
  _launchLevel.Reset();
  _launchLevelId = -1;
}
