#pragma once
// A coin on the track: pays one unit of money the first time a vehicle part touches it, then
// goes, leaving an optional burst behind. Coins show only until their level is completed once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Coin : public engine::Component {
 public:
  /// Effect created where the coin was picked up (optional; not parented).
  engine::Ref<engine::Object> particle;

  /// Whether the coin has paid.
  bool PickedUp() const { return _costul; }

  static constexpr const char* kMaxLevelKey = "MaxLevel";
  static constexpr const char* kPartLayer = "Part";

  void OnEnable() override;
  void OnTriggerBegin(engine::Collider& other) override;

  static void Register();

 private:
  bool _costul = false;
};
