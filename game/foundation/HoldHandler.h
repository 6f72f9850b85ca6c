#pragma once
// Raises `OnHold` once per continuous hold of the primary pointer (anywhere on the screen), in
// the first frame in which the held time reaches `time`.
#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

class HoldHandler : public engine::Component {
 public:
  /// Seconds of holding before `OnHold`.
  float time = 0;
  engine::SceneEvent OnHold;

  HoldHandler() = default;
  /// A copy has the designer fields and no hold under way.
  HoldHandler(const HoldHandler& o) : Component(o), time(o.time), OnHold(o.OnHold) {}

  void OnFrame() override;

  static void Register();

 private:
  /// Seconds held so far (keeps growing after `OnHold`).
  float _timer = 0;
  /// Already raised during this hold.
  bool _block = false;
};
