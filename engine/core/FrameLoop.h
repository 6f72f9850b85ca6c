#pragma once
// The frame loop as named phases of named steps. Start-up hooks may read the current
// description, insert steps of their own and hand it back. One frame runs the phases in
// order; the "FixedStep" phase runs once per physics step (0 to 8 times per frame).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FrameStep {
  /// Names the step's kind, so a step can be found and replaced.
  std::string type;
  std::function<void()> run;
};

struct FramePhase {
  std::string name;
  std::vector<FrameStep> steps;
};

struct FrameLoopDescription {
  std::vector<FramePhase> phases;

  FramePhase* Find(std::string_view phase);
  const FramePhase* Find(std::string_view phase) const;
  /// Inserts `step` at `index` of `phase` (clamped; -1 appends). False when no such phase.
  bool Insert(std::string_view phase, FrameStep step, int index = -1);
  /// Inserts before or after the first step of `type`; false when it is missing.
  bool InsertBefore(std::string_view phase, std::string_view type, FrameStep step);
  bool InsertAfter(std::string_view phase, std::string_view type, FrameStep step);
  bool Has(std::string_view phase, std::string_view type) const;
};

class FrameLoop {
 public:
  // Phase names, in frame order.
  /// Once per frame, before everything else: the platform's events (window, focus), so the
  /// frame's game code already sees them.
  static constexpr const char* kEvents = "Events";
  static constexpr const char* kFixedStep = "FixedStep";
  static constexpr const char* kWaits = "Waits";
  static constexpr const char* kUpdate = "Update";
  static constexpr const char* kLateUpdate = "LateUpdate";
  static constexpr const char* kRender = "Render";
  static constexpr const char* kEndOfFrame = "EndOfFrame";

  static FrameLoopDescription GetCurrent();
  static void Set(FrameLoopDescription description);
  /// The engine's own loop with the steps of the installed modules, before any game hook.
  static FrameLoopDescription GetDefault();

  /// Runs every step of `phase` in the current description.
  static void RunPhase(std::string_view phase);

  /// The runtime builds the default description when it starts (core steps, then modules').
  static void SetDefault(FrameLoopDescription description);
};

}  // namespace engine
