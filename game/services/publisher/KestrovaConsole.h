#pragma once
// Shows the SDK's in-memory log while switched on, with a button that empties it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class KestrovaConsole : public engine::Component {
 public:
  // Designer field
  engine::Ref<engine::Text> _console;

  void OnEnable() override;
  /// The clean button: empties the log and shows the empty text.
  void CleanLog();
  void OnDisable() override;

  static void Register();

 private:
  void HandleLogMessage(std::string message);
  void Show();
};
