/*
 * Places a copy of the gift template when the map reaches a gift level, then lets the copy's Gift
 * decide its own state. `offset` is read but not advanced, so later levels keep their places.
 */
#include "game/flow/economy/GiftPlacer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/economy/Gift.h"
#include "game/flow/economy/GiftSettingsWrapper.h"

void GiftPlacer::Enter(int levelId, float& offset, int&, engine::Object* parent) {
  // Gifts follow the player's stored progress: they are placed in play only, so a scene opened
  // for editing saves back without them.
  if (!engine::Application::isPlaying()) return;
  const GiftSettings& settings = GiftSettingsWrapper::Settings();
  if (!settings.IsGiftLevel(levelId)) return;
  const engine::Object* original = settings.GiftTemplate.get();
  if (!original) {
    engine::Log::Warning("GiftPlacer: \"GiftSettings\" has no GiftTemplate; no gift at level " + std::to_string(levelId));
    return;
  }
  const DataExtension::TransformData& t = settings.Transform;
  // IsGiftLevel has already ruled out zero and negative levels, so the remainder is 0 or 1. With a
  // position x of 3, level 5 gets 3 and level 10 gets -3.
  const float x = levelId % 2 == 1 ? t.Position.x : -t.Position.x;
  engine::Object* copy =
      engine::Object::Instantiate(*original, {x, t.Position.y, t.Position.z + offset}, t.Rotation(), parent);
  copy->transform().SetLocalScale(t.Scale);
  if (Gift* gift = copy->GetComponent<Gift>()) {
    // Comes after the copy is placed and scaled, as Initialize may hide it or start its opening.
    gift->Initialize(levelId);
  } else {
    engine::Log::Warning("GiftPlacer: the gift template '" + original->name() + "' has no Gift; it stays closed");
  }
}

void GiftPlacer::Register() { engine::Kind<GiftPlacer>("GiftPlacer"); }
