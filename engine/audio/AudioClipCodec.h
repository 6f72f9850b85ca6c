#pragma once
// Designer fields that hold an audio clip: written as the clip's resource path ("sounds/merge"),
// read through `AudioClip::Load`. Include it where a kind with a clip field is registered.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/data/Codec.h"

namespace engine {

template <>
struct Codec<std::shared_ptr<const AudioClip>> {
  static constexpr bool kHasRefs = false;
  static Json Write(const std::shared_ptr<const AudioClip>& c, WriteContext&, const FieldPath*) {
    if (!c || c->name().empty()) return nullptr;
    return c->name();
  }
  static void Read(std::shared_ptr<const AudioClip>& c, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_null()) {
      c = nullptr;
      return;
    }
    if (!j.is_string()) return ctx.WrongType(at, "clip path", j);
    const std::string path = j.get<std::string>();
    // A missing file is reported here, naming the field; a file that cannot be decoded is
    // reported by the loader, naming the file.
    std::string file = Resources::FileOf(path);
    if (file.size() > 5) file = file.substr(0, file.size() - 5);  // FileOf appends ".json"
    std::filesystem::path wav(file);
    if (!wav.has_extension()) wav += ".wav";
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(wav, ec)) {
      ctx.Report(at, "clip '" + path + "' not found");
      c = nullptr;
      return;
    }
    c = AudioClip::Load(path);
  }
  static void Remap(std::shared_ptr<const AudioClip>&, const RemapContext&) {}
};

}  // namespace engine
