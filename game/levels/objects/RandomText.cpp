/*
 * Sets the label from its word list on every enable; without a label or any words the existing
 * text stays.
 */
#include "game/levels/objects/RandomText.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/foundation/ArrayExtensions.h"

void RandomText::OnEnable() {
  auto* label = object().GetComponent<engine::Text>();
  if (label && !words.empty()) label->SetText(ArrayExtensions::Random(words));
}

void RandomText::Register() { engine::Kind<RandomText>("RandomText").Field("words", &RandomText::words); }
