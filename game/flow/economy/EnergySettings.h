#pragma once
// The designer values of the energy store.
#include "engine/data/FieldList.h"

struct EnergySettings {
  /// Upper bound of the energy.
  int MaxEnergy = 0;
  /// Energy of a first start (no stored value).
  int DefaultEnergyCount = 0;
  /// Seconds of real time per regained unit.
  int RecoveryTime = 0;
  /// The refill offer is shown while the energy is at most this value.
  int ShowAddButtonBefore = 0;
  /// Bonus granted for a newly completed level.
  int AddEnergyPerLevel = 0;

  static void DescribeFields(engine::FieldList<EnergySettings>& f) {
    f.Field("MaxEnergy", &EnergySettings::MaxEnergy)
        .Field("DefaultEnergyCount", &EnergySettings::DefaultEnergyCount)
        .Field("RecoveryTime", &EnergySettings::RecoveryTime)
        .Field("ShowAddButtonBefore", &EnergySettings::ShowAddButtonBefore)
        .Field("AddEnergyPerLevel", &EnergySettings::AddEnergyPerLevel);
  }
};
