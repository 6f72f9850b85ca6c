#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};

std::string Resolve(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute() || Application::assetsPath().empty()) return path;
  return (std::filesystem::path(Application::assetsPath()) / p).string();
}
}  // namespace

Texture::Texture(int width, int height, std::string textureName)
    : name(std::move(textureName)),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0),
      id_(nextTextureId++) {}

TexturePtr Texture::CreateRenderTarget(int width, int height, uint32_t nativeHandle, std::string targetName) {
  auto t = std::make_shared<Texture>(0, 0, std::move(targetName));
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->renderTarget_ = true;
  t->nativeHandle_ = nativeHandle;
  return t;
}

Vec4 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Vec4(0);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, Vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(std::lround(math::Clamp01(c[k]) * 255.0f));
}

void Texture::Fill(Vec4 c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
  Apply();
}

TexturePtr Texture::Decode(const std::vector<uint8_t>& bytes, const std::string& what) {
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);  // files are top-down, our rows bottom-up
  unsigned char* data = bytes.empty() ? nullptr
                                      : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    Log::Warning(Format("Texture '{0}': not a readable image ({1}); loaded as none", what,
                        bytes.empty() ? "empty" : stbi_failure_reason()));
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h, std::filesystem::path(what).stem().string());
  std::memcpy(t->pixels_.data(), data, t->pixels_.size());
  stbi_image_free(data);
  return t;
}

TexturePtr Texture::Load(const std::string& path) {
  std::ifstream in(Resolve(path), std::ios::binary);
  if (!in) {
    Log::Warning(Format("Texture '{0}': file not found; loaded as none", path));
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, path);
}

bool Texture::SavePng(const std::string& path) const {
  if (pixels_.empty() || width_ == 0 || height_ == 0) {
    Log::Warning(Format("Texture '{0}': nothing to save to '{1}'", name, path));
    return false;
  }
  stbi_flip_vertically_on_write(1);
  // Encoded in memory: stb's file writer does not notice a write that fails.
  std::string png;
  auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
  std::string why = "the encoder failed";
  bool ok = stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4) != 0 &&
            WriteFileAtomically(path, png, &why);
  if (!ok) Log::Warning(Format("Texture '{0}': could not write '{1}' ({2}); the old file is unchanged", name, path, why));
  return ok;
}

const TexturePtr& Texture::White() {
  static TexturePtr white = [] {
    auto t = std::make_shared<Texture>(1, 1, "White");
    t->Fill(Vec4(1));
    return t;
  }();
  return white;
}

}  // namespace engine
