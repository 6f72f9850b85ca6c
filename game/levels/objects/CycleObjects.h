#pragma once
// A turning decor stand that shows one randomly chosen item of its list at a time, each item
// once and each for a shorter time, down to `minTimePerCycle`; with the list used up it shows
// nothing and keeps turning.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class CycleObjects : public engine::Component {
 public:
  // --- Designer fields ---
  /// Seconds the current item is shown.
  float cycleTime = 0;
  /// Degrees per second about the local y axis.
  float rotationSpeed = 0;
  /// Factor on `cycleTime` after each item.
  float reduceTimePerCycle = 0;
  /// Shortest time per item (s).
  float minTimePerCycle = 0;
  /// Templates of the items still to show.
  std::vector<engine::Ref<engine::Object>> cycleList;

  // --- Run-time state ---
  float currentCycleTime = 0;
  int currentCycle = 0;
  /// The shown copy.
  engine::Ref<engine::Object> currentAsset;

  /// The next item's time after one of `time`: `time` × `reduceTimePerCycle`, never above `time`
  /// and never below `minTimePerCycle`; when the minimum is above `time`, the minimum.
  static float NextCycleTime(float time, float reduce, float minimum);

  void OnStart() override;
  void OnFrame() override;

  static void Register();

 private:
  void NewCycle();
  void EndOfItem();
};
