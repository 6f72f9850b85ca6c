#pragma once
// On a part's default trail effect: at creation the stored trail choice ("ParticleId") replaces
// it with that trail of the pack, in the same place under the same parent. A choice that names
// no trail of the pack (or no pack) keeps the default trail, with one log line.
#include "engine/core/Component.h"

class ParticleChanger : public engine::Component {
 public:
  static constexpr const char* ParticlePrefsKey = "ParticleId";
  /// The stored value of the default trail.
  static constexpr int kDefaultTrail = -1;

  void OnCreate() override;

  static void Register();
};
