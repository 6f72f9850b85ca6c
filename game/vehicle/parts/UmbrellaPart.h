#pragma once
#include "game/vehicle/parts/ICompositePart.h"
#include "game/vehicle/parts/IRPMHandler.h"
#include "game/vehicle/parts/Part.h"

/// A drag brake; a blueprint may place it like a box.
class UmbrellaPart : public Part, public IRPMHandler, public ICompositePart {
 public:
  bool CheckNeighborRule(const Part* part) const override;
  void Fire(float, bool) override {}
  int IdMainPart() const override { return _idMainPart; }
  void Initialize(int id, const BoxPartType*, engine::Object*, bool) override { _idMainPart = id; }
  engine::Vec2i CompositeCellPosition() const override { return CellPosition(); }

  static void Register();

 private:
  int _idMainPart = 0;
};
