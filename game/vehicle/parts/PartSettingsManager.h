#pragma once
// Publishes the game scene's joint-damage table, indexed by a part's merge level.
#include <vector>

#include "engine/core/Component.h"
#include "game/vehicle/parts/PartSettings.h"

class PartSettingsManager : public engine::Component {
 public:
  /// The damage table; index = merge level.
  std::vector<::PartSettings> partSettings;

  /// The table of the most recently created manager. A copy, so it stays valid after that
  /// manager's scene is gone, until the next scene's manager replaces it at its creation.
  static inline std::vector<::PartSettings> PartSettings;

  /// The entry for `level`. A level beyond the table reads its last entry, a negative one the
  /// first (one log line per level); none only when the table is empty (one log line).
  static const ::PartSettings* ForLevel(int level);

  int ExecutionOrder() const override { return -10; }
  void OnCreate() override;

  static void Register();

 private:
  // Levels already reported as missing from the table, so a physics step logs them once.
  static inline std::vector<int> _reported;
};
