#pragma once
// A vertex of a source mesh on its way through bending.
#include "engine/core/Math.h"

class MeshVertex {
 public:
  engine::Vec3 position{0};
  engine::Vec3 normal{0};
  engine::Vec2 uv{0};

  MeshVertex() = default;
  MeshVertex(engine::Vec3 position_, engine::Vec3 normal_, engine::Vec2 uv_ = engine::Vec2(0))
      : position(position_), normal(normal_), uv(uv_) {}
};
