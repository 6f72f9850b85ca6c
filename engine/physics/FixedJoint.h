#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Locks the two bodies in the relative pose they had when the joint was made.
class FixedJoint : public Joint {
 protected:
  Kind kind() const override { return Kind::Fixed; }
};

}  // namespace engine
