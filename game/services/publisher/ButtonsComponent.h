#pragma once
// Tab buttons that mark the selected one: while enabled, button i selects tab i; the selected
// button shows the second picture, every other button the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"

class ButtonsComponent : public engine::Component {
 public:
  // Designer fields
  std::vector<engine::Ref<engine::Button>> _buttons;
  /// Two pictures: normal, selected.
  std::vector<engine::Sprite> _images;

  void OnEnable() override;
  /// Button `value` gets the selected picture and every other button the normal one.
  void OnClick(int value);
  /// Removes every listener it added.
  void OnDisable() override;

  /// The button marked selected (-1: none yet).
  int selected() const { return _selected; }

  ButtonsComponent() = default;
  /// A copy keeps the designer fields and adds its own listeners when enabled.
  ButtonsComponent(const ButtonsComponent& o) : Component(o), _buttons(o._buttons), _images(o._images) {}

  static void Register();

 private:
  std::vector<std::pair<engine::Ref<engine::Button>, engine::Delegate<>>> _listeners;
  int _selected = -1;
};
