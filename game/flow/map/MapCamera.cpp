/*
 * Places the map's camera for the newest level when play starts, then scrolls it with vertical
 * drags. Level positions come from MapBuilder's last build, so the map has to be laid out before a
 * level is looked up. A glide ends by storing its level and raising OnEndAnimate, and the stored
 * level decides whether the next visit glides again.
 */
#include "game/flow/map/MapCamera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/map/ContinueButton.h"
#include "game/flow/map/LevelBlockPoint.h"
#include "game/flow/map/MapBuilder.h"
#include "game/flow/ui/BlockInteractable.h"

void MapCamera::OnCreate() {
  if (engine::Application::isPlaying()) Initializing();
}

void MapCamera::PlaceAt(float z) {
  const float y = object().transform().position().y;
  object().transform().SetPosition({0.0f, y, z});
}

void MapCamera::Initializing() {
  const int id = ContinueButton::NewestLevel();
  if (id < 0) return;
  if (LevelBlockPoint::Blocked(id)) {
    // The newest level is behind a block, so the camera goes to the selected level instead; with
    // none selected yet (-1) it waits for the selection event.
    if (ContinueButton::SelectedLevel == -1) ContinueButton::OnSelectedLevel.Add(this, &MapCamera::OnSelectedLevel);
    else MoveCamera(ContinueButton::SelectedLevel);
  } else if (engine::Preferences::GetInt(kAnimatedLevelKey, 0) == id) {
    // The stored value defaults to 0, so with nothing stored level 0 is shown at once, without a
    // glide.
    PlaceAt(MapBuilder::OffsetOf(id) + offset);
  } else {
    // The glide starts one slot before the level (gate slots are not counted: it only sets
    // where the glide comes from).
    PlaceAt(static_cast<float>(id - 1) * MapBuilder::kSlotLength + offset);
    MoveCamera(id);
  }
}

void MapCamera::OnSelectedLevel(int level) {
  // Only the first selection moves the camera; later ones find no subscription.
  ContinueButton::OnSelectedLevel.Remove(this, &MapCamera::OnSelectedLevel);
  MoveCamera(level);
}

void MapCamera::MoveCamera(int levelId) {
  const engine::Vec3 to{0.0f, object().transform().position().y, MapBuilder::OffsetOf(levelId) + offset};
  // An earlier glide must stop first, or two tweens would drive the same position.
  _move.Kill();
  _move = engine::Tween::Move(object(), to, animTime).SetEase(easeAnim).OnComplete([levelId] {
    engine::Preferences::SetInt(kAnimatedLevelKey, levelId);
    OnEndAnimate.Raise();
  });
}

void MapCamera::OnFrame() {
  const float y = engine::Input::pointerPosition().y;
  if (BlockInteractable::Blocked()) {
    // Kept fresh so a drag held through the end of a block does not jump.
    _screenPos = y;
    return;
  }
  if (engine::Input::GetPointerDown()) {
    // A press only records its height, so the first held frame measures from there and not from an
    // older drag.
    _screenPos = y;
    return;
  }
  if (!engine::Input::GetPointer()) return;
  engine::Vec3 p = object().transform().position();
  // At the default speed of -0.05, dragging up 100 pixels moves the camera by -5.
  p.z += (y - _screenPos) * speed;
  _screenPos = y;
  p.x = 0.0f;
  if (p.z < kNearEnd) p.z = kNearEnd;
  else p.z = std::min(p.z, offset + static_cast<float>(MapBuilder::Length) * MapBuilder::kSlotLength - levelOffsetEnd);
  object().transform().SetPosition(p);
}

void MapCamera::OnTeardown() { ContinueButton::OnSelectedLevel.Remove(this, &MapCamera::OnSelectedLevel); }

void MapCamera::Register() {
  engine::Kind<MapCamera>("MapCamera")
      .Field("speed", &MapCamera::speed)
      .Field("offset", &MapCamera::offset)
      .Field("animTime", &MapCamera::animTime)
      .Field("easeAnim", &MapCamera::easeAnim)
      .Field("levelOffsetEnd", &MapCamera::levelOffsetEnd);
}
