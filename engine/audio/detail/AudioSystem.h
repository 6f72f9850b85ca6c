#pragma once
// The audio back end behind the components: the OpenAL device, the list of playing voices and
// the listeners. Only the audio module's own files include it.
#include <string>

namespace engine {
class AudioClip;
class AudioListener;
class AudioSource;
struct AudioOptions;
}

namespace engine::detail {

class AudioSystem {
 public:
  static void Start(const AudioOptions& options);
  /// Stops every voice, frees the device's buffers and closes it; clears the global pause.
  static void Stop();
  static bool hasDevice();

  /// The frame step: listener and positional sources follow their transforms, parameters reach
  /// the device, silent voices advance, finished voices stop and one-shots are destroyed.
  static void Update();

  static void Play(AudioSource& source);
  static void StopVoice(AudioSource& source);
  /// Stops and gives the device source back (teardown).
  static void Release(AudioSource& source);
  static double DeviceOffset(const AudioSource& source);

  static void AddListener(AudioListener* listener);
  static void RemoveListener(AudioListener* listener);

  static void SetPaused(bool paused);
  static bool paused();

  /// Frees the device buffer of a clip that is going away.
  static void ForgetClip(const AudioClip* clip);

 private:
  static void ApplyParameters(AudioSource& source, unsigned deviceSource);
};

}  // namespace engine::detail
