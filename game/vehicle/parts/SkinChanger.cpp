/*
 * Applies skins to a model and keeps the choice in the preferences. Set-up and reward events both
 * end in SkinChange, which saves first and then swaps the mesh, so the store and the model change
 * together.
 */
#include "game/vehicle/parts/SkinChanger.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "game/vehicle/parts/Skin.h"
#include "game/flow/economy/SkinReward.h"

void SkinChanger::SaveSkin(const Skin* skin) {
  if (!skin) {
    // Going back to the default look leaves the unlock keys alone.
    engine::Preferences::SetString(SaveKey, "");
    return;
  }
  const std::string name = skin->Name();
  engine::Preferences::SetInt(UnlockKey(name), 1);
  engine::Preferences::SetString(SaveKey, name);
}

const Skin* SkinChanger::StoredSkin() {
  const std::string name = engine::Preferences::GetString(SaveKey, "");
  if (name.empty()) return nullptr;
  if (!Skin::IsSafeName(name)) {
    engine::Log::Warning(std::string("SkinChanger: stored \"") + SaveKey + "\" '" + name +
                         "' is not a skin name; the default look is used");
    return nullptr;
  }
  const Skin* skin = Skin::Load(name);
  if (!skin)
    engine::Log::Warning(std::string("SkinChanger: stored \"") + SaveKey + "\" names no skin '" + Skin::kFolder + name +
                         "'; the default look is used");
  return skin;
}

void SkinChanger::OnCreate() {
  if (auto* r = object().GetComponent<engine::SkinnedMeshRenderer>()) {
    _renderer = r;
    // Must be read before any skin is applied, or the model's own mesh could not be restored.
    _defaultMesh = r->sharedMesh();
  } else {
    engine::Log::Warning("SkinChanger on '" + object().name() + "': no skinned mesh renderer; skins are only stored");
  }
  // Subscribes even without a renderer, so a skin handed out is still stored.
  SkinReward::ChangeSkinEvent.Add(this, &SkinChanger::SkinChange);
  _subscribed = true;
  ++_live;
  // SkinChange also saves, so a stored name that finds no skin is replaced by the default look.
  // With no key, nothing is applied or written.
  if (engine::Preferences::HasKey(SaveKey)) SkinChange(StoredSkin());
}

void SkinChanger::OnTeardown() {
  // Keeps a teardown without set-up, or a second one, from lowering the live count.
  if (!_subscribed) return;
  SkinReward::ChangeSkinEvent.Remove(this, &SkinChanger::SkinChange);
  _subscribed = false;
  --_live;
}

void SkinChanger::SkinChange(const Skin* skin) {
  SaveSkin(skin);
  // A skin with no mesh shows the default mesh, though it is recorded as equipped.
  if (auto* r = _renderer.get()) r->SetSharedMesh(skin && skin->Mesh ? skin->Mesh : _defaultMesh);
}

void SkinChanger::ResetStatics() {
  _live = 0;
  SkinReward::ChangeSkinEvent.Clear();
}

void SkinChanger::Register() { engine::Kind<SkinChanger>("SkinChanger"); }
