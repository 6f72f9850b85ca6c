/*
 * Copies a mesh's positions and joined index lists into a newly allocated collision mesh.
 */
#include "engine/render/MeshCollision.h"

namespace engine {

std::shared_ptr<CollisionMesh> ToCollisionMesh(const Mesh& mesh) {
  auto c = std::make_shared<CollisionMesh>();
  c->vertices = mesh.positions;
  c->indices = mesh.AllTriangles();
  return c;
}

}  // namespace engine
