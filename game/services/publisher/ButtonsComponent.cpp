/*
 * Links a row of buttons to one shared selection. OnEnable gives each button a listener carrying
 * its index, OnClick repaints the whole row, and OnDisable takes the listeners off again. Enabling
 * selects nothing by itself.
 */
#include "game/services/publisher/ButtonsComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/render/RenderKinds.h"
#include "engine/ui/Image.h"

void ButtonsComponent::OnEnable() {
  for (size_t i = 0; i < _buttons.size(); ++i) {
    engine::Button* button = _buttons[i].get();
    // An empty slot is skipped but keeps its index, so the later buttons' numbers do not shift.
    if (!button) continue;
    engine::Delegate<> listener(this, [this, i] { OnClick(static_cast<int>(i)); });
    button->onClick.AddListener(listener);
    // The same delegate is kept with its button because OnDisable needs it to remove the listener.
    _listeners.emplace_back(button, listener);
  }
}

void ButtonsComponent::OnClick(int value) {
  // Returns before the selection changes, since both pictures are indexed below.
  if (_images.size() < 2) {
    engine::Log::Warning("ButtonsComponent on '" + object().name() + "': needs two pictures (normal, selected), has " +
                         std::to_string(_images.size()));
    return;
  }
  _selected = value;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    engine::Button* button = _buttons[i].get();
    auto* image = button ? button->object().GetComponent<engine::Image>() : nullptr;
    if (image) image->SetSprite(static_cast<int>(i) == value ? _images[1] : _images[0]);
  }
}

void ButtonsComponent::OnDisable() {
  for (auto& [button, listener] : _listeners)
    if (engine::Button* b = button.get()) b->onClick.RemoveListener(listener);
  _listeners.clear();
}

void ButtonsComponent::Register() {
  engine::Kind<ButtonsComponent>("ButtonsComponent")
      .Field("_buttons", &ButtonsComponent::_buttons)
      .Field("_images", &ButtonsComponent::_images)
      .Operation("OnClick", &ButtonsComponent::OnClick);
}
