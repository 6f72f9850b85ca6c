/*
 * Holds a mesh with a pending transform and works out the transformed vertices, triangles and x
 * extent on first request. The transform operations return a copy with its cached result dropped,
 * while plain copies go on sharing the same one.
 */
#include "game/levels/track/SourceMesh.h"

#include <cfloat>
#include <cmath>
#include <glm/gtx/norm.hpp>

#include "game/levels/track/MeshUtility.h"

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

namespace {
constexpr float kNearSq = 9.99999944e-11f;
}

SourceMesh SourceMesh::Build(engine::MeshPtr mesh) {
  SourceMesh s;
  s.mesh_ = std::move(mesh);
  return s;
}

SourceMesh SourceMesh::Translate(Vec3 v) const {
  SourceMesh s = *this;
  s.translation_ = v;
  // Resets only the copy's pointer; the original keeps its computed data.
  s.derived_.reset();
  return s;
}

SourceMesh SourceMesh::Rotate(Quat q) const {
  SourceMesh s = *this;
  s.rotation_ = q;
  s.derived_.reset();
  return s;
}

SourceMesh SourceMesh::Scale(Vec3 v) const {
  SourceMesh s = *this;
  s.scale_ = v;
  s.derived_.reset();
  return s;
}

bool SourceMesh::operator==(const SourceMesh& o) const {
  return mesh_ == o.mesh_ && glm::length2(translation_ - o.translation_) < kNearSq &&
         glm::length2(scale_ - o.scale_) < kNearSq &&
         (rotation_ == o.rotation_ || glm::dot(rotation_, o.rotation_) > 0.999999f);
}

const SourceMesh::Data& SourceMesh::Derived() const {
  if (derived_) return *derived_;
  auto d = std::make_shared<Data>();
  if (mesh_) {
    const engine::Mesh& m = *mesh_;
    // Each mirrored axis flips the winding, so two cancel out: (-1, 1, 1) reverses the triangles,
    // (-1, -1, 1) does not.
    int negatives = (scale_.x < 0) + (scale_.y < 0) + (scale_.z < 0);
    d->triangles = negatives % 2 == 1 ? MeshUtility::GetReversedTriangles(m) : m.AllTriangles();
    bool rotate = !(glm::dot(rotation_, math::Identity()) > 0.999999f);
    bool scale = glm::length2(scale_ - Vec3(1)) >= kNearSq;
    bool translate = glm::length2(translation_) >= kNearSq;
    // Normals follow the inverse scale (the cofactors, signed by the determinant) and are
    // renormalised, so lighting stays right under non-uniform and mirrored scales.
    Vec3 cof(scale_.y * scale_.z, scale_.x * scale_.z, scale_.x * scale_.y);
    // Scale (2, 1, 1) gives (1, 2, 2), the inverse scale up to a factor. For (-1, 1, 1) the
    // product is (1, -1, -1), and the sign change makes it (-1, 1, 1).
    if (scale_.x * scale_.y * scale_.z < 0) cof = -cof;
    d->vertices.reserve(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
      Vec3 p = m.positions[i];
      Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0);
      // The order matters: scale acts along the axes after rotation, and the translation is not
      // scaled.
      if (rotate) {
        p = math::Rotate(rotation_, p);
        n = math::Rotate(rotation_, n);
      }
      if (scale) {
        p *= scale_;
        n = math::Normalized(n * cof);
      }
      if (translate) p += translation_;
      d->vertices.emplace_back(p, n);
    }
    // Without vertices minX and length keep their 0, which the chunk bender reads as a mesh
    // without length.
    if (!d->vertices.empty()) {
      float lo = FLT_MAX, hi = -FLT_MAX;
      for (const MeshVertex& v : d->vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
      }
      d->minX = lo;
      d->length = std::fabs(hi - lo);
    }
  }
  derived_ = d;
  return *derived_;
}
