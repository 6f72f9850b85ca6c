#pragma once
// A designer-made event with a sender and a payload of any type (carried as std::any, the way a
// number is boxed). The game raises buses with float payloads only.
#include <any>
#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

class ScriptableEventBus : public engine::Asset {
 public:
  /// Listeners get the sender (none allowed) and the payload.
  using Listener = engine::Delegate<const engine::Trackable*, const std::any&>;

  void Subscribe(Listener listener) { OnInvoke.Add(std::move(listener)); }
  void Unsubscribe(const Listener& listener) { OnInvoke.Remove(listener); }
  size_t listenerCount() const { return OnInvoke.Count(); }

  /// Runs every listener with `sender` and `data`; nothing without listeners.
  template <class T>
  void Invoke(const engine::Trackable* sender, T data) {
    if (OnInvoke.Empty()) return;  // no boxing when nobody hears it
    OnInvoke.Raise(sender, std::any(std::move(data)));
  }

  /// The asset at resource path "Events/" + `eventName`; none, with one log line.
  static ScriptableEventBus* Load(std::string_view eventName);

  static void Register();

 private:
  // Scene bindings raise a bus with a float and no sender.
  void InvokeFloat(float value) { Invoke<float>(nullptr, value); }

  engine::Event<const engine::Trackable*, const std::any&> OnInvoke;
};
