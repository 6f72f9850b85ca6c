#pragma once
// A frame-rate label: every `_refreshRate` seconds of real time it shows the rate of the frame
// just ended (the whole part of 1 / its real duration).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class FpsCounter : public engine::Component {
 public:
  // Designer fields
  engine::Ref<engine::Text> _text;
  /// Seconds between refreshes.
  float _refreshRate = 1;

  void OnFrame() override;

  static void Register();

 private:
  double _nextRefresh = 0;
};
