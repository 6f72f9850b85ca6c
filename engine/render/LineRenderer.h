#pragma once
// A polyline drawn as a ribbon that faces each camera. Points are in world space unless
// `useWorldSpace` is off (then local to the object).
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1};
  Vec4 endColor{1};
  bool useWorldSpace = true;

  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  void SetPosition(int index, Vec3 p);
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(Vec4 color) { startColor = endColor = color; }

  RendererKind kind() const override { return RendererKind::Line; }
  const Mesh* drawMesh() const override { return positions.size() >= 2 ? mesh_.get() : nullptr; }
  Mat4 drawMatrix() const override;
  Bounds localBounds() const override;
  void PrepareForCamera(const Camera& camera) override;

  void OnCreate() override;

 private:
  MeshPtr mesh_;
};

}  // namespace engine
