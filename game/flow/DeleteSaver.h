#pragma once
// The first-level wipe: until the first level has been completed once, every load of the game
// scene (reloads included) starts from clean stored preferences, so each try of the first level
// begins as the very first one did. It runs first of all the scene's components.
#include <array>

#include "engine/core/Component.h"

class DeleteSaver : public engine::Component {
 public:
  /// Kept through the wipe and written back as 0 when missing: the consent flag and the tickets.
  static constexpr std::array<const char*, 2> kKeptAlways = {"KestrovaGDPR", "SkipTicketCount"};
  /// Kept through the wipe when present: the player's settings, the stored version and the
  /// publisher's counters (its milestones must not go out twice).
  static constexpr std::array<const char*, 5> kKeptWhenSet = {
      "SoundOff", "VibroOff", "GameVersion", "Kestrova.RewardedVideoCount", "CurrentNotifiedLevelCompleteKey"};

  /// While "MaxLevel" is 0: clears the restart flag and empties the stored preferences except
  /// the kept keys.
  static void Wipe();

  int ExecutionOrder() const override { return -1000; }
  /// In play only: a scene opened for editing never touches the stored preferences.
  void OnCreate() override;

  static void Register();
};
