#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/BreakablePart.h"
#include "game/vehicle/parts/ICompositePart.h"

/// The driver: the part the track progress, the finish, the balloon tow and the idle counter
/// follow.
class PlayerPart : public BreakablePart, public ICompositePart {
 public:
  /// The last driver created; a weak handle, none once it is destroyed.
  static inline engine::Ref<PlayerPart> Instance;

  /// Anchor of the run camera's follow point (outside the first child, which breaking destroys).
  engine::Ref<engine::Object> Follow;
  /// Shown when the driver breaks.
  engine::Ref<engine::Object> ragdoll;
  engine::Ref<engine::Object> debris;

  bool CheckNeighborRule(const Part* part) const override;
  int IdMainPart() const override { return _idMainPart; }
  /// The id and the impact threshold; the driver takes nothing else from the box type.
  void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) override;
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }
  engine::Object* Debris() const override { return debris.get(); }
  float DestroyForce() const override { return _destroyForce; }

  /// The driver's `OnBreak` listener: the ragdoll comes on.
  void Break();
  /// From now on no impact breaks the driver (the balloon tow carries it).
  void UseBalloon();

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  int _idMainPart = 0;
  float _destroyForce = 0;
};
