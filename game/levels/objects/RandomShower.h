#pragma once
// A pop-up flourish for the record windows: each time it is switched on it spins to a random
// tilt while growing to full size, shifted sideways at random, then after a while shrinks away.
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class RandomShower : public engine::Component {
 public:
  /// Seconds it stays at full size.
  float showedTime = 0;
  engine::Ease shoeEase = engine::Ease::OutQuad;
  /// Seconds of the show.
  float showTime = 0;
  engine::Ease hideEase = engine::Ease::OutQuad;
  /// Seconds of the hide.
  float hideTime = 0;

  /// Largest tilt (degrees) either way.
  static constexpr float kMaxTilt = 45;
  /// Sideways shift, at most this many hundredths of the screen width either way.
  static constexpr float kShiftPerHundredPixels = 12;

  void OnEnable() override;

  static void Register();
};
