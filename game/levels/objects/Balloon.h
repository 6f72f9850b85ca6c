#pragma once
// The balloon tow: on the build screen it hangs above the driver; at launch it makes the driver
// unbreakable by impacts, drops onto the track above it, takes it on its joint and travels along
// the track, speeding up from 0 to 30 units a second over the run's first second, pulling the
// vehicle. Past either end of the track it drifts on along world x.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ConfigurableJoint;
class LineRenderer;
class Rigidbody;
}  // namespace engine
class CurveSample;
class Spline;

class Balloon : public engine::Component {
 public:
  /// Height of the tow above the track, along the track's up.
  float groundOffset = 0;

  /// Top speed along the track, units per second, reached after one second of the run.
  static constexpr float kSpeed = 30;
  /// Height above the driver on the build screen.
  static constexpr float kBuildHeight = 8;
  /// Height above the driver at launch, before the tow is put onto the track.
  static constexpr float kLaunchHeight = 1;

  /// Distance along the track from its start.
  float Distance() const { return _distance; }
  /// The speed ramp, 0..1.
  float RampTimer() const { return _timer; }
  /// Whether the launch step has put the tow on the track.
  bool Towing() const { return static_cast<bool>(_spline); }

  void OnCreate() override;
  void OnFrame() override;
  void OnStep() override;
  void OnTeardown() override;

  static void Register();

 private:
  void LaunchStep();
  /// The world point `groundOffset` above the track at `sample`.
  engine::Vec3 AboveTrack(const CurveSample& sample) const;

  engine::Ref<engine::LineRenderer> _lineRenderer;
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<::Spline> _spline;
  float _distance = 0;
  float _timer = 0;
};
