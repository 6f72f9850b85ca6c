#pragma once
// Triangles for a mesh collider: positions and an index list, three indices a triangle.
// Triangle t is indices[3t..3t+2]; contact face indices use this numbering.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CollisionMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
