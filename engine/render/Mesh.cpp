/*
 * Edits and derives vertex streams and index lists held on the CPU. The derived passes look up
 * positions through the sub-mesh indices without checking them, so positions come first, then
 * triangles, then normals, and tangents last because they need normals and the first UV channel.
 * Ids come from one atomic counter, so meshes made on different threads still get different ids.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(nextMeshId++) {}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int index) {
  if (index < 0) return;
  // A trailing partial triangle is cut without a log line: 8 indices become 6.
  if (indices.size() % 3 != 0) indices.resize(indices.size() - indices.size() % 3);
  size_t n = positions.size();
  size_t kept = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
    // Kept triangles slide down in place; kept is at most t, so no unread index is overwritten.
    for (int k = 0; k < 3; ++k) indices[kept++] = indices[t + k];
  }
  if (kept != indices.size())
    Log::Warning(Format("Mesh '{0}': dropped {1} triangles with indices past the {2} vertices", name,
                        (indices.size() - kept) / 3, n));
  indices.resize(kept);
  // Setting sub-mesh 2 of an empty mesh also creates empty sub-meshes 0 and 1.
  if (subMeshes.size() <= static_cast<size_t>(index)) subMeshes.resize(static_cast<size_t>(index) + 1);
  subMeshes[static_cast<size_t>(index)] = std::move(indices);
  MarkChanged();
}

std::vector<uint32_t> Mesh::AllTriangles() const {
  std::vector<uint32_t> out;
  for (const auto& s : subMeshes) out.insert(out.end(), s.begin(), s.end());
  return out;
}

int Mesh::BlendShapeIndex(const std::string& shapeName) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
  } else {
    // Starting from a real point keeps the origin out of the box unless the mesh reaches it.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (const auto& s : subMeshes) {
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      Vec3 a = positions[s[t]], b = positions[s[t + 1]], c = positions[s[t + 2]];
      // Clockwise front faces in a left-handed world: (b-a)×(c-a) points out of the front.
      Vec3 n = glm::cross(b - a, c - a);
      // The cross product's length is twice the triangle's area, so summing it unnormalised gives
      // the weighting.
      for (int k = 0; k < 3; ++k) normals[s[t + k]] += n;
    }
  }
  for (Vec3& n : normals) n = math::Normalized(n);
  MarkChanged();
}

void Mesh::RecalculateTangents() {
  size_t n = positions.size();
  tangents.assign(n, Vec4(1, 0, 0, 1));
  if (uvs[0].size() != n || normals.size() != n) return;
  std::vector<Vec3> tan(n, Vec3(0)), bit(n, Vec3(0));
  for (const auto& s : subMeshes) {
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      uint32_t i0 = s[t], i1 = s[t + 1], i2 = s[t + 2];
      Vec3 e1 = positions[i1] - positions[i0], e2 = positions[i2] - positions[i0];
      Vec2 d1 = uvs[0][i1] - uvs[0][i0], d2 = uvs[0][i2] - uvs[0][i0];
      float det = d1.x * d2.y - d2.x * d1.y;
      // A triangle with no area in UV space has no tangent direction, and dividing by det would
      // blow up.
      if (std::abs(det) < 1e-12f) continue;
      float r = 1.0f / det;
      Vec3 sdir = (e1 * d2.y - e2 * d1.y) * r, tdir = (e2 * d1.x - e1 * d2.x) * r;
      for (uint32_t i : {i0, i1, i2}) {
        tan[i] += sdir;
        bit[i] += tdir;
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    Vec3 nn = normals[i];
    // Removes the part along the normal, leaving the tangent perpendicular to it.
    Vec3 t = math::Normalized(tan[i] - nn * glm::dot(nn, tan[i]));
    // Vertices without a usable direction keep the default (1, 0, 0, 1).
    if (t == Vec3(0)) continue;
    float w = glm::dot(glm::cross(nn, t), bit[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = Vec4(t, w);
  }
  MarkChanged();
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  tangents.clear();
  colors.clear();
  for (auto& uv : uvs) uv.clear();
  subMeshes.clear();
  blendShapes.clear();
  bounds_ = {};
  MarkChanged();
}

}  // namespace engine
