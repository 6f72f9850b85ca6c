#pragma once
// A propeller: it stands on its neighbour with its underside and pushes along its up axis
// (against it when it hangs upside down or faces world right), so in the build pose it pushes up
// when mounted above or below a neighbour and towards +x when mounted beside one.
#include "game/vehicle/parts/MountOrientation.h"
#include "game/vehicle/parts/TurboPart.h"

class PropellerPart : public TurboPart {
 public:
  PropellerPart() = default;
  PropellerPart(const PropellerPart& other) : TurboPart(other) {}

  /// The part's up axis, reversed when `Inverse`.
  engine::Vec3 GetForceDir() const override;
  /// Thrust runs against the part's up axis.
  bool Inverse() const { return _mount.inverse; }
  /// The part lies sideways.
  bool Horizontal() const { return _mount.horizontal; }

  static void Register();

 protected:
  /// Turns the underside to the mounting neighbour.
  void UpdateStateChild() override;

 private:
  MountOrientation::AxisMount _mount;
};
