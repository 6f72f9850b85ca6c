/*
 * Maintains a chain of cubic curves, one between each two neighbouring nodes, and samples it by
 * node time, by distance or by nearest point. Edits change nodes and curves together, raise
 * NodeListChanged, then recompute Length and raise CurveChanged. A change inside a curve reaches
 * the same update through the curve's Changed event, which is how followers such as the mesh
 * benders learn of it. For a loop, the first and last nodes are kept equal by copying values from
 * whichever changed.
 */
#include "game/levels/track/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/norm.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/levels/track/SplineErrors.h"

using engine::Vec3;

namespace engine {
// Nodes are shared by reference at run time and stored by value in scene files.
template <>
struct Codec<std::shared_ptr<SplineNode>> {
  static constexpr bool kHasRefs = false;
  static Json Write(const std::shared_ptr<SplineNode>& v, WriteContext& ctx, const FieldPath* at) {
    if (!v) return Json(nullptr);
    return Codec<SplineNode>::Write(*v, ctx, at);
  }
  static void Read(std::shared_ptr<SplineNode>& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    // An existing node is read into in place, so curves that share it keep pointing at the live
    // node.
    if (!v) v = std::make_shared<SplineNode>();
    Codec<SplineNode>::Read(*v, j, ctx, at);
  }
  static void Remap(std::shared_ptr<SplineNode>&, const RemapContext&) {}
};
}  // namespace engine

// Nodes are duplicated because sharing them would let an edit of one spline move the other. The
// copy has no curves until OnEnable builds them.
Spline::Spline(const Spline& other) : engine::Component(other), isLoop_(other.isLoop_) {
  for (const NodePtr& n : other.nodes_) {
    auto copy = std::make_shared<SplineNode>();
    CopyNode(*n, *copy);
    nodes_.push_back(std::move(copy));
  }
}

// Curves are not stored; OnEnable rebuilds them from the nodes.
void Spline::Register() {
  engine::Kind<Spline>("Spline").Field("nodes", &Spline::nodes_).Field("isLoop", &Spline::isLoop_);
}

void Spline::OnEnable() {
  // Null entries must go before curves are built from neighbouring nodes.
  std::erase(nodes_, nullptr);
  if (nodes_.size() < 2)
    engine::Log::Warning(engine::Format("Spline on '{0}': {1} node(s), a spline needs at least 2; it has no curves",
                                        object().name(), nodes_.size()));
  RefreshCurves();
  UpdateLoopBinding();
}

// The two AddNode calls raise their own Add events, so listeners hear those before the closing
// clear event.
void Spline::Reset() {
  curves_.clear();
  nodes_.clear();
  AddNode(std::make_shared<SplineNode>(Vec3(5, 0, 0), Vec3(5, 0, -3)));
  AddNode(std::make_shared<SplineNode>(Vec3(10, 0, 0), Vec3(10, 0, 3)));
  RaiseNodeListChanged({ListChangeType::clear, {}, {}, 0, 0});
  UpdateAfterCurveChanged();
}

// The curve at index i joins nodes i and i + 1, so `at` must keep that pairing. Holding curves by
// pointer keeps their addresses stable when the vector grows or shifts.
void Spline::AddCurve(size_t at, const NodePtr& a, const NodePtr& b) {
  auto curve = std::make_unique<CubicBezierCurve>(a, b);
  curve->Changed.Add(this, &Spline::UpdateAfterCurveChanged);
  curves_.insert(curves_.begin() + static_cast<std::ptrdiff_t>(at), std::move(curve));
}

void Spline::RefreshCurves() {
  curves_.clear();  // each dropped curve detaches from its nodes
  // Written as i + 1 < size because size - 1 would wrap round for an empty node list.
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) AddCurve(curves_.size(), nodes_[i], nodes_[i + 1]);
  RaiseNodeListChanged({ListChangeType::clear, {}, {}, 0, 0});
  UpdateAfterCurveChanged();
}

void Spline::UpdateAfterCurveChanged() {
  float length = 0;
  for (const auto& c : curves_) length += c->Length;
  // Stored before the event is raised, so listeners that rebuild at once read the new total.
  Length = length;
  CurveChanged.Raise();
}

