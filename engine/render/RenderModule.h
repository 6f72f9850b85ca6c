#pragma once
// Plugs the renderer into the frame loop: a "Window" step in the events phase that opens every
// frame (the window's events) and a "Render" step in the render phase.
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"

namespace engine {

/// Opens the back end at start unless the game already opened it (to report a missing display
/// itself); a back end that fails to open here falls back to the null one with a log line.
EngineModule RenderModule(RenderOptions options = {});

}  // namespace engine
