#pragma once
// What one camera draws in one frame, in order: the background (a skybox pass), the
// before-opaque command lists, opaque geometry front to back, transparent geometry back to front. Built by the shared culling code
// and handed to the back end; valid until the end of the frame's render step.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
class ShaderValues;

struct DrawItem {
  /// None for meshes queued with Graphics::DrawMesh.
  Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Mat4 matrix{1.0f};
  const ShaderValues* overrides = nullptr;
  int queue = 0;
  /// Distance from the camera to the bounds' centre, along its forward axis.
  float depth = 0;
};

struct DrawList {
  /// Full-screen passes drawn right after the clear (the camera's skybox material).
  std::vector<DrawItem> background;
  std::vector<DrawItem> beforeOpaque;
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  /// Renderers that passed culling, in the order their about-to-draw events were raised.
  std::vector<Renderer*> visible;

  size_t size() const { return background.size() + beforeOpaque.size() + opaque.size() + transparent.size(); }
  void Clear() {
    background.clear();
    beforeOpaque.clear();
    opaque.clear();
    transparent.clear();
    visible.clear();
  }
};

}  // namespace engine
