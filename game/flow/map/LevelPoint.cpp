/*
 * Runs one level's point on the map: its stars, its open or closed look, its unlocking and its
 * press. Switching on adds its best stars to the shared `StarCount` and, in play mode, puts
 * `SetUpState` off to the next frame. That settles the look at once or leaves the point closed
 * until `MapCamera::OnEndAnimate` calls `Unlock`. `_blockHolder` names the point that holds the
 * tutorial's input block, so the continue button can lift it too.
 */
#include "game/flow/map/LevelPoint.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/MapCamera.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/flow/ui/TutorialHand.h"
#include "game/foundation/TimerExtension.h"

namespace {
// A stored count far beyond any level's stars is malformed and counts none (summed over the map,
// a hostile value would overflow the total).
constexpr int kMaxStoredStars = 1000;
// A missing key gives 0; 1000 is still accepted, while -1 and 1001 are logged and counted as 0.
int BestStars(int level) {
  const std::string key = GameManager::LevelFinishKey(level);
  const int stars = engine::Preferences::GetInt(key, 0);
  if (stars >= 0 && stars <= kMaxStoredStars) return stars;
  engine::Log::Warning("LevelPoint: stored \"" + key + "\" " + std::to_string(stars) + " is not a star count; counted as 0");
  return 0;
}
}  // namespace

void LevelPoint::ChangeLevelID(int newId) {
  levelId = newId;
  RefreshLabel();
}

void LevelPoint::RefreshLabel() {
  if (auto* t = object().GetComponentInChildren<engine::TextLabel>(true)) t->SetText(std::to_string(levelId + 1));
}

void LevelPoint::OnEnable() {
  StarCount += BestStars(levelId);
  // Waiting a frame lets the set-up see a parent mirrored, or a gate's state stored, later in this
  // frame.
  if (engine::Application::isPlaying()) TimerExtension::NextFrame(TimerExtension::Action(this, &LevelPoint::SetUpState));
}

void LevelPoint::OnDisable() { ListenToCamera(false); }

void LevelPoint::OnTeardown() {
  ListenToCamera(false);
  StarCount = 0;
}

void LevelPoint::ListenToCamera(bool listen) {
  // Acts only on a real change, so repeated calls neither add the listener twice nor remove it
  // twice.
  if (listen == _listening) return;
  _listening = listen;
  if (listen) MapCamera::OnEndAnimate.Add(this, &LevelPoint::Unlock);
  else MapCamera::OnEndAnimate.Remove(this, &LevelPoint::Unlock);
}

void LevelPoint::SetUpState() {
  // Under a parent mirrored along x, the point negates its own x scale as well, so the two cancel
  // out and its number is not reversed.
  if (engine::Object* parent = object().parent(); parent && parent->transform().localScale().x < 0.0f) {
    engine::Vec3 s = object().transform().localScale();
    object().transform().SetLocalScale({-s.x, s.y, s.z});
  }
  // The gate is tested first, so a closed gate also holds back a point that is due to be unlocked.
  if (LevelBlockPoint::Blocked(levelId)) {
    SetOpen(false);
  } else if (levelId == engine::Preferences::GetInt(MapCamera::kAnimatedLevelKey, 0) + 1) {
    // With 3 stored as the animated level, point 4 comes here and stays closed until the camera
    // has finished.
    SetOpen(false);
    // Only a point that is up waits for the camera: one switched off since would be called
    // after it is gone.
    if (isActiveAndEnabled()) ListenToCamera(true);
  } else {
    // The level before level 0 never has stars: level 0 opens only once it has some.
    SetOpen(BestStars(levelId) != 0 || BestStars(levelId - 1) > 0);
  }
}

void LevelPoint::SetOpen(bool open) {
  if (!activeVisual) return;
  _active = open;
  // With 2 best stars the objects at indexes 0 and 1 are shown; a closed point shows none.
  const int shown = open ? BestStars(levelId) : 0;
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Object* s = stars[i].get()) s->SetActive(static_cast<int>(i) < shown);
  if (engine::Object* o = activeVisual.get()) o->SetActive(open);
  if (engine::Object* o = noActiveVisual.get()) o->SetActive(!open);
}

void LevelPoint::Unlock() {
  // Stops listening first, so a later camera move does not unlock the point again.
  ListenToCamera(false);
  SetOpen(true);
  // `SetOpen` changed nothing without an open visual, so no particle, event or tutorial follows.
  if (!activeVisual) return;
  if (engine::ParticleSystem* p = unlockParticle.get()) p->Play();
  OnUnlock.Raise();
  // The stored flag makes the tutorial run once, across restarts too.
  if (levelId == 1 && engine::Preferences::GetInt(kTutorTwoLevelMapKey, 0) == 0) {
    engine::Preferences::SetInt(kTutorTwoLevelMapKey, 1);
    if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Show(engine::Ref<engine::Object>(&object()), true);
    // Held by this point, so a reload never leaves the map locked.
    BlockInteractable::AddBlock(*this);
    _blocked = true;
    _blockHolder = this;
  }
}

void LevelPoint::ReleaseBlock() {
  if (!_blocked) return;
  BlockInteractable::RemoveBlock(*this);
  _blocked = false;
  // Another point may have become the holder since, and its entry must stay.
  if (_blockHolder.get() == this) _blockHolder.Reset();
}

void LevelPoint::OnPointerDown() { Press(engine::Input::pointerPosition().y); }

void LevelPoint::Press(float screenY) {
  if (levelId == 0 || !_active) return;
  // The point that holds the block can still be pressed while the others are shut out.
  if (BlockInteractable::Blocked() && !_blocked) return;
  // If the share were 0.25, a screen 2000 high would ignore presses with y below 500.
  if (screenY < kBottomScreenShare * static_cast<float>(engine::Graphics::screenHeight())) return;
  // Lifts the block before the level starts; does nothing when this point holds none.
  ReleaseBlock();
  if (GameManager* manager = GameManager::Instance.get()) manager->LevelStart(levelId);
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Hide();
}

void LevelPoint::Register() {
  engine::Kind<LevelPoint>("LevelPoint")
      .Field("levelId", &LevelPoint::levelId)
      .Field("activeVisual", &LevelPoint::activeVisual)
      .Field("noActiveVisual", &LevelPoint::noActiveVisual)
      .Field("stars", &LevelPoint::stars)
      .Field("unlockParticle", &LevelPoint::unlockParticle);
}

void LevelPoint::ResetStatics() {
  StarCount = 0;
  OnUnlock.Clear();
  _blockHolder.Reset();
}
