#pragma once
// Conversions between facings, side flags, grid offsets and angles.
#include <array>

#include "engine/core/Math.h"
#include "game/foundation/DirectionFlags.h"
#include "game/foundation/IndexDirection.h"

class DirectionConversion {
 public:
  /// Grid offsets indexed by IndexDirection: Up (0,1), Right (1,0), Down (0,-1), Left (-1,0).
  static inline const std::array<engine::Vec2i, 4> Offsets = {
      engine::Vec2i(0, 1), engine::Vec2i(1, 0), engine::Vec2i(0, -1), engine::Vec2i(-1, 0)};

  /// The flag of `index`; None above 3.
  static DirectionFlags ToDirection(IndexDirection index);
  /// `direction` seen from a part facing `orientation`: (orientation + direction) & 3.
  static IndexDirection GetRelativeDirection(IndexDirection direction, IndexDirection orientation);
  /// Whether `flags` holds the flag of `direction`; false above 3.
  static bool Contains(DirectionFlags flags, IndexDirection direction);
  /// The facing of a signed angle in degrees (bounds exclusive; NaN and |angle| >= 135 give Down).
  static IndexDirection GetDirection(float angle);
  /// Offsets[direction]; `direction` must be 0 to 3.
  static engine::Vec2i GetVector(IndexDirection direction);
  /// Signed angle in degrees from `reference` to `offset` in the grid plane: the arc cosine of
  /// their normalised dot product (clamped; 0 when either is zero), positive when `offset` lies
  /// counter-clockwise of `reference` (r.x·d.y − r.y·d.x ≥ 0). Parts turn it into a facing.
  static float SignedAngle(engine::Vec2 reference, engine::Vec2 offset);
};
