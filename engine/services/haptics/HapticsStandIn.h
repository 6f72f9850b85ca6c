#pragma once
// The local stand-in for the haptics library: logs one line per call and records the latest
// calls so tests can read what was asked and what would have played. A device without a motor can be
// scripted with `SetAvailable(false)`.
#include <vector>

#include "engine/services/haptics/HapticsService.h"

namespace engine {

struct HapticsCall {
  enum class Kind { PlayPreset, SetEnabled };
  Kind kind;
  /// PlayPreset: the number asked for.
  int preset = -1;
  /// SetEnabled: the value set.
  bool enabled = false;
  /// PlayPreset: whether a pattern would have played.
  bool played = false;
};

class HapticsStandIn : public HapticsService {
 public:
  void PlayPreset(int preset) override;
  void SetEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }

  /// False scripts a device without haptics: nothing plays, the switch still answers.
  void SetAvailable(bool available) { available_ = available; }
  bool available() const { return available_; }

  const std::vector<HapticsCall>& calls() const { return calls_; }
  /// The presets that would have played, in order.
  std::vector<int> played() const;
  void ClearCalls() { calls_.clear(); }

 private:
  bool enabled_ = true;
  bool available_ = true;
  std::vector<HapticsCall> calls_;
};

}  // namespace engine
