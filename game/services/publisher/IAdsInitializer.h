#pragma once
// A module that starts once its mediation service has started.
class IAdsInitializer {
 public:
  virtual ~IAdsInitializer() = default;
  virtual void Initialize() = 0;
};
