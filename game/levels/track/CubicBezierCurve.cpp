/*
 * Keeps a table of samples along a Bezier curve in step with the two nodes that define it. The
 * constructor and the Connect methods listen to the nodes; each change reruns ComputeSamples,
 * which refills samples_ and Length and raises the curve's own Changed last, when the table is
 * complete. GetLocation, GetTangent and their siblings evaluate the nodes directly, while
 * GetSample, GetSampleAtDistance and GetProjectionSample pick two table entries and blend them
 * with CurveSample::Lerp.
 */
#include "game/levels/track/CubicBezierCurve.h"

#include <glm/gtx/norm.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/levels/track/SplineErrors.h"

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

CubicBezierCurve::CubicBezierCurve(std::shared_ptr<SplineNode> n1, std::shared_ptr<SplineNode> n2)
    : n1_(std::move(n1)), n2_(std::move(n2)) {
  // Both null checks come before any subscription: the destructor does not run when a constructor
  // throws, so a listener added earlier would stay on its node.
  if (!n1_) throw ArgumentMissingError("n1");
  if (!n2_) throw ArgumentMissingError("n2");
  samples_.reserve(STEP_COUNT + 1);
  Subscribe(*n1_);
  Subscribe(*n2_);
  ComputeSamples();
}

CubicBezierCurve::~CubicBezierCurve() {
  // Nodes outlive the curves that drop them; a listener left behind would call a freed curve.
  Unsubscribe(*n1_);
  Unsubscribe(*n2_);
}

void CubicBezierCurve::Subscribe(SplineNode& node) { node.Changed.Add(this, &CubicBezierCurve::OnNodeChanged); }
void CubicBezierCurve::Unsubscribe(SplineNode& node) { node.Changed.Remove(this, &CubicBezierCurve::OnNodeChanged); }
void CubicBezierCurve::OnNodeChanged(SplineNode*) { ComputeSamples(); }

void CubicBezierCurve::ConnectStart(std::shared_ptr<SplineNode> node) {
  if (!node) throw ArgumentMissingError("node");
  // The old node has to be released while n1_ still points to it; after the move its listener
  // could no longer be reached from here.
  Unsubscribe(*n1_);
  n1_ = std::move(node);
  Subscribe(*n1_);
  ComputeSamples();
}

void CubicBezierCurve::ConnectEnd(std::shared_ptr<SplineNode> node) {
  if (!node) throw ArgumentMissingError("node");
  Unsubscribe(*n2_);
  n2_ = std::move(node);
  Subscribe(*n2_);
  ComputeSamples();
}

Vec3 CubicBezierCurve::GetInverseDirection() const { return 2.0f * n2_->Position() - n2_->Direction(); }

Vec3 CubicBezierCurve::GetLocation(float t) const {
  float u = 1 - t;
  float tt = t * t, uu = u * u;
  return uu * u * n1_->Position() + 3 * uu * t * n1_->Direction() + 3 * u * tt * GetInverseDirection() +
         tt * t * n2_->Position();
}

Vec3 CubicBezierCurve::GetTangent(float t) const {
  float u = 1 - t;
  float uu = u * u, tt = t * t;
  // One third of the derivative, grouped by control point; normalising cancels the missing factor
  // 3. At t = 0 the weights are -1, 1, 0, 0, so the tangent points from n1's position to its
  // direction.
  Vec3 d = -uu * n1_->Position() + (3 * uu - 2 * u) * n1_->Direction() + (2 * t - 3 * tt) * GetInverseDirection() +
           tt * n2_->Position();
  return math::Normalized(d);
}

Vec3 CubicBezierCurve::GetUp(float t) const { return math::Lerp(n1_->Up(), n2_->Up(), t); }

Vec2 CubicBezierCurve::GetScale(float t) const {
  t = math::Clamp01(t);
  return n1_->Scale() + (n2_->Scale() - n1_->Scale()) * t;
}

float CubicBezierCurve::GetRoll(float t) const { return math::Lerp(n1_->Roll(), n2_->Roll(), t); }

