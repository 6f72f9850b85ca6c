#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/BreakablePart.h"
#include "game/vehicle/parts/ICompositePart.h"

/// A preset box of the level's blueprint: its look, mass, strength and sounds come from a box
/// type at placement, and it may bear a star that counts toward the rating.
class MainPart : public BreakablePart, public ICompositePart {
 public:
  bool CheckNeighborRule(const Part* part) const override;
  int IdMainPart() const override { return _idMainPart; }
  /// The box set-up: star, id, mesh and materials, mass and break force, the break and hit
  /// sounds, decoration and debris copies, impact threshold, then the part set-up again, and the
  /// star check at the late launch event. Without a box type only the id, star and check are set.
  void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) override;
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }
  engine::Object* Debris() const override { return _debris.get(); }
  float DestroyForce() const override { return _destroyForce; }
  /// The box bears a star that still counts.
  bool UseStar() const { return _useStar; }

  void Explosion() override;
  /// A joint on the box's own object broke: the star goes first.
  void OnJointBreak(float force) override;
  /// At the late launch event, once: a star-bearing box that does not reach the driver loses
  /// its star.
  void CheckPlayerConnection();

  void OnTeardown() override;

  static void Register();

 protected:
  int _idMainPart = 0;
  engine::Ref<engine::Object> _debris;
  float _destroyForce = 0;
  bool _useStar = false;

 private:
  void LoseStar();
};
