#pragma once
// The run's progress bar: it shows the farthest point along the track reached in this scene and
// never moves back, and passes each new farthest value on to its event asset.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/foundation/ScriptableEventBus.h"

class ProgressLevel : public engine::Component {
 public:
  /// Raised with this component and the progress at each new farthest value (designer).
  engine::Ref<ScriptableEventBus> progressChangeEvent;

  /// A progress report: nothing when it is below the farthest so far.
  void UpdateState(float progress);

  /// The farthest progress reported in this scene.
  float MaxProgress() const { return _maxProgress; }

  // The track progress clears its events when it is torn down, so the subscription is not
  // removed here.
  void OnCreate() override;

  static void Register();

 private:
  engine::Ref<engine::Slider> _slider;
  float _maxProgress = 0;
};
