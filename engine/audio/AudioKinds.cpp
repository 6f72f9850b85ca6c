#include "engine/audio/AudioKinds.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/data/SharedAssets.h"

namespace engine {

namespace {

std::shared_ptr<const AudioClip> LoadClip(const std::string& path, std::string& why) {
  std::string file = SafeAssetFile(path);
  if (file.empty()) {
    why = "unsafe clip path '" + path + "'";
    return nullptr;
  }
  if (std::filesystem::path(file).extension() != ".wav") file += ".wav";
  // A missing file is the reader's one line (naming the field); a file that does not decode is
  // also logged by the clip loader, naming the file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "no audio clip '" + path + "' (" + file + ")";
    return nullptr;
  }
  auto clip = AudioClip::Load(path);
  if (!clip) why = "audio clip '" + path + "' could not be read";
  return clip;
}

}  // namespace

void RegisterAudioKinds() {
  SharedAssets<const AudioClip>::SetLoader("audio clip", &LoadClip);
  Kind<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("positional", &AudioSource::positional)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
  Kind<AudioListener>("AudioListener");
}

}  // namespace engine