void Spline::RaiseNodeListChanged(const ListChangedEventArgs<NodePtr>& args) { NodeListChanged.Raise(this, args); }

void Spline::AddNode(NodePtr node) {
  if (!node) throw ArgumentMissingError("node");
  nodes_.push_back(node);
  // The first node makes no curve; each later one is joined to the node before it.
  if (nodes_.size() > 1) AddCurve(curves_.size(), nodes_[nodes_.size() - 2], node);
  RaiseNodeListChanged({ListChangeType::Add, {node}, {}, 0, 0});
  UpdateAfterCurveChanged();
  // In a loop the new node becomes the last one and takes over the first node's values here.
  UpdateLoopBinding();
}

void Spline::InsertNode(int index, NodePtr node) {
  if (!node) throw ArgumentMissingError("node");
  if (index == 0) throw std::runtime_error("Can't insert a node at index 0");
  // An index equal to the node count is refused too; appending is AddNode's part. The curve count
  // check guards the indexing below when curves have not been built yet.
  if (index < 0 || static_cast<size_t>(index) >= nodes_.size() || curves_.size() + 1 != nodes_.size())
    throw std::runtime_error(
        engine::Format("Can't insert a node at index {0}: the spline has {1} nodes", index, nodes_.size()));
  size_t i = static_cast<size_t>(index);
  NodePtr next = nodes_[i];
  nodes_.insert(nodes_.begin() + index, node);
  // Inserting N at index 1 of A, B, C turns curve A-B into A-N, adds N-B as curve 1 and moves B-C
  // to index 2.
  curves_[i - 1]->ConnectEnd(node);
  AddCurve(i, node, next);
  RaiseNodeListChanged({ListChangeType::Insert, {node}, {}, index, 0});
  UpdateAfterCurveChanged();
  UpdateLoopBinding();
}

void Spline::RemoveNode(const NodePtr& node) {
  auto it = std::find(nodes_.begin(), nodes_.end(), node);
  if (nodes_.size() <= 2) throw std::runtime_error("Can't remove the node because a spline needs at least 2 nodes.");
  if (it == nodes_.end() || curves_.size() + 1 != nodes_.size())
    throw std::runtime_error("Can't remove the node because it is not a node of this spline.");
  size_t index = static_cast<size_t>(it - nodes_.begin());
  bool last = index == nodes_.size() - 1;
  size_t drop = last ? index - 1 : index;
  // Done before the erase, while index + 1 still names the following node. Removing B from A, B,
  // C, D turns curve A-B into A-C and drops B-C; removing an end node just drops the curve at that
  // end.
  if (index != 0 && !last) curves_[index - 1]->ConnectEnd(nodes_[index + 1]);
  // Keeps the node alive and unchanged for the event: `node` may refer to an element of nodes_
  // itself, which the erase overwrites or destroys.
  NodePtr removed = node;
  nodes_.erase(it);
  curves_.erase(curves_.begin() + static_cast<std::ptrdiff_t>(drop));  // detaches from spline and nodes
  RaiseNodeListChanged({ListChangeType::Remove, {}, {removed}, 0, static_cast<int>(index)});
  UpdateAfterCurveChanged();
  UpdateLoopBinding();
}

void Spline::SetIsLoop(bool loop) {
  isLoop_ = loop;
  UpdateLoopBinding();
}

void Spline::UpdateLoopBinding() {
  // The old ends are released first, since an edit may have put other nodes there and the former
  // ones must stop driving the loop.
  if (start_) start_->Changed.Remove(this, &Spline::StartChanged);
  if (end_) end_->Changed.Remove(this, &Spline::EndChanged);
  if (isLoop_ && nodes_.size() >= 2) {
    start_ = nodes_.front();
    end_ = nodes_.back();
    start_->Changed.Add(this, &Spline::StartChanged);
    end_->Changed.Add(this, &Spline::EndChanged);
    // On binding the first node wins: the last one takes its values.
    StartChanged(start_.get());
  } else {
    start_.reset();
    end_.reset();
  }
}

