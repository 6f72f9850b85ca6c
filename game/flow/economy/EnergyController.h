#pragma once
// The energy store: every launch costs one unit and a first completion of a level grants a
// bonus. It is a static service (no scene object) whose state lives for the whole process; it
// runs only when the game settings switch energy on, otherwise the energy stays 0.
//
// The energy and its operations are inline, so the flow manager spends and grants energy
// through this header alone, without linking the economy module.
#include <algorithm>

#include "engine/core/Event.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/economy/EnergySettings.h"

class EnergyController {
 public:
  /// The current energy, always within [0, MaxEnergy].
  static int Energy() { return _energy; }
  /// Clamps `value` to [0, MaxEnergy]; a change is stored ("LastEnergy") and announced.
  static void SetEnergy(int value) {
    value = std::clamp(value, 0, std::max(0, _settings.MaxEnergy));
    if (value == _energy) return;
    _energy = value;
    engine::Preferences::SetInt(kLastEnergyKey, value);
    OnEnergyChanged.Raise();
  }
  /// Energy - 1.
  static void RemoveEnergy() { SetEnergy(_energy - 1); }
  /// Energy + `amount`.
  static void AddEnergy(int amount) { SetEnergy(_energy + amount); }

  /// Raised after every change of the energy.
  static inline engine::Event<> OnEnergyChanged;

  /// The start-up hook, once per process after the first scene is set up: with energy in use it
  /// takes the designer values and restores the stored energy.
  static void Initialize();
  /// Registers `Initialize` at its start-up moment.
  static void RegisterStartupHook();

  /// The designer values taken at start-up (all zero while energy is not in use).
  static const EnergySettings& Settings() { return _settings; }

  /// Back to the state of a new process (tests).
  static void ResetStatics() {
    _energy = 0;
    _settings = {};
    OnEnergyChanged.Clear();
  }

  static constexpr const char* kLastEnergyKey = "LastEnergy";

 private:
  static inline int _energy = 0;
  static inline EnergySettings _settings;
};
