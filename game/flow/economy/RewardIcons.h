#pragma once
// How a reward button's icon looks: the advertisement look while no ticket is left, the ticket
// look while one can pay. A designer record, read and never written.
#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/render/Texture.h"

class RewardIcons : public engine::Asset {
 public:
  /// The advertisement look.
  engine::Sprite RewardSprite;
  engine::Vec4 RewardColor{1, 1, 1, 1};
  /// The ticket look.
  engine::Sprite TicketSprite;
  engine::Vec4 TicketColor{1, 1, 1, 1};

  static void Register();
};
