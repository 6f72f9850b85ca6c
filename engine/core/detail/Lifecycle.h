#pragma once
// The engine's side of the component lifecycle: set-up in execution order, the update lists,
// first-frame calls and deferred destruction. Game code never includes this header.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Object;
class Component;
}

namespace engine::detail {

class Lifecycle {
 public:
  enum List { kFrame = 0, kLate = 1, kStep = 2, kStart = 3 };

  /// Creation and enable for every component in `root`'s subtree that is now active.
  static void Activate(Object& root);
  /// The same for several trees set up together (a scene's roots): one order across all.
  static void Activate(const std::vector<Object*>& roots);
  /// Disable for every enabled component in `root`'s subtree that is no longer active.
  static void Deactivate(Object& root);
  static void ComponentAdded(Component& c);
  static void SetEnabled(Component& c, bool enabled);
  static void DropFromList(Component& c, List list);

  static void RequestDestroy(Object& o, float delay);
  static void RequestDestroy(Component& c, float delay);
  static void DestroyNow(Object& o);
  static void DestroyNow(Component& c);
  /// Tears a whole top-level tree down (scene unload) and frees it.
  static void TeardownTree(Object& root);

  // Frame-loop steps.
  static void RunStarts();
  static void RunFrame();
  static void RunLate();
  static void RunStep();
  /// Counts delayed destroys down and carries out every destroy requested this frame.
  static void FlushDestroyed();

  static uint64_t NextInstanceId();
  static size_t UpdateCount(List list);
  /// Drops every queued destroy and update entry (runtime shutdown, after the scenes are gone).
  static void Reset();

  static std::string Describe(const Component& c);

 private:
  // Each runs one callback and keeps the flags and update lists in step with it.
  static void CreateOne(Component* c);
  static void EnableOne(Component* c);
  static void DisableOne(Component* c);
  static void TeardownOne(Component* c);
};

}  // namespace engine::detail
