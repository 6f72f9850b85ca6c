#pragma once
// The renderer's front: it opens the window (or the null back end), keeps the live renderers
// and cameras, and draws every camera each frame. Culling and draw-list building are one code
// path for both back ends; the back end only turns draw lists into pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

struct ImDrawList;

namespace engine {

class Camera;
class Renderer;

struct RenderOptions {
  /// The null back end: no window, no GPU, draw lists still built.
  bool headless = true;
  std::string title = "Game";
  int width = 1280;
  int height = 720;
  /// A window that is never shown (screenshot tests).
  bool hidden = false;
  bool vsync = true;
};

/// One window-system event, kept raw for the input layer (the back end's own event record).
struct RawWindowEvent {
  uint32_t type = 0;
  alignas(8) unsigned char bytes[64] = {};
};

class Graphics {
 public:
  /// Opens the back end. False, with a reason in `error`, when the window or GL context cannot
  /// be made (no display, say); the renderer then stays closed.
  static bool Open(const RenderOptions& options, std::string* error = nullptr);
  static void Close();
  static bool isOpen();
  static bool isHeadless();

  /// Size of the final target in pixels (the window's drawable size, high-DPI included).
  static int screenWidth();
  static int screenHeight();
  /// Sets the size the null back end reports (1280 × 720 by default).
  static void SetScreenSize(int width, int height);

  /// Queues `mesh` for the current frame only: for `camera` alone, or every camera whose mask
  /// holds `layer`.
  static void DrawMesh(MeshPtr mesh, const Mat4& matrix, MaterialPtr material, int layer = 0,
                       Camera* camera = nullptr, int subMesh = 0);
  /// Queues a 2D draw list (screen pixels from the top-left, texture ids are `const Texture*`,
  /// v measured from the top of the image) to be drawn over every camera this frame, in the
  /// order queued. The list must stay alive until the render step has run (the UI's does).
  static void DrawOverlay(const ImDrawList* list);
  /// Inside an after-render hook: draws `material` over the whole final target.
  static void Blit(const MaterialPtr& material);

  /// Draws every enabled camera in depth order (the "Render" step of the frame loop).
  static void RenderFrame();
  /// The shared culling and list building for one camera (raises the about-to-draw events).
  static void BuildDrawList(Camera& camera, DrawList& out);
  /// The list `camera` drew in the last frame (none before its first).
  static const DrawList* LastDrawList(const Camera& camera);

  /// The last finished frame's final image (none with the null back end).
  static TexturePtr ReadScreen();
  /// Writes the last finished frame as a PNG file; false with a log line when it cannot.
  static bool CaptureScreenshot(const std::string& path);

  /// Pumps the window system's events (the "Window" step): a close request quits, a focus change
  /// raises Application::OnFocusChanged.
  static void PumpEvents();
  /// The events of the current frame.
  static const std::vector<RawWindowEvent>& events();

  /// Every enabled renderer, hidden ones included.
  static const std::vector<Renderer*>& renderers();

 private:
  friend class Renderer;
  static void Register(Renderer* r);
  static void Unregister(Renderer* r);
};

}  // namespace engine
