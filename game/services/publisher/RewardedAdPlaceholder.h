#pragma once
// The full-screen placeholder that stands in for a rewarded advertisement in the windowed game:
// a countdown the player can watch to the end (the reward, then the close) or cut short with
// its close button (the close only). It sits at the root of an interface template; the
// mediation stand-in opens it and hears how it ended. It counts in real time and survives
// scene loads; torn down before it ended, it reports an early close.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class RewardedAdPlaceholder : public engine::Component {
 public:
  // Designer fields
  /// Shows the seconds left, through `countdownFormat` ("{0}": whole seconds, rounded up).
  engine::Ref<engine::Text> countdownText;
  std::string countdownFormat = "Reward in {0}";

  /// Instantiates the template at `templatePath`, moves it out of the scene (it survives
  /// loads) and starts its countdown; none, with one log line, when the template is missing
  /// or has no placeholder at its root.
  static RewardedAdPlaceholder* Open(const std::string& templatePath, float seconds,
                                     std::function<void(bool watched)> finished);

  /// Starts the countdown; `finished` runs once, when it ends or the player closes.
  void Begin(float seconds, std::function<void(bool watched)> finished);
  /// The close button: ends the advertisement before its reward (after it, the countdown has
  /// closed it already).
  void Close();
  float secondsLeft() const { return _secondsLeft; }

  void OnFrame() override;
  void OnTeardown() override;

  static void Register();

 private:
  void End(bool watched);
  void ShowCountdown();

  float _secondsLeft = 0;
  std::function<void(bool)> _finished;
};
