#pragma once
// What a render back end does with the draw lists the shared code builds. Private to
// engine/render.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

struct ImDrawList;

namespace engine {
class Camera;
}

namespace engine::detail {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  virtual Vec2i drawableSize() const = 0;
  virtual void BeginFrame() = 0;
  /// Draws `list` for `camera`, into its own offscreen image when `offscreen`.
  virtual void RenderCamera(const Camera& camera, const DrawList& list, bool offscreen) = 0;
  /// The offscreen image of the camera drawn last (valid until the next camera).
  virtual TexturePtr cameraImage() = 0;
  /// Draws `material` over the whole final target.
  virtual void Blit(const Material& material) = 0;
  /// Copies the offscreen image of the camera drawn last into the final target.
  virtual void CopyCameraImage(const Camera& camera) = 0;
  /// Draws a 2D overlay list over the final target (see Graphics::DrawOverlay).
  virtual void DrawOverlay(const ImDrawList& list) = 0;
  virtual void EndFrame() = 0;
  virtual TexturePtr ReadScreen() = 0;
  /// Appends this frame's events; sets `quit` on a close request and `focus` to 0 or 1 when the
  /// window lost or gained focus (left alone otherwise).
  virtual void PumpEvents(std::vector<RawWindowEvent>& out, bool& quit, int& focus) = 0;
};

std::unique_ptr<Backend> CreateNullBackend(Vec2i size);
/// None (and `error` set) when no window or GL 3.3 context can be made.
std::unique_ptr<Backend> CreateGlBackend(const RenderOptions& options, std::string& error);

}  // namespace engine::detail
