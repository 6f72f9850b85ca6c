#pragma once
// The loss offers of the build screen: a player who keeps failing a level is offered money,
// free shop purchases or an unbreakable run, each paid by a rewarded offer (a ticket or a
// rewarded advertisement). Which offers show follows the failures counted on the level.
//
// Its first frame runs after every other component's (order +1000), so the part shop has
// computed its highest price by then.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/levels/objects/LevelFailedHandler.h"

namespace engine {
class Text;
}

class MoneyReward : public engine::Component {
 public:
  /// The unbreakable run is active for the current level: launch joints keep the unbreakable
  /// default break force and breakable parts ignore impacts. Set and cleared by the loss
  /// offers on the main thread before a run starts; read by the physics step.
  static inline bool UseChit = false;

  // --- Designer fields ---
  /// Failures from which the money offer shows.
  int showAfter = 0;
  /// The exact failure count at which the free-parts offer shows.
  int showAfterParts = 0;
  /// Failures from which the unbreakable-run offer shows and the money offer stops.
  int showAfterBall = 0;
  engine::Ref<engine::Object> moneyReward;
  engine::Ref<engine::Object> partReward;
  engine::Ref<engine::Object> ballReward;
  /// Shows the money offer's amount through `textFormat` ("{0}").
  engine::Ref<engine::Text> moneyText;
  std::string textFormat = "{0}";

  /// Counts a failure on the current level.
  void Lose();
  /// The money offer's button.
  void UI_ShowReward();
  /// The free-parts offer's button.
  void UI_ShowRewardPart();
  /// The unbreakable-run offer's button.
  void UI_ShowRewardBall();

  int LoseCount() const { return _loseCount; }
  int MoneyAmount() const { return _moneyReward; }

  int ExecutionOrder() const override { return 1000; }
  void OnCreate() override;
  void OnStart() override;
  void OnTeardown() override;

  static void Register();
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics() { UseChit = false; }

  static constexpr const char* kLoseKeyFormat = LevelFailedHandler::kLoseKeyFormat;
  static constexpr const char* kRockRewardKey = "RockReward";
  static constexpr const char* kFreePartsKey = "FreeParts";
  /// Free purchases the free-parts offer grants.
  static constexpr int kFreeParts = 3;
  /// The money offer pays this many times the shop's highest price.
  static constexpr int kMoneyFactor = 3;

 private:
  void MoneyCompleted(bool);
  void PartCompleted(bool);
  void BallCompleted(bool);
  static void SwitchOn(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
  }

  int _loseCount = 0;
  int _moneyReward = 0;
};
