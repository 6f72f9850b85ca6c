#pragma once
// A renderer that owns its mesh (swappable at run time) and blends the mesh's blend shapes on
// the CPU. Weights run from 0 to 100 and are clamped.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  /// A copy shares the mesh and weights but blends into a mesh of its own.
  SkinnedMeshRenderer(const SkinnedMeshRenderer& o) : Renderer(o), mesh_(o.mesh_), weights_(o.weights_) {}

  RendererKind kind() const override { return RendererKind::SkinnedMesh; }

  const MeshPtr& sharedMesh() const { return mesh_; }
  /// Swaps the mesh; weights of shapes the new mesh also has (by index) are kept.
  void SetSharedMesh(MeshPtr mesh);

  float GetBlendShapeWeight(int index) const;
  /// Ignored for an index the mesh does not have.
  void SetBlendShapeWeight(int index, float weight);

  const Mesh* drawMesh() const override;
  Bounds localBounds() const override { return mesh_ ? mesh_->bounds() : Bounds{}; }

 private:
  MeshPtr mesh_;
  std::vector<float> weights_;
  mutable std::shared_ptr<Mesh> blended_;
  mutable bool dirty_ = true;
  mutable uint64_t blendedFrom_ = 0;
};

}  // namespace engine
