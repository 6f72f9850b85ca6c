#pragma once
// The one way the game pays for a reward: a ticket when one is left (at once), otherwise a
// rewarded advertisement (when it grants its reward). At least one RewardController must live
// in every scene where rewards are offered: only a live one forwards an advertisement's reward
// to the pending completion.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class RewardController : public engine::Component {
 public:
  /// The completion of the current advertisement request (spelled so): one slot, assigned by
  /// each request (a later request replaces it), cleared when a reward runs it. A request closed
  /// without reward leaves it in place.
  static inline engine::Delegate<> OnSuccses;

  /// Pays for the reward offered as `placement` (the offer's name for analytics).
  /// - A ticket left: sends "use_ticket" {("placement", placement)}, spends the ticket and calls
  ///   `completed(true)` before returning.
  /// - Otherwise: `OnSuccses` = a call of `completed(false)`, and a rewarded advertisement is
  ///   asked for. The request has no result: when none can show, nothing is ever called.
  /// Pass a `completed` owned by the caller (`Delegate<bool>(this, &Caller::OnReward)`): a
  /// caller torn down before the advertisement's reward arrives is then skipped, not called.
  static void ShowReward(const std::string& placement, engine::Delegate<bool> completed);

  /// Runs the pending completion, if any, and clears it (taken out first, so a completion that
  /// asks for another reward keeps its new slot).
  static void Completed();

  void OnCreate() override;
  void OnTeardown() override;

  /// Back to the state of a new process (tests and tools).
  static void ResetStatics();

  static void Register();
};
