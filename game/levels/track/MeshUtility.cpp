/*
 * Replaces a mesh's geometry from given streams or a fallback source, and flips triangle winding
 * for mirrored meshes.
 */
#include "game/levels/track/MeshUtility.h"

using engine::Mesh;

void MeshUtility::FillMesh(Mesh& mesh, const Mesh& source, const std::vector<uint32_t>* triangles,
                           const std::vector<engine::Vec3>* vertices, const std::vector<engine::Vec3>* normals,
                           const UvChannels* uvs) {
  // Read everything from the source first: it may be the mesh being written.
  std::vector<uint32_t> tris = triangles ? *triangles : source.AllTriangles();
  // Copies, not references: clearing the target below would otherwise empty the source when both
  // are the same mesh.
  std::vector<engine::Vec3> pos = vertices ? *vertices : source.positions;
  std::vector<engine::Vec3> nor = normals ? *normals : source.normals;
  std::array<std::vector<engine::Vec2>, Mesh::kMaxUvChannels> uv;
  for (int c = 0; c < Mesh::kMaxUvChannels; ++c) {
    const std::vector<engine::Vec2>* given = uvs ? (*uvs)[static_cast<size_t>(c)] : nullptr;
    uv[static_cast<size_t>(c)] = given ? *given : source.uvs[static_cast<size_t>(c)];
  }
  mesh.subMeshes.clear();
  mesh.blendShapes.clear();
  mesh.colors.clear();
  mesh.tangents.clear();
  mesh.positions = std::move(pos);
  mesh.normals = std::move(nor);
  // A stream must match the vertex count or it is dropped: 6 normals for 8 positions leave the
  // mesh without normals. The UV channels follow the same rule.
  if (mesh.normals.size() != mesh.positions.size()) mesh.normals.clear();
  for (size_t c = 0; c < uv.size(); ++c) {
    mesh.uvs[c] = std::move(uv[c]);
    if (mesh.uvs[c].size() != mesh.positions.size()) mesh.uvs[c].clear();
  }
  mesh.SetTriangles(std::move(tris));
  mesh.RecalculateBounds();
  // Needs the final positions, normals, UVs and triangles, so it follows them all.
  mesh.RecalculateTangents();
  mesh.MarkChanged();
}

std::vector<uint32_t> MeshUtility::GetReversedTriangles(const Mesh& mesh) {
  std::vector<uint32_t> t = mesh.AllTriangles();
  // Indices (0, 1, 2) become (1, 0, 2), which turns the face round; an incomplete triple at the
  // end is left alone.
  for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i], t[i + 1]);
  return t;
}
