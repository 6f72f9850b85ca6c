/*
 * Plays sounds through OpenAL, or on the frame clock when a voice has no device source. Playing
 * puts a source in one shared voice list; the frame step walks that list, sends changed
 * parameters, advances silent voices and stops finished ones. A clip's device buffer is made when
 * it is first played on the device and shared by later plays until the clip is forgotten or the
 * system stops. Nothing here locks the shared state, so calls must not overlap across threads.
 */
#include "engine/audio/detail/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

struct State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Keyed by address, so an entry must go when its clip does: a new clip at the same address would
  // otherwise play the old samples.
  std::unordered_map<const AudioClip*, ALuint> buffers;
  /// Sources with a sound in progress; each knows its slot.
  std::vector<AudioSource*> voices;
  /// Enabled listeners, in enable order; the last one is heard.
  std::vector<AudioListener*> listeners;
  bool paused = false;
  bool warnedNoFreeSource = false;
};

// Never freed: clips and components held by other statics may still call in at exit.
State& S() {
  static State* s = new State;
  return *s;
}

// Our world is left-handed (z forward); OpenAL's is right-handed (-z forward).
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Only z changes sign: (1, 2, 3) becomes (1, 2, -3).
  out[2] = -v.z;
}

// Non-finite designer values fall back to the defaults; pitch below 0 holds the sound.
float SafePitch(float p) { return std::isfinite(p) ? std::max(p, 0.0f) : 1.0f; }
// The finite test comes first because a NaN would pass through the clamp; a finite 1.5 becomes 1.
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

ALuint NewDeviceSource() {
  // OpenAL keeps an error until it is read, so an older one is cleared here or it would be blamed
  // on the call below.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    if (!S().warnedNoFreeSource) {
      S().warnedNoFreeSource = true;
      Log::Warning("Audio: the output device has no free source; further sounds play silently");
    }
    // 0 puts the voice on the frame clock; the next `Play` tries for a device source again.
    return 0;
  }
  return id;
}

// Returns the clip's cached buffer or uploads its samples on first use. 0 means failure, which is
// not cached, so a later play tries again.
ALuint BufferFor(const AudioClip& clip) {
  auto it = S().buffers.find(&clip);
  if (it != S().buffers.end()) return it->second;
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("Audio: cannot make a device buffer for '" + clip.name() + "'; it plays silently");
    return 0;
  }
  ALenum format = clip.playbackChannels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  const auto& samples = clip.samples();
  // The size is in bytes: 1000 samples of 16 bits are 2000.
  alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    Log::Error("Audio: the output device refused the samples of '" + clip.name() + "'; it plays silently");
    return 0;
  }
  S().buffers.emplace(&clip, id);
  return id;
}

