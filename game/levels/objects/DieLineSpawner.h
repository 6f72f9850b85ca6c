#pragma once
// The record marker: each level remembers the farthest progress of a lost run
// ("LastRecord{level}": 0 none, 1.0 won, else that progress). At every launch of a level with a
// record a marker stands on the track there; the running vehicle reaching it bursts the marker
// and, a moment later, shows the new-record canvas. A static service with no scene object: it
// hears the flow manager's surviving events for the whole process and the run's events from
// every launch.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Level;

class DieLineSpawner {
 public:
  /// The level's record as read at the latest launch.
  static inline float LastProgress = 0;

  static constexpr const char* kRecordKeyFormat = "LastRecord{0}";
  /// Stored for a won level: no marker is placed again.
  static constexpr float kWonRecord = 1.0f;
  /// Ray length (track units) from above the record point down to the road.
  static constexpr float kRayLength = 1000;
  /// The layer the marker's ray looks for: the track's road chunks.
  static constexpr const char* kRoadLayer = "Road";

  /// Once per process, before the first scene: hears every launch and every level start.
  static void GameLoaded();
  /// Registers `GameLoaded` to run before the first scene loads.
  static void RegisterStartupHook();

  /// At every launch (after the vehicle's own launch step): listens for the run's end and, for a
  /// level with a record, places the marker.
  static void SpawnDieStone();
  /// At every level start: no canvas still pending from an earlier scene appears.
  static void ResetAnim();
  /// A loss: stores the run's progress as the record when it beats it.
  static void LoseLevel();
  /// A win: the level's record becomes 1.0.
  static void OnLevelWin();
  /// Each progress report of a run with a record: passing the record bursts the marker.
  static void OnProgressChanged(float progress);

  /// The road marker placed at the latest launch (none without a ray hit, or once it is gone).
  static engine::Object* RecordObject() { return _recordObject.get(); }
  /// Whether a new-record canvas is pending.
  static bool WaitShow() { return _waitShow; }
  /// The stored record of level `levelId`.
  static float StoredRecord(int levelId);

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

 private:
  static void ShowRecordCanvas();
  /// Whether a launch happened in this scene for the current level.
  static bool LaunchedHere();

  static inline engine::Ref<engine::Object> _recordObject;
  static inline bool _waitShow = false;
  // The level object and id of the latest launch: a loss counts only for a run of this scene's
  // current level, never for a listener left over from an earlier scene.
  static inline engine::Ref<Level> _launchLevel;
  static inline int _launchLevelId = -1;
};