void Spline::CopyNode(const SplineNode& from, SplineNode& to) {
  to.SetPosition(from.Position());
  to.SetDirection(from.Direction());
  to.SetRoll(from.Roll());
  to.SetScale(from.Scale());
  to.SetUp(from.Up());
}

void Spline::StartChanged(SplineNode*) {
  // The opposite handler is off during the copy; otherwise the end's change would be copied
  // straight back to the start. EndChanged mirrors this.
  end_->Changed.Remove(this, &Spline::EndChanged);
  CopyNode(*start_, *end_);
  end_->Changed.Add(this, &Spline::EndChanged);
}

void Spline::EndChanged(SplineNode*) {
  start_->Changed.Remove(this, &Spline::StartChanged);
  CopyNode(*end_, *start_);
  start_->Changed.Add(this, &Spline::StartChanged);
}

void Spline::RequireCurves() const {
  if (curves_.empty()) throw std::runtime_error("The spline has no curves (it needs at least 2 nodes).");
}

int Spline::GetNodeIndexForTime(float t) const {
  float last = static_cast<float>(nodes_.size()) - 1;
  // The negated form also rejects NaN. With no nodes the upper bound is -1, so any time fails
  // here.
  if (!(t >= 0 && t <= last))
    throw std::invalid_argument(engine::Format("Time must be between 0 and last node index ({0}). Given time was {1}.",
                                               static_cast<int>(nodes_.size()) - 1, t));
  RequireCurves();
  int index = static_cast<int>(std::floor(t));
  // The last node starts no curve, so its time belongs to the end of the one before: with 4 nodes,
  // t = 3 gives index 2 and GetSample passes 1 to that curve.
  if (index == static_cast<int>(nodes_.size()) - 1) index -= 1;
  return index;
}

CurveSample Spline::GetSample(float t) const {
  int index = GetNodeIndexForTime(t);
  return curves_[static_cast<size_t>(index)]->GetSample(t - static_cast<float>(index));
}

// The reference is valid only while the spline keeps that curve; removing its node or refreshing
// the curves destroys it.
CubicBezierCurve& Spline::GetCurve(float t) const { return *curves_[static_cast<size_t>(GetNodeIndexForTime(t))]; }

CurveSample Spline::GetSampleAtDistance(float d) const {
  if (!(d >= 0 && d <= Length))
    throw std::invalid_argument(
        engine::Format("Distance must be between 0 and spline length ({0}). Given distance was {1}.", Length, d));
  // With curve lengths 4 and 6, distance 7 skips the first curve and samples the second at 3.
  for (size_t i = 0; i < curves_.size(); ++i) {
    const CubicBezierCurve& c = *curves_[i];
    // The last curve takes whatever is left: subtracting lengths one by one drifts from their
    // float sum, and Length itself must always succeed.
    if (d < c.Length + 0.0001f || i + 1 == curves_.size()) return c.GetSampleAtDistance(std::min(d, c.Length));
    d -= c.Length;
  }
  // Reached only without curves, where distance 0 passes the range check against a Length of 0.
  throw std::runtime_error("Something went wrong with GetSampleAtDistance.");
}

CurveSample Spline::GetProjectionSample(Vec3 point, float& distance) const {
  RequireCurves();
  size_t bestIndex = 0;
  CurveSample best = curves_[0]->GetProjectionSample(point);
  float bestSq = glm::length2(best.location - point);
  for (size_t i = 1; i < curves_.size(); ++i) {
    CurveSample s = curves_[i]->GetProjectionSample(point);
    float sq = glm::length2(s.location - point);
    if (sq < bestSq) {  // ties keep the earlier curve
      best = s;
      bestSq = sq;
      bestIndex = i;
    }
  }
  // Turns the position in the curve into one on the spline: with lengths 4 and 6, a hit at 1.5 in
  // the second curve gives 5.5.
  float before = 0;
  for (size_t i = 0; i < bestIndex; ++i) before += curves_[i]->Length;
  distance = before + best.distanceInCurve;
  return best;
}

float Spline::GetDistanceFromProjectionSample(Vec3 point) const {
  float d;
  GetProjectionSample(point, d);
  return d;
}
