#pragma once
// Base of everything the cameras draw: a list of shared materials, per-renderer overrides,
// show and hide, world bounds, and the "about to be drawn by this camera" event raised after
// that camera's culling. A hidden renderer keeps its bounds and stays enumerable.
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

enum class RendererKind { Mesh, SkinnedMesh, Line, Particles, Text };

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  virtual RendererKind kind() const = 0;

  // Materials: sub-mesh i is drawn with material i; with no material at all the error material.
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(MaterialPtr material);
  /// This renderer's own copy of its first material, made on first use.
  MaterialPtr material();

  /// Shown renderers are drawn; hiding keeps the renderer enabled and enumerable.
  bool isVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Per-renderer overrides: each setter changes one property and keeps the others. A value
  // whose type differs from the first material's declaration is ignored with one log line.
  void SetOverrideColor(const std::string& property, Vec4 color) { SetOverride(property, ShaderValue::Color(color)); }
  void SetOverrideVector(const std::string& property, Vec4 v) { SetOverride(property, ShaderValue::Vector(v)); }
  void SetOverrideFloat(const std::string& property, float value) { SetOverride(property, ShaderValue::Float(value)); }
  void SetOverrideInt(const std::string& property, int value) { SetOverride(property, ShaderValue::Int(value)); }
  void SetOverrideTexture(const std::string& property, TexturePtr t) { SetOverride(property, ShaderValue::Tex(std::move(t))); }
  bool SetOverride(const std::string& property, ShaderValue value);
  const ShaderValues& overrides() const { return overrides_; }
  /// Replaces every override at once.
  void SetOverrides(ShaderValues values) { overrides_ = std::move(values); }
  void ClearOverrides() { overrides_.Clear(); }

  /// The mesh drawn this frame (none: nothing to draw).
  virtual const Mesh* drawMesh() const = 0;
  /// Local to world matrix of the drawn mesh (world-space renderers give identity).
  virtual Mat4 drawMatrix() const;
  virtual Bounds localBounds() const;
  /// The world box of the drawn geometry.
  virtual Bounds worldBounds() const;
  int subMeshCount() const;
  /// Called once per camera before culling, for geometry that faces the camera.
  virtual void PrepareForCamera(const Camera&) {}

  /// Raised for each camera that is about to draw this renderer, after its culling.
  Event<Camera&> onWillRender;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  std::vector<MaterialPtr> materials_;
  ShaderValues overrides_;
  std::set<std::string> reported_;
  bool visible_ = true;
  bool ownMaterial_ = false;
  int registryIndex_ = -1;
};

}  // namespace engine
