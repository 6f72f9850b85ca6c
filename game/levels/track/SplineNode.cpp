/*
 * Setters compare, store, then raise `Changed`, so listeners run inside the setter and already
 * read the new value. Position and direction are both absolute, so moving a whole node takes two
 * setters and raises twice.
 */
#include "game/levels/track/SplineNode.h"

SplineNode::SplineNode(engine::Vec3 position, engine::Vec3 direction) {
  SetPosition(position);
  SetDirection(direction);
}

void SplineNode::SetPosition(engine::Vec3 v) {
  if (position_ == v) return;
  position_ = v;
  Changed.Raise(this);
}

void SplineNode::SetDirection(engine::Vec3 v) {
  if (direction_ == v) return;
  direction_ = v;
  Changed.Raise(this);
}

void SplineNode::SetUp(engine::Vec3 v) {
  if (up_ == v) return;
  up_ = v;
  Changed.Raise(this);
}

void SplineNode::SetScale(engine::Vec2 v) {
  if (scale_ == v) return;
  scale_ = v;
  Changed.Raise(this);
}

void SplineNode::SetRoll(float v) {
  if (roll_ == v) return;
  roll_ = v;
  Changed.Raise(this);
}

// These pointers reach the private members directly, so values written through them raise no
// `Changed`.
void SplineNode::DescribeFields(engine::FieldList<SplineNode>& f) {
  f.Field("position", &SplineNode::position_)
      .Field("direction", &SplineNode::direction_)
      .Field("up", &SplineNode::up_)
      .Field("scale", &SplineNode::scale_)
      .Field("roll", &SplineNode::roll_);
}
