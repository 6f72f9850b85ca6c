/*
 * Copies the component's fog values into global shader values, once per late frame of play.
 */
#include "game/effects/FogController.h"

#include "engine/core/Application.h"
#include "engine/data/Registry.h"
#include "engine/render/Shader.h"

void FogController::Publish() const {
  engine::Shader::SetGlobalVector("FogOffset", engine::Vec4(FogOffset, 0));
  engine::Shader::SetGlobalVector("FogAxis", engine::Vec4(FogAxis, 0));
  engine::Shader::SetGlobalFloat("FogScale", FogScale);
}

// Publishing each time means a changed field needs no extra call. The play check sits here, so
// calling Publish directly writes in any mode.
void FogController::OnLateFrame() {
  if (engine::Application::isPlaying()) Publish();
}

void FogController::Register() {
  engine::Kind<FogController>("FogController")
      .Field("FogOffset", &FogController::FogOffset)
      .Field("FogAxis", &FogController::FogAxis)
      .Field("FogScale", &FogController::FogScale);
}
