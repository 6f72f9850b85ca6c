#pragma once
// Forwards a raised event asset to a designer-bound scene event, only while switched on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"
#include "game/foundation/ScriptableEvent.h"

class EventHandler : public engine::Component {
 public:
  /// The asset listened to (required).
  engine::Ref<ScriptableEvent> event;
  /// Raised each time `event` is raised while this handler is switched on.
  engine::SceneEvent OnEvent;

  EventHandler() = default;
  /// A copy has the designer fields and no subscription of its own yet.
  EventHandler(const EventHandler& o) : Component(o), event(o.event), OnEvent(o.OnEvent) {}

  void OnEnable() override;
  void OnDisable() override;

  static void Register();

 private:
  void Raise() { OnEvent.Invoke(); }
  // The asset actually subscribed to, so a change of `event` while on cannot leave a listener.
  engine::Ref<ScriptableEvent> _subscribed;
};
