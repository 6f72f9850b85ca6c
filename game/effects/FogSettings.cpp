/*
 * Copies the component's sky values into global shader values and binds the same fields to scene
 * data.
 */
#include "game/effects/FogSettings.h"

#include "engine/data/Registry.h"
#include "engine/render/Shader.h"

void FogSettings::Publish() const {
  // The globals are shared, so with several of these components enabled the last one to publish
  // wins.
  engine::Shader::SetGlobalColor("TopColorSkybox", TopCollor);
  engine::Shader::SetGlobalColor("BottomColorSkybox", BottomCollor);
  engine::Shader::SetGlobalVector("UpSkybox", engine::Vec4(UpVector, 0));
  engine::Shader::SetGlobalFloat("ExpSkybox", Exponent);
}

void FogSettings::Register() {
  engine::Kind<FogSettings>("FogSettings")
      .Field("TopCollor", &FogSettings::TopCollor)
      .Field("BottomCollor", &FogSettings::BottomCollor)
      .Field("UpVector", &FogSettings::UpVector)
      .Field("Exponent", &FogSettings::Exponent);
}
