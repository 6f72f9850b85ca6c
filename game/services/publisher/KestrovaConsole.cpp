/*
 * Redraws the whole text from Kestrova::LOG on enable, after a clean and at each log message, so
 * the message passed to the handler is not needed.
 */
#include "game/services/publisher/KestrovaConsole.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"

void KestrovaConsole::OnEnable() {
  Kestrova::OnLogMessage.Add(this, &KestrovaConsole::HandleLogMessage);
  // Messages logged while the component was off reached no handler here, so the text catches up
  // now.
  Show();
}

void KestrovaConsole::CleanLog() {
  Kestrova::CleanLog();
  Show();
}

void KestrovaConsole::OnDisable() { Kestrova::OnLogMessage.Remove(this, &KestrovaConsole::HandleLogMessage); }

void KestrovaConsole::HandleLogMessage(std::string) { Show(); }

void KestrovaConsole::Show() {
  if (engine::Text* text = _console.get()) text->SetText(Kestrova::LOG);
}

void KestrovaConsole::Register() {
  engine::Kind<KestrovaConsole>("KestrovaConsole")
      .Field("_console", &KestrovaConsole::_console)
      .Operation("CleanLog", &KestrovaConsole::CleanLog);
}
