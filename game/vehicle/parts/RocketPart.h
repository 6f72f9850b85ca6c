#pragma once
// A rocket: it keeps its own rotation and aims one of its two nozzle children instead. Child 1
// serves when the mounting neighbour lies to its right and pushes against its right axis; child
// 0 serves every other facing, turned by it, and pushes along its up axis.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/TurboPart.h"

class RocketPart : public TurboPart {
 public:
  RocketPart() = default;
  /// A copy keeps the designer fields and is not aimed yet.
  RocketPart(const RocketPart& other) : TurboPart(other) {}

  /// None until the rocket is first mounted, else the nozzle whose axis gives the thrust.
  engine::Object* ForcePivot() const { return _forcePivot.get(); }
  /// Zero while no nozzle is chosen; facing Right the reverse of the pivot's right axis,
  /// otherwise the pivot's up axis.
  engine::Vec3 GetForceDir() const override;

  static void Register();

 protected:
  void SetUp() override;
  /// Chooses and turns the nozzle by the first neighbour present (Up, Right, Down, Left); with no
  /// neighbour only nozzle 0's local position goes back to the centre.
  void UpdateStateChild() override;

 private:
  engine::Object* Nozzle(size_t index) const;

  engine::Ref<engine::Object> _forcePivot;
};
