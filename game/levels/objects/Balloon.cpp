/*
 * Hangs the balloon above the driver until launch, then moves its body along the track spline
 * while a joint drags the vehicle behind it. OnCreate subscribes LaunchStep to the game start, and
 * LaunchStep stores the spline without which OnStep moves nothing. OnFrame redraws the rope and
 * raises the speed ramp that OnStep reads. OnTeardown drops the subscription.
 */
#include "game/levels/objects/Balloon.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/GameManager.h"
#include "game/levels/objects/BallTarget.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Vec3;

void Balloon::OnCreate() {
  _lineRenderer = object().GetComponentInChildren<engine::LineRenderer>();
  _body = object().GetComponent<engine::Rigidbody>();
  if (!_body) engine::Log::Warning("Balloon on '" + object().name() + "': no Rigidbody; it cannot tow");
  GameManager::OnGameStart.Add(this, &Balloon::LaunchStep);
}

void Balloon::OnFrame() {
  Vec3 here = transform().position();
  if (engine::LineRenderer* rope = _lineRenderer.get()) {
    Vec3 from = here - Vec3(0, 1, 0);
    BallTarget* target = BallTarget::Instance.get();
    // Without a target both ends coincide, so the rope has no length.
    rope->SetPositions({from, target ? target->transform().position() : from});
  }
  if (!GameManager::GameStarted) {
    // The driver is made by the level start after the level came up, and is gone between runs.
    if (PlayerPart* driver = PlayerPart::Instance.get())
      transform().SetPosition(driver->transform().position() + Vec3(0, kBuildHeight, 0));
  } else {
    // After 0.25 s of the run the ramp is 0.25, and OnStep moves at 0.25 × 30 = 7.5 units a
    // second.
    _timer = engine::math::Clamp01(_timer + engine::Time::deltaTime());
  }
}

Vec3 Balloon::AboveTrack(const CurveSample& sample) const {
  engine::Transform* track = SplineProgress::TrackTransform();
  // The sample's rotation is relative to the track, so the track's own rotation goes on the left
  // to turn the offset into world space.
  engine::Quat rot = track ? track->rotation() * sample.Rotation() : sample.Rotation();
  return SplineProgress::TrackToWorld(sample.location) + rot * Vec3(0, 1, 0) * groundOffset;
}

void Balloon::LaunchStep() {
  PlayerPart* driver = PlayerPart::Instance.get();
  ::Spline* spline = SplineProgress::Spline();
  engine::Rigidbody* body = _body.get();
  // Leaving before _spline is set keeps Towing false and makes OnStep return early.
  if (!driver || !spline || spline->GetCurves().empty() || !body) {
    engine::Log::Warning("Balloon on '" + object().name() + "': no driver, track or body at launch; no tow");
    return;
  }
  _spline = spline;
  // The driver of this run exists only from the level start on (after the balloon was made), so
  // it is made unbreakable here, before any impact of the run.
  driver->UseBalloon();
  transform().SetPosition(driver->transform().position() + Vec3(0, kLaunchHeight, 0));
  // A kinematic body goes where MovePosition puts it and is not held back by the load on the
  // joint.
  body->isKinematic = true;
  // The projection also sets _distance, so the tow starts at the track point found for the
  // driver's place and not at the track's beginning.
  CurveSample sample = spline->GetProjectionSample(SplineProgress::WorldToTrack(transform().position()), _distance);
  transform().SetPosition(AboveTrack(sample));
  if (auto* joint = object().GetComponent<engine::ConfigurableJoint>()) joint->connectedBody = driver->MainBody();
  else engine::Log::Warning("Balloon on '" + object().name() + "': no ConfigurableJoint to hold the driver");
}

void Balloon::OnStep() {
  ::Spline* spline = _spline.get();
  engine::Rigidbody* body = _body.get();
  if (!GameManager::GameStarted || !spline || !body) return;
  // The ramp advances with frame time, so the steps before the run's first frame do not move.
  float step = engine::Time::fixedDeltaTime() * kSpeed * engine::math::Clamp01(_timer);
  // An inverse track is travelled towards 0. At full ramp, a fixed step of 0.02 s changes the
  // distance by 0.6.
  _distance += SplineProgress::Inverse ? -step : step;
  // Only distances strictly inside the track reach GetSampleAtDistance below.
  if (_distance <= 0 || _distance >= spline->Length) {
    body->isKinematic = true;
    body->MovePosition(body->position() + step * Vec3(1, 0, 0));
    return;
  }
  body->MovePosition(AboveTrack(spline->GetSampleAtDistance(_distance)));
}

void Balloon::OnTeardown() { GameManager::OnGameStart.Remove(this, &Balloon::LaunchStep); }

void Balloon::Register() { engine::Kind<Balloon>("Balloon").Field("groundOffset", &Balloon::groundOffset); }