void CubicBezierCurve::ComputeSamples() {
  samples_.clear();
  Length = 0;
  Vec3 previous = GetLocation(0);
  // Float accumulation of T_STEP gives t = 0 .. 29/30 (30 samples); the end sample follows.
  for (float t = 0; t < 1; t += T_STEP) {
    Vec3 p = GetLocation(t);
    Length += glm::length(p - previous);
    samples_.emplace_back(p, GetTangent(t), GetUp(t), GetScale(t), GetRoll(t), Length, t, this);
    previous = p;
  }
  // The end is sampled at exactly 1 and carries the final Length, so a search for time 1 or for
  // distance Length finds an entry.
  Vec3 p = GetLocation(1);
  Length += glm::length(p - previous);
  samples_.emplace_back(p, GetTangent(1), GetUp(1), GetScale(1), GetRoll(1), Length, 1.0f, this);
  Changed.Raise();
}

void CubicBezierCurve::AssertTimeInBounds(float time) {
  // Written as a negated range test so that NaN is rejected too.
  if (!(time >= 0 && time <= 1))
    throw std::invalid_argument(engine::Format("Time must be between 0 and 1 (was {0}).", time));
}

CurveSample CubicBezierCurve::GetSample(float time) const {
  AssertTimeInBounds(time);
  const CurveSample* previous = &samples_[0];
  const CurveSample* next = nullptr;
  for (const CurveSample& s : samples_) {
    if (s.timeInCurve >= time) {
      next = &s;
      break;
    }
    previous = &s;
  }
  if (!next) throw std::runtime_error("Can't find curve samples.");
  // Both pointers name the same entry only when the first sample matches, at time 0; the test then
  // avoids 0 / 0. For time 0.05 the neighbours lie at about 0.0333 and 0.0667, giving t = 0.5.
  float t = *next == *previous ? 0.0f : (time - previous->timeInCurve) / (next->timeInCurve - previous->timeInCurve);
  return CurveSample::Lerp(*previous, *next, t);
}

CurveSample CubicBezierCurve::GetSampleAtDistance(float d) const {
  if (!(d >= 0 && d <= Length))
    throw std::invalid_argument(engine::Format(
        "Distance must be positive and less than curve length. Length = {0}, given distance was {1}", Length, d));
  const CurveSample* previous = &samples_[0];
  const CurveSample* next = nullptr;
  for (const CurveSample& s : samples_) {
    // After the first entry, previous is strictly short of d, so the divisor below is positive.
    // Among entries at equal distance, as on a curve of zero length, the first one is taken.
    if (s.distanceInCurve >= d) {
      next = &s;
      break;
    }
    previous = &s;
  }
  if (!next) throw std::runtime_error("Can't find curve samples.");
  float t = *next == *previous
                ? 0.0f
                : (d - previous->distanceInCurve) / (next->distanceInCurve - previous->distanceInCurve);
  return CurveSample::Lerp(*previous, *next, t);
}

CurveSample CubicBezierCurve::GetProjectionSample(Vec3 point) const {
  size_t n = samples_.size();
  size_t best = 0;
  float bestSq = glm::length2(samples_[0].location - point);
  for (size_t i = 1; i < n; ++i) {
    float sq = glm::length2(samples_[i].location - point);
    if (sq < bestSq) {  // ties keep the earlier sample
      bestSq = sq;
      best = i;
    }
  }
  size_t a, b;
  if (best == 0) {
    a = 0, b = 1;
  } else if (best == n - 1) {
    a = n - 2, b = n - 1;
  } else if (glm::length2(samples_[best - 1].location - point) < glm::length2(samples_[best + 1].location - point)) {
    a = best - 1, b = best;
  } else {
    a = best, b = best + 1;
  }
  const CurveSample& previous = samples_[a];
  const CurveSample& next = samples_[b];
  Vec3 segment = next.location - previous.location;
  // For a segment from x = 0 to x = 2 and a point beside it at x = 0.5, rate is 1 / 4 = 0.25.
  // Coinciding samples give 0 instead of a division by zero.
  float segSq = glm::length2(segment);
  // The point's parameter along the segment, kept on the segment (a linear ratio, so the
  // result is the nearest point of the segment).
  float rate = segSq < math::kEpsilon ? 0.0f : math::Clamp01(glm::dot(point - previous.location, segment) / segSq);
  return CurveSample::Lerp(previous, next, rate);
}
