/*
 * Turns WAV files or ready-made samples into clips of interleaved 16-bit samples in one or two
 * channels. Load looks in the cache, maps the resource path to a file and hands it to LoadFile,
 * which decodes through SDL. LoadFile and FromSamples both end in AudioClipMaker, so frame count
 * and length are derived in one place. Failures log an error and return null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_error.h>
#include <SDL2/SDL_rwops.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Keyed by the path text as given, so "a" and "a.wav" are separate entries for one file. The
// entries own their clips until UnloadAll.
std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
  return cache;
}

// "sounds/merge" -> "<assets>/sounds/merge.wav"; empty when the path would leave the assets folder.
std::string FileOf(std::string_view path) {
  std::filesystem::path rel{std::string(path)};
  if (path.empty() || rel.is_absolute() || rel.has_root_name()) return {};
  // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
  for (const auto& part : rel)
    if (part == "..") return {};
  // Appends rather than replaces: "hit.v2" becomes "hit.v2.wav".
  if (rel.extension() != ".wav") rel += ".wav";
  return (std::filesystem::path(Application::assetsPath()) / rel).string();
}

}  // namespace

class AudioClipMaker {
 public:
  static std::shared_ptr<AudioClip> Make(std::string name, int channels, int playbackChannels, int frequency,
                                         std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels;
    c->playbackChannels_ = playbackChannels;
    c->frequency_ = frequency;
    // Frames count samples per channel: 88200 stereo samples are 44100 frames, which at 44100 Hz
    // last one second.
    c->frames_ = static_cast<int64_t>(samples.size()) / playbackChannels;
    c->length_ = static_cast<float>(static_cast<double>(c->frames_) / frequency);
    c->samples_ = std::move(samples);
    return c;
  }
};

AudioClip::~AudioClip() { detail::AudioSystem::ForgetClip(this); }

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  auto it = Cache().find(std::string(path));
  if (it != Cache().end()) return it->second;
  std::string file = FileOf(path);
  if (file.empty()) {
    Log::Error("AudioClip: '" + std::string(path) + "' is not a resource path inside the assets folder");
    return nullptr;
  }
  auto clip = LoadFile(file, std::string(path));
  // Only successes are cached, so a failed path is tried again on the next call.
  if (clip) Cache().emplace(std::string(path), clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& file, std::string name) {
  if (name.empty()) name = std::filesystem::path(file).filename().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("AudioClip: no sound file '" + file + "'");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    Log::Error("AudioClip: cannot open '" + file + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // The 1 makes SDL close rw, on failure too, so no path below closes it.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes)) {
    Log::Error("AudioClip: '" + file + "' is not a readable WAV file: " + SDL_GetError());
    return nullptr;
  }
  // Playback wants 16-bit samples in one or two channels; SDL converts any other layout.
  const int playbackChannels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Source and target rates are equal, so the frequency reported by the clip stays that of the
  // file.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                        static_cast<Uint8>(playbackChannels), spec.freq) < 0) {
    std::string error = SDL_GetError();
    SDL_FreeWAV(data);
    Log::Error("AudioClip: '" + file + "' has a sample format we cannot play: " + error);
    return nullptr;
  }
  // SDL converts in place, and intermediate steps can need up to len_mult times the input size.
  std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
  if (bytes) std::memcpy(work.data(), data, bytes);
  SDL_FreeWAV(data);
  size_t converted = bytes;
  if (cvt.needed) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
      Log::Error("AudioClip: cannot convert the samples of '" + file + "': " + SDL_GetError());
      return nullptr;
    }
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  // Whole frames only: a truncated last frame is dropped.
  size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(playbackChannels);
  // With 10 stereo bytes and 4-byte frames, 2 frames remain, giving 4 samples.
  std::vector<int16_t> samples((converted / frameBytes) * playbackChannels);
  if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return AudioClipMaker::Make(std::move(name), spec.channels, playbackChannels, spec.freq, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                        std::vector<int16_t> samples) {
  if ((channels != 1 && channels != 2) || frequency <= 0) {
    Log::Error(Format("AudioClip: '{0}' made with {1} channels at {2} Hz; only one or two channels at a "
                      "positive rate can play",
                      name, channels, frequency));
    return nullptr;
  }
  // Drops an incomplete last frame: 5 stereo samples become 4.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return AudioClipMaker::Make(std::move(name), channels, channels, frequency, std::move(samples));
}

// Clips held by nobody else are destroyed here, and each destructor calls AudioSystem::ForgetClip.
void AudioClip::UnloadAll() { Cache().clear(); }

}  // namespace engine
