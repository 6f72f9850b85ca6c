/*
 * Reacts to merges by comparing the new level with the highest one stored for that part type, and
 * opens a window when it is higher. Show sets the drag block and builds a stripped model from the
 * level's template; UI_Continue closes the window and lifts the block. The _showing flag records
 * that this popup holds the block, so that teardown can release it.
 */
#include "game/vehicle/construction/NewPartUI.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/vehicle/parts/Part.h"
#include "game/vehicle/parts/PartType.h"

namespace {

bool IsLooks(const engine::Component& c) {
  return dynamic_cast<const engine::MeshFilter*>(&c) || dynamic_cast<const engine::MeshRenderer*>(&c) ||
         dynamic_cast<const engine::SkinnedMeshRenderer*>(&c) || dynamic_cast<const engine::TextLabel*>(&c);
}

// Everything but the looks goes, in the whole tree, before any of it was set up.
void StripToLooks(engine::Object& o) {
  // Collected first and destroyed afterwards, because destroying a component while walking the
  // list it belongs to would disturb the loop.
  std::vector<engine::Component*> drop;
  for (const auto& c : o.components())
    if (!IsLooks(*c)) drop.push_back(c.get());
  for (engine::Component* c : drop) engine::Object::DestroyImmediate(c);
  for (size_t i = 0; i < o.childCount(); ++i) StripToLooks(*o.child(i));
}

}  // namespace

std::string NewPartUI::LastLevelKey(const PartType& type) { return kLastLevelKeyPrefix + type.path(); }

void NewPartUI::OnCreate() { Part::OnMerge.Add(this, &NewPartUI::Check); }

void NewPartUI::OnTeardown() {
  Part::OnMerge.Remove(this, &NewPartUI::Check);
  // A popup torn down while shown (a reload) must not leave every part blocked.
  if (_showing) Part::SetBlock(false);
  _showing = false;
}

void NewPartUI::Check(const PartType* partType, int level) {
  if (!partType) return;
  const std::string key = LastLevelKey(*partType);
  // A type with no stored value counts as level 0, so level 0 never opens the popup. With 2
  // stored, another merge to 2 ends here, while a merge to 3 goes on and stores 3.
  if (engine::Preferences::GetInt(key, 0) >= level) return;
  const auto& levels = partType->PartLevels();
  if (level < 0 || level >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(level)]) {
    engine::Log::Error("NewPartUI: part type '" + partType->path() + "' has no template for level " +
                       std::to_string(level) + "; no popup");
  } else {
    Show(*levels[static_cast<size_t>(level)]);
  }
  // Stored even when the template was missing, so the same level does not log the error again at
  // the next merge.
  engine::Preferences::SetInt(key, level);
}

void NewPartUI::Show(const engine::Object& tpl) {
  if (window) window->SetActive(true);
  if (particles) particles->Play();
  Part::SetBlock(true);
  _showing = true;
  if (_lastObj) engine::Object::Destroy(_lastObj.get());
  _lastObj.Reset();
  // The window is already open and the block set at this point, so the player still has to
  // continue even though no model appears.
  if (!spawnPoint) {
    engine::Log::Error("NewPartUI on '" + object().name() + "': no spawn point; the window shows no model");
    return;
  }
  // Copied under a switched-off holder so nothing in the copy is set up before it is stripped.
  engine::Object* holder = engine::Object::Create("ModelHolder", spawnPoint.get());
  holder->SetActive(false);
  engine::Object* model = engine::Object::Instantiate(tpl, holder);
  StripToLooks(*model);
  // Moved out before the holder is destroyed, since the holder would take its children with it.
  model->SetParent(spawnPoint.get(), false);
  engine::Object::DestroyImmediate(holder);
  model->transform().SetLocalPosition(engine::Vec3(0));
  model->transform().SetLocalScale(engine::Vec3(scale));
  _lastObj = model;
}

void NewPartUI::UI_Continue() {
  // The model is left in place here; the next Show removes it through _lastObj.
  if (window) window->SetActive(false);
  Part::SetBlock(false);
  _showing = false;
}

void NewPartUI::Register() {
  engine::Kind<NewPartUI>("NewPartUI")
      .Field("window", &NewPartUI::window)
      .Field("spawnPoint", &NewPartUI::spawnPoint)
      .Field("particles", &NewPartUI::particles)
      .Field("scale", &NewPartUI::scale)
      .Operation("UI_Continue", &NewPartUI::UI_Continue);
}
