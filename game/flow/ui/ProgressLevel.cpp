/*
 * Listens to the track's progress event and keeps the highest value seen, which it writes to the
 * slider and sends on through the event bus.
 */
#include "game/flow/ui/ProgressLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/levels/track/SplineProgress.h"

void ProgressLevel::OnCreate() {
  _slider = object().GetComponent<engine::Slider>();
  if (!_slider) engine::Log::Warning("ProgressLevel on '" + object().name() + "': no slider to move");
  SplineProgress::OnProgressChanged.Add(this, &ProgressLevel::UpdateState);
}

void ProgressLevel::UpdateState(float progress) {
  // An equal report still passes, so a first report of 0 sets the slider and raises the event.
  if (progress < _maxProgress) return;
  _maxProgress = progress;
  if (engine::Slider* s = _slider.get()) s->value = progress;
  if (ScriptableEventBus* bus = progressChangeEvent.get()) bus->Invoke<float>(this, progress);
}

void ProgressLevel::Register() {
  engine::Kind<ProgressLevel>("ProgressLevel").Field("progressChangeEvent", &ProgressLevel::progressChangeEvent);
}
