#pragma once
// The grid part that carries a wheel (the wheel's physics sits on a child object). On the build
// screen it turns its up axis to the neighbour it hangs on and shows its mount only while it
// has one; at launch an unmounted wheel part loses its main body and keeps its wheel.
#include "engine/core/Ref.h"
#include "game/vehicle/parts/IBreakForceProvider.h"
#include "game/vehicle/parts/Part.h"

namespace engine {
class Renderer;
}

class WheelPart : public Part, public IBreakForceProvider {
 public:
  /// Brake strength handed to the wheel's controller.
  float breakWheelForce = 0;

  WheelPart() = default;
  /// A copy keeps the designer fields and starts as a newly created part.
  WheelPart(const WheelPart& other) : Part(other), breakWheelForce(other.breakWheelForce) {}

  bool CheckNeighborRule(const Part* part) const override;
  float BreakWheelForce() const override { return breakWheelForce; }
  /// The part has at least one neighbour (it is mounted).
  bool ActiveGrid() const { return _activeGrid; }
  /// The mount: the renderer on the part's first child.
  engine::Renderer* MountRenderer() const { return _renderer.get(); }

  static void Register();

 protected:
  void SetUp() override;
  void UpdateStateChild() override;
  void OnGameStart() override;

 private:
  engine::Ref<engine::Renderer> _renderer;
  bool _activeGrid = false;
};