void UpdateListener() {
  // Without an enabled listener, sounds are heard from the world origin.
  Vec3 position(0), forward = math::kForward, up = math::kUp;
  if (!S().listeners.empty()) {
    const Transform& t = S().listeners.back()->transform();
    position = t.position();
    forward = t.forward();
    up = t.up();
  }
  ALfloat p[3];
  ToAl(position, p);
  // OpenAL expects forward in the first three floats and up in the last three.
  ALfloat orientation[6];
  ToAl(forward, orientation);
  ToAl(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace

void AudioSystem::Start(const AudioOptions& options) {
  bool open = options.device == AudioOptions::Device::Always ||
              (options.device == AudioOptions::Device::Auto && !Application::isHeadless());
  if (!open) {
    Log::Info("Audio: no output device requested; sounds play silently");
    return;
  }
  const char* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
  S().device = alcOpenDevice(name);
  if (!S().device) {
    Log::Warning("Audio: cannot open the output device '" + (name ? options.deviceName : std::string("default")) +
                 "'; sounds play silently");
    return;
  }
  S().context = alcCreateContext(S().device, nullptr);
  if (!S().context || !alcMakeContextCurrent(S().context)) {
    // The context goes before its device. Both pointers return to null because a null `device` is
    // what sends later plays down the silent path.
    if (S().context) alcDestroyContext(S().context);
    alcCloseDevice(S().device);
    S().context = nullptr;
    S().device = nullptr;
    Log::Warning("Audio: the output device gave no context; sounds play silently");
    return;
  }
  // Matches the designer fields: full gain inside `minDistance`, no further fall beyond
  // `maxDistance`. At OpenAL's default rolloff of 1, a `minDistance` of 1 gives half the gain at
  // distance 2 and a quarter at 4.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  const ALCchar* spec = alcGetString(S().device, ALC_DEVICE_SPECIFIER);
  Log::Info("Audio: playing on '" + std::string(spec ? spec : "?") + "'");
}

void AudioSystem::Stop() {
  // Every scene is gone by now, so this only meets sources kept alive outside one.
  while (!S().voices.empty()) Release(*S().voices.back());
  if (S().device) {
    // Comes after the voices have let go of their buffers and while the context is still current,
    // as OpenAL needs for the delete.
    for (auto& [clip, id] : S().buffers) alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(S().context);
    alcCloseDevice(S().device);
  }
  S().buffers.clear();
  S().listeners.clear();
  S().context = nullptr;
  S().device = nullptr;
  S().paused = false;
  S().warnedNoFreeSource = false;
}

// Sends only what changed since the last call: most sources keep their settings for life,
// and each device call takes the device's lock.
void AudioSystem::ApplyParameters(AudioSource& s, unsigned id) {
  auto& a = s.voice_.applied;
  float volume = SafeVolume(s.volume), pitch = SafePitch(s.pitch);
  float minDistance = std::isfinite(s.minDistance) ? std::max(s.minDistance, 0.01f) : 1.0f;
  // Never below the minimum distance: fields of 10 and 5 are sent as 10 and 10.
  float maxDistance = std::isfinite(s.maxDistance) ? std::max(s.maxDistance, minDistance) : 500.0f;
  // A 2D source sits on the listener itself: no attenuation, no panning.
  Vec3 position = s.positional ? s.transform().position() : Vec3(0);
  bool all = !a.valid;
  if (all || a.volume != volume) alSourcef(id, AL_GAIN, volume);
  if (all || a.pitch != pitch) alSourcef(id, AL_PITCH, pitch);
  if (all || a.loop != s.loop) alSourcei(id, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  if (all || a.positional != s.positional) alSourcei(id, AL_SOURCE_RELATIVE, s.positional ? AL_FALSE : AL_TRUE);
  if (all || a.minDistance != minDistance) alSourcef(id, AL_REFERENCE_DISTANCE, minDistance);
  if (all || a.maxDistance != maxDistance) alSourcef(id, AL_MAX_DISTANCE, maxDistance);
  if (all || a.position != position) {
    ALfloat p[3];
    ToAl(position, p);
    alSourcefv(id, AL_POSITION, p);
  }
  // Remembers the cleaned values, not the raw fields, so a volume going from 2 to 3 sends nothing:
  // both are 1.
  a = {true, volume, pitch, minDistance, maxDistance, s.loop, s.positional, position};
}

bool AudioSystem::hasDevice() { return S().device != nullptr; }

void AudioSystem::Update() {
  if (S().device) UpdateListener();
  auto& voices = S().voices;
  // Backwards, so that a voice taken out swaps in one already visited.
  for (size_t i = voices.size(); i-- > 0;) {
    AudioSource& s = *voices[i];
    AudioSource::Voice& v = s.voice_;
    bool finished = false;
    if (v.device) {
      ApplyParameters(s, v.device);
      // No voice finishes during the pause; a sound that ended just before it is reaped
      // afterwards.
      if (!S().paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.device, AL_SOURCE_STATE, &state);
        finished = state == AL_STOPPED;
      }
    } else if (!S().paused && v.startFrame != Time::frameCount()) {
      // A real device plays in real time whatever the time scale, so the silent clock does too.
      double length = v.clip->length();
      // At pitch 2, a frame of 0.02 s moves the position by 0.04 s; pitch 0 adds nothing.
      v.position += static_cast<double>(Time::unscaledDeltaTime()) * SafePitch(s.pitch);
      if (v.position >= length) {
        // Wrapping keeps the overshoot: 2.1 in a clip of 2 s becomes 0.1. A clip of length 0
        // finishes even when looping, since fmod by 0 gives NaN.
        if (s.loop && length > 0) v.position = std::fmod(v.position, length);
        else finished = true;
      }
    }
    if (finished) {
      bool oneShot = v.oneShot;
      StopVoice(s);
      // Last in the step, because `s` must not be used once its object is given up for
      // destruction.
      if (oneShot) Object::Destroy(&s.object());
    }
  }
}

// Restarts a playing source on the device source and list slot it already has. Without a device, a
// free source or a buffer, the voice still enters the list, with device id 0, and the frame step
// times it.
void AudioSystem::Play(AudioSource& s) {
  AudioSource::Voice& v = s.voice_;
  if (!s.isActiveAndEnabled()) return;
  if (!s.clip) {
    if (!v.warnedNoClip) {
      v.warnedNoClip = true;
      Log::Warning("Audio: the audio source on '" + s.object().name() + "' was asked to play with no clip");
    }
    return;
  }
  // Detach the old buffer before the old clip can go away with it.
  if (v.device) {
    alSourceStop(v.device);
    alSourcei(v.device, AL_BUFFER, 0);
  }
  // The voice holds its own reference, so changing the source's `clip` field does not touch the
  // sound in progress.
  v.clip = s.clip;
  v.position = 0;
  v.startFrame = Time::frameCount();
  v.playing = true;
  if (S().device) {
    if (!v.device) v.device = NewDeviceSource();
    if (v.device) {
      ALuint buffer = BufferFor(*v.clip);
      alSourcei(v.device, AL_BUFFER, static_cast<ALint>(buffer));
      if (buffer) {
        // The remembered values may belong to an earlier device source, so everything is sent
        // again, before the sound starts and not a frame later.
        v.applied.valid = false;
        ApplyParameters(s, v.device);
        if (!S().paused) alSourcePlay(v.device);
      } else {
        alDeleteSources(1, &v.device);
        v.device = 0;
      }
    }
  }
  // A restarted voice keeps its slot, so a source is listed at most once, as removal by slot
  // requires.
  if (v.slot < 0) {
    v.slot = static_cast<int>(S().voices.size());
    S().voices.push_back(&s);
  }
}

// Ends the sound but keeps the device source for the next play. On a source that is not in the
// list, the list stays as it is.
void AudioSystem::StopVoice(AudioSource& s) {
  AudioSource::Voice& v = s.voice_;
  if (v.device) {
    alSourceStop(v.device);
    alSourcei(v.device, AL_BUFFER, 0);
  }
  v.playing = false;
  v.position = 0;
  // Dropped only after the buffer is detached: this may be the last reference, and OpenAL refuses
  // to delete a buffer still attached to a source.
  v.clip.reset();
  if (v.slot < 0) return;
  auto& voices = S().voices;
  // The last voice fills the gap: taking slot 1 out of A, B, C leaves A, C, with C told its slot
  // is 1. If the voice is itself the last, this assigns it to itself, so its own slot is set to -1
  // only at the end.
  voices[v.slot] = voices.back();
  voices[v.slot]->voice_.slot = v.slot;
  voices.pop_back();
  v.slot = -1;
}

void AudioSystem::Release(AudioSource& s) {
  StopVoice(s);
  // With no device open, the id is only forgotten.
  if (s.voice_.device && S().device) alDeleteSources(1, &s.voice_.device);
  s.voice_.device = 0;
}

double AudioSystem::DeviceOffset(const AudioSource& s) {
  ALfloat seconds = 0;
  alGetSourcef(s.voice_.device, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioSystem::AddListener(AudioListener* listener) {
  auto& ls = S().listeners;
  // Enabling a listener again moves it to the end instead of listing it twice.
  ls.erase(std::remove(ls.begin(), ls.end(), listener), ls.end());
  ls.push_back(listener);
  // Exactly 2, so a third listener adds no line, but dropping to one and rising again does.
  if (ls.size() == 2)
    Log::Warning("Audio: more than one audio listener is enabled; the one on '" + listener->object().name() +
                 "', enabled last, is heard");
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  auto& ls = S().listeners;
  ls.erase(std::remove(ls.begin(), ls.end(), listener), ls.end());
}

void AudioSystem::SetPaused(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  // Silent voices need no call: the frame step holds them while the flag is set.
  if (!S().device) return;
  for (AudioSource* s : S().voices) {
    ALuint id = s->voice_.device;
    if (!id) continue;
    if (paused) {
      alSourcePause(id);
    } else {
      // A sound that ran out just before the pause stays stopped; the next step reaps it.
      ALint state = AL_STOPPED;
      alGetSourcei(id, AL_SOURCE_STATE, &state);
      if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(id);
    }
  }
}

bool AudioSystem::paused() { return S().paused; }

void AudioSystem::ForgetClip(const AudioClip* clip) {
  auto it = S().buffers.find(clip);
  if (it == S().buffers.end()) return;
  if (S().device) {
    alGetError();
    alDeleteBuffers(1, &it->second);
    if (alGetError() != AL_NO_ERROR) Log::Error("Audio: the device buffer of '" + clip->name() + "' was freed while in use");
  }
  // The entry goes even if the delete failed, so a later clip at this address gets a buffer of its
  // own.
  S().buffers.erase(it);
}

}  // namespace engine::detail
