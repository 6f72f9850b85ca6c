#pragma once
// A tutorial step gate. It remembers in the stored preferences that its step was done and, at
// its first frame (after every other object's, order +1000), starts the step, skips it or ends
// it at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class TutorPoint : public engine::Component {
 public:
  /// Step identifier: the stored key is "TutorPoint:" + ID.
  std::string ID;
  /// Raised when the step starts.
  engine::SceneEvent onStart;
  /// Raised when the step ends (done now, done earlier, or skipped).
  engine::SceneEvent onEnd;
  /// Raised before `onEnd` when the step was done earlier.
  engine::SceneEvent onSkip;
  /// The step ends at once at its first frame unless held by `NotSkip`.
  bool skipable = false;

  static constexpr const char* kKeyPrefix = "TutorPoint:";
  std::string Key() const { return kKeyPrefix + ID; }

  /// Holds a skipable step so it starts.
  void NotSkip() { _cantSkip = true; }
  /// Marks the step done and raises `onEnd`; nothing on an inactive object.
  void End();

  int ExecutionOrder() const override { return 1000; }
  void OnStart() override;

  static void Register();

 private:
  bool _cantSkip = false;
};
