#pragma once
// Helpers shared by the UI's drawing code (private to engine/ui).
#include <imgui.h>

#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

inline ImU32 PackColor(Vec4 c) {
  auto b = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace engine::ui
