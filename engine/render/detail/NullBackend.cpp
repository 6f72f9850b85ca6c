// The headless back end: the draw lists are built as for the GPU and then dropped.
#include "engine/render/detail/Backend.h"

namespace engine::detail {

namespace {

// Keeps the size it was given for its whole life, so one image made on first use always fits.
class NullBackend final : public Backend {
 public:
  explicit NullBackend(Vec2i size) : size_(size) {}
  bool headless() const override { return true; }
  Vec2i drawableSize() const override { return size_; }
  void BeginFrame() override {}
  void RenderCamera(const Camera&, const DrawList&, bool offscreen) override {
    // Created once, with native handle 0, so that after an offscreen camera cameraImage() returns
    // a texture object rather than null.
    if (offscreen && !image_) image_ = Texture::CreateRenderTarget(size_.x, size_.y, 0, "Camera image");
  }
  TexturePtr cameraImage() override { return image_; }
  void Blit(const Material&) override {}
  void CopyCameraImage(const Camera&) override {}
  void DrawOverlay(const ImDrawList&) override {}
  void EndFrame() override {}
  TexturePtr ReadScreen() override { return nullptr; }
  // Leaves `quit` and `focus` untouched, so the caller's own values stand.
  void PumpEvents(std::vector<RawWindowEvent>&, bool&, int&) override {}

 private:
  Vec2i size_;
  TexturePtr image_;
};

}  // namespace

std::unique_ptr<Backend> CreateNullBackend(Vec2i size) { return std::make_unique<NullBackend>(size); }

}  // namespace engine::detail
