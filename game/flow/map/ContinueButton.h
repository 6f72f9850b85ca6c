#pragma once
// The map's continue button: it starts the newest open level, or, while that level waits
// behind a closed star gate, the earlier level with the fewest stars (where more stars are to
// be earned).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ContinueButton : public engine::Component {
 public:
  /// Shows the level's number.
  engine::Ref<engine::Text> levelText;
  /// Label format; its one argument is the level's number (index + 1).
  std::string format = "{0}";

  /// The level chosen while the newest level is behind a closed gate; -1 until a choice was
  /// made in this process (scene reloads keep it).
  static inline int SelectedLevel = -1;
  /// Raised when such a choice is made.
  static inline engine::Event<int> OnSelectedLevel;

  /// Chooses the level and sets the label.
  void Initialize();
  /// The button's press: starts the chosen level.
  void UI_Continue();
  int levelId() const { return _levelId; }
  /// The newest open level ("MaxLevel"), at most the last level; -1 without levels.
  static int NewestLevel();

  void OnCreate() override;

  static void Register();
  static void ResetStatics() {
    SelectedLevel = -1;
    OnSelectedLevel.Clear();
  }

 private:
  int _levelId = 0;
};
