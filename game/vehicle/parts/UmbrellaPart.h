#pragma once
// A drag brake, opposite to the thrust parts: while the touch is released it holds its body back
// against motion along its axis, and its canopy's first blend shape follows the drive value. It
// stands on its neighbour as a propeller does; a blueprint may place it like a box.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/vehicle/parts/ICompositePart.h"
#include "game/vehicle/parts/IRPMHandler.h"
#include "game/vehicle/parts/MountOrientation.h"
#include "game/vehicle/parts/Part.h"

class UmbrellaPart : public Part, public IRPMHandler, public ICompositePart {
 public:
  /// Speeds (m/s) at or below this have no direction, so no drag.
  static constexpr float kMinSpeed = 1e-5f;

  // --- Designer fields ---
  /// The canopy; its blend shape 0 goes from 0 (released) to 100 (fully held).
  engine::Ref<engine::SkinnedMeshRenderer> renderer;
  /// Drag strength (N per m/s).
  float brakeForce = 1;

  UmbrellaPart() = default;
  /// A copy keeps the designer fields and starts with no drag share.
  UmbrellaPart(const UmbrellaPart& other);

  bool CheckNeighborRule(const Part* part) const override;
  /// The drag share becomes 1 − `amount`, whether or not the part is broken or connected.
  void Fire(float amount, bool hold) override;
  int IdMainPart() const override { return _idMainPart; }
  void Initialize(int id, const BoxPartType*, engine::Object*, bool) override { _idMainPart = id; }
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }

  /// The drag share: 1 − the drive value; 0 before the first drive input.
  float Control() const { return _control; }
  bool Inverse() const { return _mount.inverse; }
  bool Horizontal() const { return _mount.horizontal; }
  /// The direction the drag pushes in: the part's up axis when `Inverse`, otherwise its reverse.
  engine::Vec3 DragDirection() const;
  /// The drag on a body moving at `velocity`: along `direction`, speed × how directly the body
  /// moves against `direction` (0..1) × `control` × `brakeForce`.
  static engine::Vec3 DragForce(engine::Vec3 direction, engine::Vec3 velocity, float control, float brakeForce);

  static void Register();

 protected:
  /// Each physics step of the run, while unbroken: the drag on the main body.
  void FixedUpdateInGame() override;
  /// Each frame of the run: the canopy's blend shape follows the drive value.
  void UpdateInGame() override;
  /// Turns the underside to the mounting neighbour.
  void UpdateStateChild() override;

 private:
  int _idMainPart = 0;
  float _control = 0;
  MountOrientation::AxisMount _mount;
};
