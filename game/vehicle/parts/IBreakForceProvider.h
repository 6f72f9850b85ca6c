#pragma once
/// The braking force a wheel part hands to its wheel controller.
class IBreakForceProvider {
 public:
  virtual ~IBreakForceProvider() = default;
  virtual float BreakWheelForce() const = 0;
};
