#pragma once
// How the parts that stand on a neighbour (propellers, rockets, umbrellas) read which way they
// face from the grid: the signed planar angle from "straight down" to the neighbour's cell.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/foundation/IndexDirection.h"

class Part;

namespace MountOrientation {

/// The reference every mount angle is measured from: the cell below.
inline const engine::Vec2 kDown{0, -1};

/// Signed angle in degrees from `from` to `to`: 0 when either is (nearly) zero, otherwise the
/// clamped arc cosine, positive when the turn from `from` to `to` is counter-clockwise (or none).
float SignedAngle(engine::Vec2 from, engine::Vec2 to);

/// The mount angle of `neighbor` seen from `part`: the signed angle from the cell below to the
/// neighbour's cell less the cell `part` searches from.
float NeighborAngle(const Part& part, const Part& neighbor);

/// Where a part that stands on its neighbour with its underside (propeller, umbrella) points.
struct AxisMount {
  /// Rotation about the view axis, in degrees (Euler (0, 0, angle)).
  float angle = 90;
  IndexDirection orientation = IndexDirection::Right;
  /// The part lies sideways: its up axis is less than 60 degrees from level.
  bool horizontal = false;
  /// The part's up axis points (nearly) at world left when sideways, world down otherwise.
  bool inverse = false;

  /// The angle and facing from all four neighbours of `part`: one neighbour gives its angle;
  /// two give the first one beside the part (in Up, Right, Down, Left order), else the last one
  /// present; none, three or four give 90 degrees, facing Right.
  static AxisMount Of(const Part& part);
  /// Turns `transform` to the angle (world rotation), then reads `horizontal` and `inverse` off
  /// its up axis.
  void Apply(engine::Transform& transform);
};

}  // namespace MountOrientation
