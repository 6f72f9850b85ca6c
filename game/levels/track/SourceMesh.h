#pragma once
// A straight source mesh (its length along x) with the translation, rotation and scale applied
// before bending. A value: each operation returns a changed copy. The transformed vertices are
// built on first use and shared by the copies that did not change the transform.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/levels/track/MeshVertex.h"

class SourceMesh {
 public:
  SourceMesh() = default;

  /// The mesh with every transform value at its default (set all three: the default scale is 0).
  static SourceMesh Build(engine::MeshPtr mesh);
  SourceMesh Translate(engine::Vec3 v) const;
  SourceMesh Translate(float x, float y, float z) const { return Translate(engine::Vec3(x, y, z)); }
  SourceMesh Rotate(engine::Quat q) const;
  SourceMesh Scale(engine::Vec3 v) const;
  SourceMesh Scale(float x, float y, float z) const { return Scale(engine::Vec3(x, y, z)); }

  const engine::MeshPtr& Mesh() const { return mesh_; }
  const std::vector<MeshVertex>& Vertices() const { return Derived().vertices; }
  /// The mesh's triangles, turned round when the scale mirrors an odd number of axes.
  const std::vector<uint32_t>& Triangles() const { return Derived().triangles; }
  float MinX() const { return Derived().minX; }
  /// Extent along x; 0 for a mesh whose vertices share one x (or none).
  float Length() const { return Derived().length; }

  engine::Vec3 translation() const { return translation_; }
  engine::Quat rotation() const { return rotation_; }
  engine::Vec3 scale() const { return scale_; }

  /// Same mesh; translation and scale within 1e-10 squared; rotations within 0.999999 (dot).
  bool operator==(const SourceMesh& o) const;

 private:
  struct Data {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> triangles;
    float minX = 0;
    float length = 0;
  };
  const Data& Derived() const;

  engine::Vec3 translation_{0};
  engine::Quat rotation_{0, 0, 0, 0};  // all zero: leaves vectors unrotated
  engine::Vec3 scale_{0};
  engine::MeshPtr mesh_;
  mutable std::shared_ptr<const Data> derived_;
};
