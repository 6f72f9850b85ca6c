/*
 * Builds an EngineModule from three callbacks: one adds the frame steps, one registers the kinds
 * and opens Graphics, and one closes it and empties the caches.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/RenderKinds.h"
#include "engine/render/Shader.h"

namespace engine {

EngineModule RenderModule(RenderOptions options) {
  EngineModule m;
  m.name = "Render";
  m.addSteps = [](FrameLoopDescription& loop) {
    loop.Insert(FrameLoop::kEvents, {"Window", Graphics::PumpEvents}, 0);
    loop.Insert(FrameLoop::kRender, {"Render", Graphics::RenderFrame});
  };
  // The options are captured by value because this callback runs after RenderModule has returned.
  m.start = [options] {
    // Stands before the early return, so a game that opened Graphics itself still gets the kinds.
    RegisterRenderKinds();
    if (Graphics::isOpen()) return;
    std::string error;
    if (!Graphics::Open(options, &error)) {
      Log::Error("Renderer: " + error + "; running with the null renderer");
      RenderOptions headless = options;
      headless.headless = true;
      Graphics::Open(headless);
    }
  };
  m.stop = [] {
    Graphics::Close();
    Camera::onPreCull().Clear();
    Camera::onPreRender().Clear();
    Shader::ClearGlobals();
    // Also forgets the added search paths, which must be added again after a restart.
    Shader::ResetCache();
    FontAtlas::Release();
    // Loaded materials hold shaders of the closed back end.
    SharedAssets<Material>::Clear();
    SharedAssets<Mesh>::Clear();
    SharedAssets<Texture>::Clear();
    SharedAssets<const CollisionMesh>::Clear();
  };
  return m;
}

}  // namespace engine
