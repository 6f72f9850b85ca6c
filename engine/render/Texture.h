#pragma once
// An RGBA8 image, rows bottom-up (pixel origin bottom-left, as screen pixels are). PNG files are
// read and written through stb; a file that is missing, not a PNG, or malformed loads as none
// with one log line. A render target's texture has no CPU pixels: the back end owns its image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height, std::string name = "Texture");

  std::string name;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height × 4 bytes, bottom row first.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Colour of pixel (x, y) from the bottom-left, channels 0..1; transparent black outside.
  Vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Vec4 color);
  void Fill(Vec4 color);
  /// Call after editing pixels so the back end uploads again.
  void Apply() { ++version_; }

  /// A PNG file (a path relative to the assets folder, or absolute).
  static std::shared_ptr<Texture> Load(const std::string& path);
  /// PNG bytes in memory; `what` names the source in the log line. Only PNG is accepted, its
  /// chunks inside the file and its size at most `kMaxDecodedSize` on each side.
  static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& what);
  static constexpr int kMaxDecodedSize = 8192;
  bool SavePng(const std::string& path) const;

  /// The 1 × 1 white texture bound where a material sets none.
  static const std::shared_ptr<Texture>& White();

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  /// A texture whose image lives only on the GPU (a back end's render target): no CPU pixels.
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, uint32_t nativeHandle, std::string name);
  bool isRenderTarget() const { return renderTarget_; }
  /// The back end's own name for a render target's image.
  uint32_t nativeHandle() const { return nativeHandle_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
  bool renderTarget_ = false;
  uint32_t nativeHandle_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A rectangle of a texture, in pixels from the bottom-left.
struct Sprite {
  TexturePtr texture;
  Vec4 rect{0, 0, 0, 0};  // x, y, width, height
  static Sprite Whole(TexturePtr texture) {
    Sprite s;
    if (texture) s.rect = Vec4(0, 0, texture->width(), texture->height());
    s.texture = std::move(texture);
    return s;
  }
};

}  // namespace engine
