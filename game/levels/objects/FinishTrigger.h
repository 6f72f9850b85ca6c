#pragma once
// The finish line: a trigger volume near the end of the track. When the driver enters it during
// a run, the run is rated one to three stars against the count of star-bearing boxes taken at
// launch, and the class-wide `OnPlayerEndLevel` reports it, once.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class FinishTrigger : public engine::Component {
 public:
  /// The run reached the finish, with its stars (1 to 3).
  static inline engine::Event<int> OnPlayerEndLevel;

  /// 3 when every star box of the launch still counts, 2 when some do, 1 when none do.
  static int Stars(int countAtLaunch, int countNow);

  /// The star-box count taken at the latest launch (0 until then).
  int PartCountAtLaunch() const { return _partCount; }
  /// Whether the finish has reported.
  bool Locked() const { return _lock; }

  void OnCreate() override;
  void OnTriggerBegin(engine::Collider& other) override;
  void OnTeardown() override;

  static void Register();

 private:
  void Snapshot();

  int _partCount = 0;
  bool _lock = false;
};
