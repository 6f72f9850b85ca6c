#pragma once
#include "engine/core/Event.h"
#include "game/vehicle/parts/IRPMHandler.h"
#include "game/vehicle/parts/IRPMProvider.h"
#include "game/vehicle/parts/Part.h"

/// A thrust part; its push along its thrust direction belongs to the run phase.
class TurboPart : public Part, public IRPMHandler, public IRPMProvider {
 public:
  TurboPart() = default;
  TurboPart(const TurboPart& other) : Part(other) {}

  bool CheckNeighborRule(const Part* part) const override;
  void Fire(float amount, bool hold) override;
  engine::Event<float>& OnRpmChange() override { return _onRpmChange; }
  float RPM() const override { return _rpm; }

 private:
  engine::Event<float> _onRpmChange;
  float _rpm = 0;
};
