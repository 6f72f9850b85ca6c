#pragma once
// One designer point of a spline, shared by the spline and the one or two curves that touch it.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

class SplineNode {
 public:
  SplineNode() = default;
  SplineNode(engine::Vec3 position, engine::Vec3 direction);
  // A node is shared by reference; copying one would copy its listeners' event.
  SplineNode(const SplineNode&) = delete;
  SplineNode& operator=(const SplineNode&) = delete;

  /// The node's point.
  engine::Vec3 Position() const { return position_; }
  /// Absolute position of the control point that leaves the node; the entering one is its mirror.
  engine::Vec3 Direction() const { return direction_; }
  engine::Vec3 Up() const { return up_; }
  /// Cross-section scale (x: side, y: height).
  engine::Vec2 Scale() const { return scale_; }
  /// Degrees about the spline.
  float Roll() const { return roll_; }

  // Each setter does nothing for an equal value (exact comparison, per component) and
  // raises `Changed` after storing a different one.
  void SetPosition(engine::Vec3 v);
  void SetDirection(engine::Vec3 v);
  void SetUp(engine::Vec3 v);
  void SetScale(engine::Vec2 v);
  void SetRoll(float v);

  /// Raised after a property changed, with the node as sender.
  engine::Event<SplineNode*> Changed;

  static void DescribeFields(engine::FieldList<SplineNode>& f);

 private:
  engine::Vec3 position_{0};
  engine::Vec3 direction_{0};
  engine::Vec3 up_{0, 1, 0};
  engine::Vec2 scale_{1, 1};
  float roll_ = 0;
};
