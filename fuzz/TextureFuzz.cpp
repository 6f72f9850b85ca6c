// Texture decoding: the input is an image file's bytes.
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  auto texture = engine::Texture::Decode(bytes, "fuzz.png");
  if (texture) {
    // What decodes is within the cap and holds every pixel it claims.
    if (texture->width() <= 0 || texture->height() <= 0 || texture->width() > engine::Texture::kMaxDecodedSize ||
        texture->height() > engine::Texture::kMaxDecodedSize ||
        texture->pixels().size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4)
      __builtin_trap();
  }
  return 0;
}
