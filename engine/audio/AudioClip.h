#pragma once
// A decoded sound. Samples stay in memory as interleaved 16-bit PCM (one or two channels) so a
// clip outlives the audio device; the device gets its copy on the clip's first play.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipMaker;

class AudioClip {
 public:
  /// The clip at resource path `path` ("sounds/merge" reads "<assets>/sounds/merge.wav"),
  /// decoded once and cached. None, with one log line naming the file, when the file is
  /// missing or not a WAV we can decode, or the path leaves the assets folder.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  /// Decodes a WAV file by its file-system path, uncached; `name` defaults to the file name.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& file, std::string name = {});
  /// A clip made in code from interleaved 16-bit samples (one or two channels).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                      std::vector<int16_t> samples);
  /// Empties the cache; clips still held elsewhere stay valid.
  static void UnloadAll();

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  /// The resource path it was loaded from, or the name it was made with.
  const std::string& name() const { return name_; }
  /// Seconds at pitch 1.
  float length() const { return length_; }
  /// Channels of the source file (more than two are mixed down to stereo for playback).
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  /// Sample frames (samples per channel).
  int64_t frames() const { return frames_; }

  /// Interleaved playback samples, `playbackChannels()` per frame.
  const std::vector<int16_t>& samples() const { return samples_; }
  int playbackChannels() const { return playbackChannels_; }

 private:
  friend class AudioClipMaker;
  AudioClip() = default;

  std::string name_;
  float length_ = 0;
  int channels_ = 0;
  int playbackChannels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
  std::vector<int16_t> samples_;
};

}  // namespace engine
