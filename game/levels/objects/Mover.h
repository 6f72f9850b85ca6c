#pragma once
// Decor that moves in world space, `moveSpeed` units a second along each flagged axis.
#include "engine/core/Component.h"

class Mover : public engine::Component {
 public:
  float moveSpeed = 0;
  bool x = false, y = false, z = false;

  void OnLateFrame() override;

  static void Register();
};
