/*
 * Tells a tap from a drag and remembers where the widget was put. Pressing clears the drag mark, a
 * changed pointer position sets it, and releasing either stores the position or opens the panel.
 * OnEnable reads the stored position back.
 */
#include "game/services/publisher/DebugWidget.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"

engine::RectTransform* DebugWidget::Rect() {
  // The designer's rectangle wins; otherwise the one on this object is looked up once and kept.
  // The result can still be null, so callers test it.
  if (!_panel) _panel = object().GetComponent<engine::RectTransform>();
  return _panel.get();
}

void DebugWidget::OnEnable() {
  object().SetSiblingIndex(0);
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  engine::Vec2 position = _defaultPosition;
  // Only the X key is tested because OnPointerUp writes both together; a missing Y would still
  // fall back to its default.
  if (engine::Preferences::HasKey(kPositionXKey))
    position = {engine::Preferences::GetFloat(kPositionXKey, _defaultPosition.x),
                engine::Preferences::GetFloat(kPositionYKey, _defaultPosition.y)};
  rect->SetAnchoredPosition(position);
}

void DebugWidget::OnPointerDown() {
  _isDrag = false;
  _lastPointer = engine::Input::pointerPosition();
}

void DebugWidget::OnPointerDrag() {
  // The pointer is reported every held frame; only a move is a drag.
  const engine::Vec2 pointer = engine::Input::pointerPosition();
  // There is no threshold: holding still remains a tap, while the smallest change of position
  // makes it a drag.
  if (pointer == _lastPointer) return;
  _lastPointer = pointer;
  _isDrag = true;
  // Below a canvas world units are screen pixels.
  transform().SetPosition(engine::Vec3(pointer, transform().position().z));
  if (engine::RectTransform* rect = Rect()) rect->Apply(rect->parentRect());
}

void DebugWidget::OnPointerUp() {
  if (_isDrag) {
    _isDrag = false;
    if (engine::RectTransform* rect = Rect()) {
      engine::Preferences::SetFloat(kPositionXKey, rect->anchoredPosition.x);
      engine::Preferences::SetFloat(kPositionYKey, rect->anchoredPosition.y);
    }
    // Leaves here so that dropping the widget does not also open the panel.
    return;
  }
  const engine::Object* panel = _debugPanel.get();
  if (!panel) {
    engine::Log::Warning("DebugWidget on '" + object().name() + "': no _debugPanel template; nothing to open");
    return;
  }
  engine::Object::Instantiate(*panel);
}

void DebugWidget::Register() {
  engine::Kind<DebugWidget>("DebugWidget")
      .Field("_debugPanel", &DebugWidget::_debugPanel)
      .Field("_panel", &DebugWidget::_panel)
      .Field("_defaultPosition", &DebugWidget::_defaultPosition);
}
