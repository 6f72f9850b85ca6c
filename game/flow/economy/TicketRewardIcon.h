#pragma once
// A reward button's icon: the advertisement look while no ticket is left, the ticket look
// while one can pay for the reward. Follows the count while switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/flow/economy/RewardIcons.h"

class TicketRewardIcon : public engine::Component {
 public:
  // Designer field
  engine::Ref<RewardIcons> rewardIcons;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// With no ticket left the image gets `RewardSprite` and `RewardColor`, otherwise
  /// `TicketSprite` and `TicketColor`.
  void Check();

  static void Register();

 private:
  /// The image on its own object, found at creation.
  engine::Ref<engine::Image> _image;
};
