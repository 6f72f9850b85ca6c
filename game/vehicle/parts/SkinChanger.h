#pragma once
// Puts the equipped skin on the skinned model of its object (the driver's body): at set-up the
// stored one, later every skin a reward hands out (`SkinReward::ChangeSkinEvent`, an inline
// static of the economy's header, so this library hears it without linking upward). The name of the equipped skin is stored under "Skin"; a skin
// once equipped stays unlocked under "UnlockSkin" + its name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

class Skin;

class SkinChanger : public engine::Component {
 public:
  /// The stored name of the equipped skin (text, "" = the default look).
  static constexpr const char* SaveKey = "Skin";
  static constexpr const char* kUnlockKeyPrefix = "UnlockSkin";

  static std::string UnlockKey(const std::string& skinName) { return kUnlockKeyPrefix + skinName; }
  /// Records `skin` as the equipped one (none: the default look), unlocking it for good.
  static void SaveSkin(const Skin* skin);
  /// The skin the store names, or none for the default look. A name that is unsafe or names no
  /// skin reads as none, with one line naming the key.
  static const Skin* StoredSkin();
  /// Changers set up and not yet torn down (each applies every skin a reward hands out).
  static int LiveCount() { return _live; }
  /// Back to the state of a new process (tests): no changer, nobody listening for skins.
  static void ResetStatics();

  SkinChanger() = default;
  /// A copy has no renderer or subscription of its own until it is set up.
  SkinChanger(const SkinChanger& o) : Component(o) {}

  void OnCreate() override;
  void OnTeardown() override;

  /// Applies `skin`, or the default look for none, and records it.
  void SkinChange(const Skin* skin);

  static void Register();

 private:
  engine::Ref<engine::SkinnedMeshRenderer> _renderer;
  engine::MeshPtr _defaultMesh;
  bool _subscribed = false;
  static inline int _live = 0;
};
