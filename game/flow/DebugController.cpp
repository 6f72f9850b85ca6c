/*
 * The start-up hook runs `Initialize` after the scene load, and that adds an empty handler to the
 * timer's static update event.
 */
#include "game/flow/DebugController.h"

#include "engine/core/Application.h"
#include "game/foundation/TimerExtension.h"

namespace {
void OnUpdate() {}
}  // namespace

void DebugController::Initialize() { TimerExtension::OnUpdate.Add(engine::Delegate<>(&OnUpdate)); }

void DebugController::RegisterStartupHook() {
  engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 0, "DebugController.Initialize",
                                      &DebugController::Initialize);
}
