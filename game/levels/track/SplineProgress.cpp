#include "game/levels/track/SplineProgress.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/levels/track/Spline.h"
#include "game/vehicle/parts/PlayerPart.h"

using engine::Vec3;

namespace {

const Vec3 kDown{0, -1, 0};

bool Measurable(const Spline* spline) { return spline && !spline->GetCurves().empty(); }

}  // namespace

// The track stands unrotated and unscaled in every level; applying its rotation as well keeps a
// rotated track consistent with its own meshes, and is the same for an unrotated one.
Vec3 SplineProgress::TrackToWorld(Vec3 local) {
  engine::Transform* t = TrackTransform();
  return t ? t->position() + t->rotation() * local : local;
}

Vec3 SplineProgress::WorldToTrack(Vec3 world) {
  engine::Transform* t = TrackTransform();
  return t ? glm::inverse(t->rotation()) * (world - t->position()) : world;
}

Vec3 SplineProgress::ProgressToPos(float progress, Vec3& dir) {
  dir = kDown;
  ::Spline* spline = Spline();
  if (!Measurable(spline)) return TrackToWorld(Vec3(0));
  // A progress measured by rounding just past an end (or 1 − that on an inverse track) still
  // names the end, instead of a distance the spline rejects.
  float p = engine::math::Clamp01(Inverse ? 1 - progress : progress);
  if (std::isnan(p)) p = 0;
  CurveSample sample = spline->GetSampleAtDistance(p * spline->Length);
  engine::Transform* t = TrackTransform();
  engine::Quat rot = t ? t->rotation() * sample.Rotation() : sample.Rotation();
  dir = rot * kDown;
  return TrackToWorld(sample.location);
}

void SplineProgress::CheckProgressFromPos(Vec3 position) {
  ::Spline* spline = _spline.get();
  if (!Measurable(spline)) return;
  Vec3 local = WorldToTrack(position);
  float distance = 0;
  CurveSample sample = spline->GetProjectionSample(local, distance);
  Vec3 v = position - TrackToWorld(sample.location);
  float d = glm::length(v);
  Vec3 n = d > 0.00001f ? v / d : Vec3(0);
  float downness = glm::dot(kDown, n);
  if (d > DistanceToDie && downness > BelowCosine) {
    OnPlayerOverLevel.Raise();
    return;
  }
  if (d > FreezeDistance && downness > BelowCosine) return;
  // A track of length 0 has come all the way at its start: 0, never 0 / 0.
  float progress = spline->Length > 0 ? engine::math::Clamp01(distance / spline->Length) : 0.0f;
  Progress = inverse ? 1 - progress : progress;
  OnProgressChanged.Raise(Progress);
}

void SplineProgress::OnCreate() {
  _spline = object().GetComponent<::Spline>();
  if (!_spline) engine::Log::Error("SplineProgress on '" + object().name() + "': no Spline on the same object");
  _currentSpline = _spline;
  _currentTrack = &object();
  Inverse = inverse;
}

void SplineProgress::OnLateFrame() {
  if (!GameManager::GameStarted) return;
  // Without a driver there is nothing to measure (the launch always makes one).
  if (PlayerPart* driver = PlayerPart::Instance.get()) CheckProgressFromPos(driver->transform().position());
}

void SplineProgress::OnTeardown() {
  OnProgressChanged.Clear();
  OnPlayerOverLevel.Clear();
}

void SplineProgress::ResetStatics() {
  Progress = 0;
  Inverse = false;
  _currentSpline.Reset();
  _currentTrack.Reset();
  OnProgressChanged.Clear();
  OnPlayerOverLevel.Clear();
}

void SplineProgress::Register() { engine::Kind<SplineProgress>("SplineProgress").Field("inverse", &SplineProgress::inverse); }
