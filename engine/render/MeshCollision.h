#pragma once
// A render mesh as a collision mesh, so a mesh collider can use what a designer sees.
#include <memory>

#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

/// The positions and every sub-mesh's triangles in order, so a contact's face index is the
/// triangle's index in `mesh.AllTriangles()`.
std::shared_ptr<CollisionMesh> ToCollisionMesh(const Mesh& mesh);

}  // namespace engine
