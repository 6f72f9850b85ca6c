#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
  // Looked up each time: designers add and swap the filter freely, and the lookup is one scan of
  // a few components.
  const MeshFilter* f = object().GetComponent<MeshFilter>();
  return f ? f->sharedMesh.get() : nullptr;
}

}  // namespace engine
