/*
 * Puts the answer of a caller's yes/no function on a text and a picture. Initialize stores the
 * function and OnFrame calls it again each frame, so it should be cheap.
 */
#include "game/services/publisher/AvailabilityLabel.h"

#include "engine/data/Registry.h"

void AvailabilityLabel::Initialize(std::function<bool()> availabilityCheckerAction) {
  _checker = std::move(availabilityCheckerAction);
  // An empty function leaves the text and picture as they are.
  if (_checker) Show(_checker());
}

void AvailabilityLabel::OnFrame() {
  if (_checker) Show(_checker());
}

void AvailabilityLabel::Show(bool available) {
  if (engine::Text* text = _availabilityText.get()) text->SetText(available ? "available" : "not available");
  if (engine::Image* image = _availabilityImage.get()) image->color = available ? kAvailableColor : kNotAvailableColor;
}

void AvailabilityLabel::Register() {
  engine::Kind<AvailabilityLabel>("AvailabilityLabel")
      .Field("_availabilityImage", &AvailabilityLabel::_availabilityImage)
      .Field("_availabilityText", &AvailabilityLabel::_availabilityText);
}
