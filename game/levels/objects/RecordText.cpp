/*
 * Turns the record fraction read at launch into a distance along the spline, once, at creation.
 */
#include "game/levels/objects/RecordText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/levels/objects/DieLineSpawner.h"
#include "game/levels/track/Spline.h"
#include "game/levels/track/SplineProgress.h"

void RecordText::OnCreate() {
  auto* label = object().GetComponent<engine::Text>();
  if (!label) return;
  ::Spline* spline = SplineProgress::Spline();
  // Without a spline the line shows 0; a length of 250 and a record of 0.47 give 117.5, shown as
  // 117.
  float length = spline ? spline->Length : 0;
  label->SetText(engine::Format(format, static_cast<int>(std::trunc(length * DieLineSpawner::LastProgress))));
}

void RecordText::Register() { engine::Kind<RecordText>("RecordText").Field("format", &RecordText::format); }
