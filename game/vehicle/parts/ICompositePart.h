#pragma once
// A part a level's blueprint places: it has no part type, is placed and stored by its blueprint
// entry number, and does not count as a part the player placed.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BoxPartType;

class ICompositePart {
 public:
  virtual ~ICompositePart() = default;
  /// The blueprint entry that placed the part.
  virtual int IdMainPart() const = 0;
  /// Set-up by the blueprint placement, right after the part was created from its template.
  virtual void Initialize(int id, const BoxPartType* partType, engine::Object* child, bool useStar) = 0;
  virtual engine::Vec2i CompositeCellPosition() const = 0;
};
