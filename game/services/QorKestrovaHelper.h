#pragma once
// The game's persistent facade over the publisher SDK's advertisement events: the first one
// created lives to the end of the process and turns a rewarded advertisement's reward and close
// into the game's `OnRewardEnd` and `OnRewardClosed`; every later copy (the game scene is
// reloaded) destroys its own object when created, so events keep flowing through the first.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/publisher/AdType.h"

class QorKestrovaHelper : public engine::Component {
 public:
  /// The persistent facade; none before the first is created (and after it is gone).
  static inline engine::Ref<QorKestrovaHelper> Instance;
  /// A rewarded advertisement granted its reward. Never cleared: listeners remove themselves.
  static inline engine::Event<> OnRewardEnd;
  /// A rewarded advertisement closed, with or without its reward. Never cleared either.
  static inline engine::Event<> OnRewardClosed;

  /// Asks the SDK to show a rewarded advertisement for `name` (the placement).
  void ShowReward(const std::string& name);

  void OnCreate() override;
  void OnTeardown() override;

  /// Back to the state of a new process (tests and tools).
  static void ResetStatics();

  static void Register();

 private:
  void HandleAdClosed(AdType adType);
  void HandleRewarded();

  /// Set by the first facade created.
  static inline bool isInit = false;
  bool _subscribed = false;
};
