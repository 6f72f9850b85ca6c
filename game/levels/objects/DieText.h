#pragma once
// The loss window's line with the run's progress as a percentage: `minProc` at the start of
// the track, 100 at its end, in a randomly chosen format.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class DieText : public engine::Component {
 public:
  /// Texts with {0} for the percentage.
  std::vector<std::string> formats;
  /// The percentage shown at progress 0.
  int minProc = 0;

  /// (100 − `minProc`) · clamp01(progress) + `minProc`, truncated toward zero.
  static int Percent(float progress, int minProc);

  void OnCreate() override;

  static void Register();
};
