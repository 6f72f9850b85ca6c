#pragma once
// A connector renderer inside a part: whenever the part reports its neighbours, the connector
// takes the main material of the first neighbour present into one slot of its material list.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class Part;

class MaterialChanger : public engine::Component {
 public:
  /// Slot of the renderer's material list to replace.
  int materialId = 0;

  MaterialChanger() = default;
  MaterialChanger(const MaterialChanger& other) : engine::Component(other), materialId(other.materialId) {}

  /// The `Part::OnConnectionNeighbors` listener. Nothing without neighbours, when the first one
  /// present has no material provider, or (one log line) when `materialId` is outside the list.
  void UpdateMaterial(const std::array<Part*, 4>* parts);

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  engine::Ref<Part> _part;
  engine::Ref<engine::Renderer> _renderer;
  bool _reported = false;
};
