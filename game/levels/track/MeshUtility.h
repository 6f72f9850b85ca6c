#pragma once
// Writing bent geometry into meshes.
#include <array>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

class MeshUtility {
 public:
  using UvChannels = std::array<const std::vector<engine::Vec2>*, engine::Mesh::kMaxUvChannels>;

  /// Replaces `mesh`'s geometry: each stream that is given (non-null) is used, each one that is
  /// not comes from `source`. One sub-mesh; bounds and tangents are recalculated.
  static void FillMesh(engine::Mesh& mesh, const engine::Mesh& source, const std::vector<uint32_t>* triangles,
                       const std::vector<engine::Vec3>* vertices, const std::vector<engine::Vec3>* normals,
                       const UvChannels* uvs = nullptr);
  /// The mesh's indices with the first two of every triangle swapped.
  static std::vector<uint32_t> GetReversedTriangles(const engine::Mesh& mesh);
};
