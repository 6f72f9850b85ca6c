#pragma once
// The gift window: shown when a gift's lid is gone; collecting pays the gift (its amount, or
// with the rewarded offer that amount times the settings' multiplier) and closes the window a
// moment later, which removes the gift. Once closing, it ignores further presses.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"

class GiftUI : public engine::Component {
 public:
  /// The rewarded offer's placement.
  static constexpr const char* kRewardPlacement = "XMoneyGift";
  /// Seconds from the collect to the window's close.
  static constexpr float kCloseDelay = 1.5f;

  // --- Designer fields ---
  engine::Ref<engine::Object> window;
  engine::SceneEvent OnShow;
  engine::SceneEvent OnHide;

  /// The scene's window, published at creation (none once it is gone).
  static inline engine::Ref<GiftUI> Instance;
  /// The bonus of the rewarded offer on top of the gift's amount.
  static inline int RewardedMoney = 0;
  /// Raised when the window has closed after a collect.
  static inline engine::Event<> OnClose;

  GiftUI() = default;
  /// A copy keeps the designer fields and is not closing.
  GiftUI(const GiftUI& o) : Component(o), window(o.window), OnShow(o.OnShow), OnHide(o.OnHide) {}

  void OnCreate() override;

  void Show();
  /// Collect.
  void UI_Close();
  /// Collect the multiplied amount, paid by a ticket or a rewarded advertisement.
  void UI_Reward();

  bool closing() const { return _block; }

  /// Back to the state of a new process (tests).
  static void ResetStatics();

  static void Register();

 private:
  void Rewarded(bool byTicket);
  void Closed();

  bool _block = false;
  /// The multiplier read when the offer was asked.
  int _rewardX = 1;
};
