#pragma once
// Geometry on the CPU: vertex streams, sub-meshes (index lists), blend shapes and bounds. The
// data stays readable after upload (level code reads indices and the second UV channel); every
// change bumps `version`, which tells the back end to upload again.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

/// A named set of per-vertex offsets; its weight runs from 0 to 100.
struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;
  std::vector<Vec3> deltaNormals;  // may be empty
};

class Mesh {
 public:
  static constexpr int kMaxUvChannels = 8;

  explicit Mesh(std::string name = "Mesh");

  std::string name;

  // Vertex streams; every non-empty stream has one entry per position.
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec4> tangents;  // w is the bitangent sign
  std::vector<Vec4> colors;
  std::array<std::vector<Vec2>, kMaxUvChannels> uvs;

  /// Index lists, one per sub-mesh (triangles, clockwise seen from the front).
  std::vector<std::vector<uint32_t>> subMeshes;
  std::vector<BlendShape> blendShapes;

  size_t vertexCount() const { return positions.size(); }
  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  /// Sets sub-mesh `index` (growing the list) to `indices`; indices past the vertex count are dropped
  /// with their triangle and one log line.
  void SetTriangles(std::vector<uint32_t> indices, int index = 0);
  /// Every sub-mesh's indices, in order.
  std::vector<uint32_t> AllTriangles() const;
  int BlendShapeIndex(const std::string& shapeName) const;

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  /// Tangents from normals and the first UV channel.
  void RecalculateTangents();
  /// Drops everything.
  void Clear();

  /// Call after editing the streams by hand so the back end uploads again.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  /// Never reused in a process; the back ends key their caches on it.
  uint64_t id() const { return id_; }

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
