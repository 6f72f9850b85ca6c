#pragma once
// The part-side supplier of the main material a connector next to the part takes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/vehicle/parts/IMaterialProvider.h"

class MaterialProvider : public engine::Component, public IMaterialProvider {
 public:
  /// Slot of the main material in the renderer's list.
  int materialId = 0;

  MaterialProvider() = default;
  MaterialProvider(const MaterialProvider& other) : engine::Component(other), materialId(other.materialId) {}

  /// The renderer's shared material at `materialId`, or its first one when the slot is outside
  /// the list (none without renderer or materials).
  engine::MaterialPtr GetMainMaterial() override;

  void OnCreate() override;

  static void Register();

 private:
  engine::Ref<engine::Renderer> _renderer;
};
