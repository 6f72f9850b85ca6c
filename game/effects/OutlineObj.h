#pragma once
// Makes the renderer on its object outlinable. At switch-on it writes the outline colour, width
// and scale mode into the renderer's per-renderer overrides; every frame of play it pulses the
// width and takes the manager's colour; each time a camera is about to draw the renderer it
// reports itself to the outline manager for that camera.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class OutlineObj : public engine::Component {
 public:
  /// The renderer on the same object, taken at switch-on.
  engine::Ref<engine::Renderer> Render;
  /// Sub-meshes of the object's mesh, taken at switch-on.
  int SubMeshCount = 0;

  // Designer values
  /// The outline shader's scale mode ("_UseScale" 1); also pulses by a factor of 1 instead of 10.
  bool useScaleShader = false;
  /// The outline colour outside play.
  engine::Vec4 color{1, 1, 1, 1};
  /// The base outline width.
  float outlineWidth = 1;

  OutlineObj() = default;
  /// A copy keeps the designer values and has not taken its renderer yet.
  OutlineObj(const OutlineObj& o)
      : Component(o), useScaleShader(o.useScaleShader), color(o.color), outlineWidth(o.outlineWidth) {}

  /// The pulsing width at game time `t` for a pulse of `speed` and `amplitude`: from
  /// `outlineWidth` up to `outlineWidth` × (1 + k × `amplitude`), k = 1 in scale mode, else 10.
  float PulseWidth(float t, float speed, float amplitude) const;

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

  static void Register();

 private:
  friend class OutlineSystem;
  void OnWillRender(engine::Camera& camera);

  bool reportedNoRenderer_ = false;
  /// Set by the manager while it builds a list, so an object reported twice is drawn once.
  uint64_t buildMark_ = 0;
};
