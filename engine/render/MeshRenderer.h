#pragma once
// Draws the mesh of the MeshFilter on its object.
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  RendererKind kind() const override { return RendererKind::Mesh; }
  const Mesh* drawMesh() const override;
};

}  // namespace engine
