#pragma once
// The track of a level and the path of every level-building tool: a list of designer nodes in
// the object's local space, joined by cubic Bezier curves. Queries walk the curves' sample
// tables; node edits resample at once and raise `CurveChanged` before the setter returns.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/levels/track/CubicBezierCurve.h"
#include "game/levels/track/ListChangedEventArgs.h"
#include "game/levels/track/SplineNode.h"

class Spline : public engine::Component {
 public:
  using NodePtr = std::shared_ptr<SplineNode>;

  Spline() = default;
  /// A copy has copies of the nodes and no listeners.
  Spline(const Spline& other);

  // Designer data
  const std::vector<NodePtr>& nodes() const { return nodes_; }

  // Lifecycle
  void OnEnable() override;

  /// Sum of the curves' lengths.
  float Length = 0;

  // Queries (local space). Invalid arguments throw `std::invalid_argument`, failed walks
  // `std::runtime_error`.
  /// t in [0, nodes.Count - 1].
  CurveSample GetSample(float t) const;
  CubicBezierCurve& GetCurve(float t) const;
  int GetNodeIndexForTime(float t) const;
  /// d in [0, Length]; a distance up to 0.0001 past a curve's end stays at that curve's end.
  CurveSample GetSampleAtDistance(float d) const;
  /// Nearest point of the spline; `distance` is its distance from the start.
  CurveSample GetProjectionSample(engine::Vec3 point, float& distance) const;
  CurveSample GetProjectionSample(engine::Vec3 point) const {
    float d;
    return GetProjectionSample(point, d);
  }
  float GetDistanceFromProjectionSample(engine::Vec3 point) const;

  // Editing (the level tool)
  void AddNode(NodePtr node);
  void InsertNode(int index, NodePtr node);
  void RemoveNode(const NodePtr& node);
  bool IsLoop() const { return isLoop_; }
  void SetIsLoop(bool loop);
  std::span<const std::unique_ptr<CubicBezierCurve>> GetCurves() const { return curves_; }
  /// The two default nodes the level tool starts a new spline with.
  void Reset();

  void RefreshCurves();
  void UpdateAfterCurveChanged();
  void RaiseNodeListChanged(const ListChangedEventArgs<NodePtr>& args);

  /// Raised after the node list changed.
  ListChangeHandler<Spline, NodePtr> NodeListChanged;
  /// Raised after any curve changed and `Length` was recomputed (twice for a node between two
  /// curves); the builders subscribe to it.
  engine::Event<> CurveChanged;

  static void Register();

 private:
  void AddCurve(size_t at, const NodePtr& a, const NodePtr& b);
  void UpdateLoopBinding();
  void StartChanged(SplineNode*);
  void EndChanged(SplineNode*);
  static void CopyNode(const SplineNode& from, SplineNode& to);
  void RequireCurves() const;

  std::vector<NodePtr> nodes_;
  bool isLoop_ = false;

  std::vector<std::unique_ptr<CubicBezierCurve>> curves_;
  NodePtr start_;
  NodePtr end_;
};
