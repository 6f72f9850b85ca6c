#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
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

namespace {
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::string HexName(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// What is wrong with `bytes` as a PNG file, checked before the decoder sees them ("" when
// nothing): the signature, every chunk inside the file, the header first, a size within the cap
// and one the file can hold, image data present.
std::string PngFault(const std::vector<uint8_t>& bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.empty()) return "empty file";
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    return "not a PNG file";
  size_t at = sizeof kSignature;
  uint64_t width = 0, height = 0, bitsPerPixel = 0, imageData = 0;
  bool header = false, end = false;
  while (!end) {
    if (bytes.size() - at < 12) return at == bytes.size() ? "no IEND chunk" : "chunk cut short at byte " + std::to_string(at);
    const uint32_t length = BigEndian32(&bytes[at]);
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    // Chunk types are four ASCII letters (named by their bytes otherwise, so the line stays one).
    if (!std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      return "chunk type " + HexName(BigEndian32(&bytes[at + 4])) + " at byte " + std::to_string(at) + " is not four letters";
    // A chunk's data and its CRC must lie inside the file (a length is at most 2^31 - 1).
    if (length > 0x7fffffffu || length > bytes.size() - at - 12)
      return type + " chunk of " + std::to_string(length) + " bytes runs past the end of the file";
    const uint8_t* data = &bytes[at + 8];
    if (!header) {
      if (type != "IHDR" || length != 13) return "no IHDR header chunk";
      width = BigEndian32(data);
      height = BigEndian32(data + 4);
      if (width == 0 || height == 0) return "zero size " + std::to_string(width) + " x " + std::to_string(height);
      if (width > Texture::kMaxDecodedSize || height > Texture::kMaxDecodedSize)
        return "size " + std::to_string(width) + " x " + std::to_string(height) + " exceeds the cap of " +
               std::to_string(Texture::kMaxDecodedSize) + " x " + std::to_string(Texture::kMaxDecodedSize);
      // Channels by colour type (grey, -, RGB, palette, grey + alpha, -, RGBA) times bit depth.
      static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
      const uint8_t depth = data[8], colour = data[9];
      bitsPerPixel = colour < 7 ? static_cast<uint64_t>(kChannels[colour]) * depth : 0;
      if (bitsPerPixel == 0) return "unknown colour type " + std::to_string(colour);
      header = true;
    } else if (type == "IDAT") {
      if (length == 0) return "empty IDAT chunk";
      imageData += length;
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + static_cast<size_t>(length);
  }
  if (imageData == 0) return "no IDAT chunk";
  // Deflate packs at most 1032 bytes into one, so a size the data cannot hold is a lie.
  const uint64_t pixelBytes = (width * height * bitsPerPixel + 7) / 8;
  if (imageData * 1032 < pixelBytes)
    return "size " + std::to_string(width) + " x " + std::to_string(height) + " needs more than the " +
           std::to_string(imageData) + " bytes of image data in the file";
  return {};
}
}  // namespace

TexturePtr Texture::Decode(const std::vector<uint8_t>& bytes, const std::string& what) {
  auto refuse = [&](std::string why) {
    for (char& c : why)
      if (std::iscntrl(static_cast<unsigned char>(c))) c = ' ';  // the decoder's reasons quote file bytes
    Log::Warning(Format("Texture '{0}': not a readable PNG image ({1}); loaded as none", what, why));
    return nullptr;
  };
  // Designer images are PNG only; the header is checked before the decoder runs, since the
  // decoder would take any format it knows, at any size the header claims.
  if (std::string why = PngFault(bytes); !why.empty()) return refuse(why);
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);  // files are top-down, our rows bottom-up
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return refuse(stbi_failure_reason());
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
