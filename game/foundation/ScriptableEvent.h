#pragma once
// A designer-made event without payload: one asset shared by every scene object that holds it.
// Raising it runs every listener in the order they subscribed.
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/data/Asset.h"

class ScriptableEvent : public engine::Asset {
 public:
  /// Adds `listener`; a listener whose owner is destroyed is dropped at the next raise.
  void Subscribe(engine::Delegate<> listener) { OnInvoke.Add(std::move(listener)); }
  /// Removes one copy of `listener` (equal target and function).
  void Unsubscribe(const engine::Delegate<>& listener) { OnInvoke.Remove(listener); }
  /// Runs every listener as the list stood when the raise began; nothing without listeners.
  void Invoke() { OnInvoke.Raise(); }
  size_t listenerCount() const { return OnInvoke.Count(); }

  /// The asset at resource path "Events/" + `eventName`; none, with one log line, when there is
  /// none of this kind.
  static ScriptableEvent* Load(std::string_view eventName);

  static void Register();

 private:
  engine::Event<> OnInvoke;
};
