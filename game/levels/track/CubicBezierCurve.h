#pragma once
// A cubic Bezier curve between two spline nodes, with a table of 31 samples that every query
// walks. The curve resamples itself whenever one of its nodes changes.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/levels/track/CurveSample.h"
#include "game/levels/track/SplineNode.h"

class CubicBezierCurve : public engine::Trackable {
 public:
  static constexpr int STEP_COUNT = 30;
  static constexpr float T_STEP = 1.0f / STEP_COUNT;  // 0.033333335 as a 32-bit float

  CubicBezierCurve(std::shared_ptr<SplineNode> n1, std::shared_ptr<SplineNode> n2);
  ~CubicBezierCurve() override;
  CubicBezierCurve(const CubicBezierCurve&) = delete;
  CubicBezierCurve& operator=(const CubicBezierCurve&) = delete;

  const std::shared_ptr<SplineNode>& n1() const { return n1_; }
  const std::shared_ptr<SplineNode>& n2() const { return n2_; }
  /// Moves the start (end) to another node, following it from now on, and resamples.
  void ConnectStart(std::shared_ptr<SplineNode> node);
  void ConnectEnd(std::shared_ptr<SplineNode> node);

  engine::Vec3 GetLocation(float t) const;
  /// Unit tangent (the derivative's direction); zero where the derivative vanishes.
  engine::Vec3 GetTangent(float t) const;
  engine::Vec3 GetUp(float t) const;
  engine::Vec2 GetScale(float t) const;
  float GetRoll(float t) const;
  /// The control point that enters n2: its direction mirrored about its position.
  engine::Vec3 GetInverseDirection() const;

  /// Throws `std::invalid_argument` unless 0 <= time <= 1.
  static void AssertTimeInBounds(float time);
  CurveSample GetSample(float time) const;
  /// Throws `std::invalid_argument` unless 0 <= d <= Length.
  CurveSample GetSampleAtDistance(float d) const;
  /// The nearest point of the table's segments.
  CurveSample GetProjectionSample(engine::Vec3 point) const;

  const std::vector<CurveSample>& samples() const { return samples_; }
  float Length = 0;

  /// Raised after every resampling.
  engine::Event<> Changed;

 private:
  void OnNodeChanged(SplineNode*);
  void Subscribe(SplineNode& node);
  void Unsubscribe(SplineNode& node);
  void ComputeSamples();

  std::shared_ptr<SplineNode> n1_;
  std::shared_ptr<SplineNode> n2_;
  std::vector<CurveSample> samples_;
};
