#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/vehicle/parts/BreakablePart.h"
#include "game/vehicle/parts/ICompositePart.h"

/// The driver.
class PlayerPart : public BreakablePart, public ICompositePart {
 public:
  /// The current driver.
  static inline engine::Ref<PlayerPart> Instance;

  /// Anchor of the run camera's follow point.
  engine::Ref<engine::Object> Follow;
  /// Shown when the driver breaks.
  engine::Ref<engine::Object> ragdoll;
  engine::Ref<engine::Object> debris;

  bool CheckNeighborRule(const Part* part) const override;
  int IdMainPart() const override { return _idMainPart; }
  void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) override;
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }
  engine::Object* Debris() const override { return debris.get(); }
  float DestroyForce() const override { return _destroyForce; }

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();

 private:
  int _idMainPart = 0;
  float _destroyForce = 0;
};
