/*
 * Holds a renderer's materials and overrides and keeps it registered with Graphics while it is
 * enabled. Bounds and sub-mesh count derive from drawMesh(), which subclasses supply, and fall
 * back to default bounds and 0 when it returns null.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/render/Graphics.h"

namespace engine {

// The log record, the registry index and the event's listeners are not copied, so the copy starts
// unregistered and reports its own mismatches.
Renderer::Renderer(const Renderer& other)
    : Component(other), materials_(other.materials_), overrides_(other.overrides_), visible_(other.visible_) {
  // A copied renderer shares the original's instance until it asks for its own.
  ownMaterial_ = false;
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_[0] = std::move(m);
  ownMaterial_ = false;
}

MaterialPtr Renderer::material() {
  if (!ownMaterial_) {
    MaterialPtr base = sharedMaterial();
    MaterialPtr copy = base ? std::make_shared<Material>(*base) : std::make_shared<Material>(Shader::Error());
    copy->name += " (Instance)";
    SetSharedMaterial(copy);
    // Must follow SetSharedMaterial, which clears the flag; otherwise each call would make another
    // copy.
    ownMaterial_ = true;
  }
  return materials_[0];
}

bool Renderer::SetOverride(const std::string& property, ShaderValue value) {
  // Without a material there is no declaration to check against, so the value is stored as given.
  if (MaterialPtr m = sharedMaterial()) {
    std::string owner = "Renderer on '" + object().name() + "'";
    if (!Material::CheckType(*m->shader(), property, value, owner, reported_)) return false;
  }
  overrides_.Set(property, std::move(value));
  return true;
}

Mat4 Renderer::drawMatrix() const { return transform().localToWorld(); }

Bounds Renderer::localBounds() const {
  const Mesh* m = drawMesh();
  return m ? m->bounds() : Bounds{};
}

Bounds Renderer::worldBounds() const { return localBounds().Transformed(drawMatrix()); }

int Renderer::subMeshCount() const {
  const Mesh* m = drawMesh();
  return m ? m->subMeshCount() : 0;
}

void Renderer::OnEnable() { Graphics::Register(this); }
void Renderer::OnDisable() { Graphics::Unregister(this); }

}  // namespace engine
