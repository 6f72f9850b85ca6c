/*
 * Ties a listener on a shared event asset to the time this component is switched on: enabling
 * subscribes, disabling removes that entry, and a raise in between is passed on to OnEvent.
 */
#include "game/foundation/EventHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"

void EventHandler::OnEnable() {
  if (!event) {
    engine::Log::Error("EventHandler on '" + object().name() + "': no event asset; nothing to listen to");
    return;
  }
  _subscribed = event;
  // (this, Raise) is the listener's identity: switching off removes exactly this entry.
  _subscribed->Subscribe(engine::Delegate<>(this, &EventHandler::Raise));
}

void EventHandler::OnDisable() {
  // Null after an OnEnable that found no event, so there is nothing to remove.
  if (ScriptableEvent* e = _subscribed.get()) e->Unsubscribe(engine::Delegate<>(this, &EventHandler::Raise));
  _subscribed.Reset();
}

void EventHandler::Register() {
  engine::Kind<EventHandler>("EventHandler").Field("event", &EventHandler::event).Field("OnEvent", &EventHandler::OnEvent);
}
