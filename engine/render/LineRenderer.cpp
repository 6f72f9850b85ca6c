/*
 * Rebuilds a ribbon mesh for one camera at a time: two vertices per point, spread across the view
 * direction, and two triangles per segment. PrepareForCamera must run before the mesh is drawn for
 * a camera, because the shape suits that eye position only. The mesh belongs to one renderer and
 * its contents are replaced on each call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>("Line")) {}
// The copy gets its own mesh; with a shared one, each renderer would overwrite the other's ribbon.
LineRenderer::LineRenderer(const LineRenderer& o)
    : Renderer(o),
      positions(o.positions),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      useWorldSpace(o.useWorldSpace),
      mesh_(std::make_shared<Mesh>("Line")) {}

void LineRenderer::OnCreate() {
  if (!sharedMaterial()) SetSharedMaterial(Material::Create("Unlit/Transparent"));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && static_cast<size_t>(index) < positions.size()) positions[static_cast<size_t>(index)] = p;
}

Mat4 LineRenderer::drawMatrix() const { return useWorldSpace ? Mat4(1.0f) : transform().localToWorld(); }

Bounds LineRenderer::localBounds() const {
  if (positions.empty()) return {};
  Bounds b{positions[0], Vec3(0)};
  for (const Vec3& p : positions) b.Encapsulate(p);
  // The ribbon turns with the eye, so half the wider end is added on each axis.
  b.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void LineRenderer::PrepareForCamera(const Camera& camera) {
  Mesh& m = *mesh_;
  m.Clear();
  const size_t n = positions.size();
  if (n < 2) return;
  Mat4 toLocal = glm::inverse(drawMatrix());
  // The eye is brought into the space of the points, which may be local.
  Vec3 eye = math::MultiplyPoint(toLocal, camera.transform().position());
  std::vector<uint32_t> tris;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    Vec3 p = positions[i];
    // Inner points take the direction between both neighbours; the ends use their single segment.
    Vec3 dir = math::Normalized(positions[std::min(i + 1, n - 1)] - positions[i > 0 ? i - 1 : 0]);
    Vec3 side = math::Normalized(glm::cross(dir, eye - p));
    float half = math::Lerp(startWidth, endWidth, t) * 0.5f;
    Vec4 c = glm::mix(startColor, endColor, t);
    for (float s : {-1.0f, 1.0f}) {
      m.positions.push_back(p + side * half * s);
      m.colors.push_back(c);
      m.uvs[0].emplace_back(t, s < 0 ? 0.0f : 1.0f);
    }
    if (i + 1 < n) {
      uint32_t a = static_cast<uint32_t>(i * 2);
      // Segment 1 has a = 2 and gives triangles 2,3,5 and 2,5,4.
      tris.insert(tris.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  m.subMeshes = {std::move(tris)};
  m.SetBounds(localBounds());
  m.MarkChanged();
}

}  // namespace engine
