#pragma once
// The level-end screen. When the finish is reached it plays confetti, animates the stars newly
// earned on the level, counts the money up and offers two ways on: continuing with the level's
// money, or three times that amount through a rewarded offer (a ticket or a rewarded
// advertisement). Either way ends in `OnNextLevel`, on which the flow manager moves on.
//
// Money is paid only for stars that improve the level's best result. The amount is promised in
// the stored "AddedMoney" as soon as it is known and the promise is cleared in the same change
// that credits it, so a game closed (or a scene reloaded) while the screen is open pays it once
// at the next load, and never twice.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/economy/MoneyUI.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

class EndLevelUI : public engine::Component {
 public:
  // --- Designer fields ---
  /// The screen's panel.
  engine::Ref<engine::Object> window;
  engine::Ref<engine::ParticleSystem> confettiParticle;
  /// The three star animations (index 0 the first star); each clip's length sets the pace.
  std::vector<engine::Ref<engine::Animation>> stars;
  /// The button to continue without the multiplied reward, shown a moment after the stars.
  engine::Ref<engine::Object> noThanks;
  /// The group showing the money and the reward offer.
  engine::Ref<engine::Object> moneyStuff;
  /// The plain continue button used when nothing is paid.
  engine::Ref<engine::Object> continueButton;

  // --- Static state (survives reloads; the numbers are reset when a screen is set up) ---
  /// What this level end pays when continuing (the multiplied reward pays 3 times it).
  static inline int AddedMoney = 0;
  /// The money count shown while the stars appear.
  static inline float MoneyAnim = 0;
  /// Raised when the player leaves the screen; the flow manager moves to the next level on it.
  static inline engine::Event<> OnNextLevel;
  /// Raised once per newly earned star when its animation has played.
  static inline engine::Event<> OnStarPlaced;

  EndLevelUI() = default;
  /// A copy keeps the designer fields and starts as a new screen.
  EndLevelUI(const EndLevelUI& o)
      : Component(o),
        window(o.window),
        confettiParticle(o.confettiParticle),
        stars(o.stars),
        noThanks(o.noThanks),
        moneyStuff(o.moneyStuff),
        continueButton(o.continueButton) {}

  /// Listens to the level end; resets the two numbers.
  void OnCreate() override;
  /// Drops every listener of `OnNextLevel` and its own subscriptions (the advertisement's close
  /// among them, so a later close elsewhere never moves a new scene on).
  void OnTeardown() override;

  /// The level-end sequence, across frames (`starCount` 1 to 3). Runs at most once per screen.
  void LevelEnd(int starCount);
  /// Continue with the plain amount.
  void UI_NextLevel();
  /// Ask for the multiplied reward.
  void UI_Reward();
  /// Leave the screen: the promise is cleared and `OnNextLevel` raised, once per screen.
  void NextLevel();

  static void Register();
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  static constexpr const char* kRewardPlacement = "Reward_end_level";
  /// The promised amount's key, kept by the wallet.
  static constexpr const char* kAddedMoneyKey = MoneyUI::kAddedMoneyKey;
  /// Best stars per level as counted by this screen.
  static constexpr const char* kLastStarsKeyFormat = "LastStars{0}";
  /// The unbreakable-run reward ends with any completed level.
  static constexpr const char* kRockRewardKey = "RockReward";
  static constexpr int kRewardMultiplier = 3;
  static constexpr int kCoinsPerStar = 10;
  static constexpr float kNoThanksDelay = 2;

 private:
  engine::Routine Sequence(int starCount, int levelId, int money);
  void OnReward(bool paidByTicket);
  void StopListeningToClose();

  bool _sequenceStarted = false;
  bool _left = false;
  bool _rewardPaid = false;
  bool _listeningToClose = false;
};
