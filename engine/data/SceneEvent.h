#pragma once
// A designer event: a list of bindings, each a target (a component, or a record such as an
// event asset), the name of one of its registered operations and an optional literal argument.
// Scene data fills it; code raises it with `Invoke()`. Code may add listeners of its own as
// well; those run after the bindings and are not copied with the component.
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Argument.h"
#include "engine/data/Codec.h"

namespace engine {

struct SceneBinding {
  /// A component, or a record (an event asset) named by its resource path.
  Ref<Trackable> target;
  std::string operation;
  Argument argument;
};

class SceneEvent {
 public:
  SceneEvent() = default;
  SceneEvent(const SceneEvent& o) : bindings(o.bindings) {}
  SceneEvent& operator=(const SceneEvent& o) {
    bindings = o.bindings;
    return *this;
  }

  std::vector<SceneBinding> bindings;

  /// Calls every binding in order (a target that is gone is skipped), then the code listeners.
  void Invoke() const;
  void AddListener(Delegate<> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveListener(const Delegate<>& listener);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t bindingCount() const { return bindings.size(); }

 private:
  mutable std::vector<Delegate<>> listeners_;
};

/// Bindings in files: `[{"target": {"ref": 7}, "operation": "Restart", "argument": false}]`.
/// A target that names an object binds to its first component with that operation; a target
/// `{"asset": "events/OnWin"}` binds to a record.
template <>
struct Codec<SceneEvent> {
  static constexpr bool kHasRefs = true;
  static Json Write(const SceneEvent& e, WriteContext& ctx, const FieldPath* at);
  static void Read(SceneEvent& e, const Json& j, ReadContext& ctx, const FieldPath* at);
  static void Remap(SceneEvent& e, const RemapContext& ctx);
};

}  // namespace engine
