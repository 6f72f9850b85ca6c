#pragma once
/// Receives the vehicle's drive input each frame of a run.
class IRPMHandler {
 public:
  virtual ~IRPMHandler() = default;
  virtual void Fire(float amount, bool hold) = 0;
};
