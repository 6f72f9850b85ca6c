#pragma once
#include "game/vehicle/parts/BreakablePart.h"
#include "game/vehicle/parts/ICompositePart.h"

/// A preset box of the level's blueprint.
class MainPart : public BreakablePart, public ICompositePart {
 public:
  bool CheckNeighborRule(const Part* part) const override;
  int IdMainPart() const override { return _idMainPart; }
  void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) override;
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }
  float DestroyForce() const override { return _destroyForce; }
  /// The box bears a star that still counts.
  bool UseStar() const { return _useStar; }

  static void Register();

 protected:
  int _idMainPart = 0;
  float _destroyForce = 0;
  bool _useStar = false;
};
