#pragma once
// Decor that wobbles about the local pose it had at its first frame: sine offsets of position,
// rotation and scale, each channel with its own amount, frequency and phase.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Jiggler : public engine::Component {
 public:
  // --- Designer fields ---
  float power = 0.1f;
  bool jigPosition = true, jigRotation = true, jigScale = true;
  engine::Vec3 positionJigAmount{0};
  /// Degrees.
  engine::Vec3 rotationJigAmount{0};
  engine::Vec3 scaleJigAmount{0.1f, -0.1f, 0.1f};
  /// Radians of phase per second.
  float positionFrequency = 10, rotationFrequency = 10, scaleFrequency = 10;
  /// Phases (radians).
  float positionTime = 0, rotationTime = 0, scaleTime = 0;

  // --- Run-time state: the local pose at the first frame ---
  engine::Vec3 basePosition{0};
  engine::Quat baseRotation = engine::math::Identity();
  engine::Vec3 baseScale{1};

  void OnStart() override;
  void OnFrame() override;

  static void Register();
};
