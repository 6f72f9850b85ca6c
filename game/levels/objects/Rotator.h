#pragma once
// Decor that turns about its own axes, `rotationSpeed` degrees a second about each flagged one
// (one combined Euler turn a frame).
#include "engine/core/Component.h"

class Rotator : public engine::Component {
 public:
  float rotationSpeed = 0;
  bool x = false, y = false, z = false;

  void OnFrame() override;

  static void Register();
};
