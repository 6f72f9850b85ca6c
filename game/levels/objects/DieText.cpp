/*
 * Writes its line once, at creation, and leaves the label's text alone when there is no label or
 * no format.
 */
#include "game/levels/objects/DieText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/foundation/ArrayExtensions.h"
#include "game/levels/track/SplineProgress.h"

int DieText::Percent(float progress, int minProc) {
  // With `minProc` 20, progress 0.5 gives 80 * 0.5 + 20 = 60, and 0.999 gives 99.92, shown as 99.
  return static_cast<int>(std::trunc(static_cast<float>(100 - minProc) * engine::math::Clamp01(progress) +
                                     static_cast<float>(minProc)));
}

void DieText::OnCreate() {
  auto* label = object().GetComponent<engine::Text>();
  if (!label || formats.empty()) return;
  label->SetText(engine::Format(ArrayExtensions::Random(formats), Percent(SplineProgress::Progress, minProc)));
}

void DieText::Register() {
  engine::Kind<DieText>("DieText").Field("formats", &DieText::formats).Field("minProc", &DieText::minProc);
}
