/*
 * Draws a mesh deformed by weighted blend shapes, computed on the CPU only when asked for. Setters
 * store weights and mark the result stale; drawMesh rebuilds a private copy when that mark is set
 * or the source mesh's version has moved, and otherwise returns the cached one.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
  mesh_ = std::move(mesh);
  weights_.resize(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
  dirty_ = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && static_cast<size_t>(index) < weights_.size() ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!mesh_ || index < 0 || static_cast<size_t>(index) >= mesh_->blendShapes.size()) return;
  weights_.resize(mesh_->blendShapes.size(), 0.0f);
  weights_[static_cast<size_t>(index)] = math::Clamp(weight, 0.0f, 100.0f);
  dirty_ = true;
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
  if (!mesh_) return nullptr;
  bool any = std::any_of(weights_.begin(), weights_.end(), [](float w) { return w > 0; });
  // With no weight above zero the shared mesh is drawn directly, and the stale mark stays for the
  // next blend.
  if (!any) return mesh_.get();
  if (!dirty_ && blended_ && blendedFrom_ == mesh_->version()) return blended_.get();
  if (!blended_) blended_ = std::make_shared<Mesh>(mesh_->name + " (blended)");
  Mesh& out = *blended_;
  // Each rebuild starts again from the source arrays, since adding deltas to the last result would
  // accumulate them.
  out.positions = mesh_->positions;
  out.normals = mesh_->normals;
  out.tangents = mesh_->tangents;
  out.colors = mesh_->colors;
  out.uvs = mesh_->uvs;
  out.subMeshes = mesh_->subMeshes;
  for (size_t s = 0; s < mesh_->blendShapes.size() && s < weights_.size(); ++s) {
    // A weight of 25 adds a quarter of each delta.
    float w = weights_[s] / 100.0f;
    if (w <= 0) continue;
    const BlendShape& shape = mesh_->blendShapes[s];
    for (size_t i = 0; i < out.positions.size() && i < shape.deltaPositions.size(); ++i) out.positions[i] += shape.deltaPositions[i] * w;
    for (size_t i = 0; i < out.normals.size() && i < shape.deltaNormals.size(); ++i) out.normals[i] += shape.deltaNormals[i] * w;
  }
  // Normalized once after all shapes are summed, so their order does not skew the direction.
  for (Vec3& n : out.normals) n = math::Normalized(n);
  out.RecalculateBounds();
  blendedFrom_ = mesh_->version();
  dirty_ = false;
  return blended_.get();
}

}  // namespace engine
