#pragma once
// The countdown label: on every timer event of the energy store, the seconds left written with
// the duration pattern `format`. It writes nothing until the first event.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EnergyTimeTextUI : public engine::Component {
 public:
  /// Duration pattern: "M" minutes, "S" seconds, "H" hours (either case; a run of letters is the
  /// least number of digits), anything else as it stands; text in single quotes or after a
  /// backslash is literal. The largest unit in the pattern takes the whole of its time: "MM:SS"
  /// shows 65:00 for 65 minutes.
  std::string format = "MM:SS";

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Shows `seconds`; the "unit regained" payload (-1) is no time left: it shows the fresh
  /// countdown the store restarted.
  void UpdateText(float seconds);

  /// `seconds` (rounded up to whole seconds; below 0 reads 0) written with `pattern`.
  static std::string FormatDuration(const std::string& pattern, float seconds);

  static void Register();

 private:
  engine::Ref<engine::Text> _text;
};
