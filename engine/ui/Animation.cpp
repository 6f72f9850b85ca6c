/*
 * Advances one clip per component and writes its sampled values to the object's transform and
 * first graphic. Play stores the clip's index and applies its first pose; OnFrame then adds the
 * frame's time and samples again. A clip that does not loop stops itself at its end, and disabling
 * the component stops whichever is playing. A playing_ of -1 means stopped.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Keys are in increasing time; before the first the first holds, after the last the last.
template <class K>
auto SampleKeys(const std::vector<K>& keys, float t) {
  // The list must not be empty; Sample tests each track before calling.
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const K& a = keys[i - 1];
    const K& b = keys[i];
    // The first key later than t closes the segment: with value 10 at 1 s and 20 at 3 s, t 1.5
    // gives u 0.25 and the value 12.5.
    if (t < b.time) {
      float span = b.time - a.time;
      float u = span > 0 ? (t - a.time) / span : 1;
      return a.value + (b.value - a.value) * u;
    }
  }
  return keys.back().value;
}

template <class K>
float LastTime(const std::vector<K>& keys, float upTo) {
  for (const K& k : keys) upTo = std::max(upTo, k.time);
  return upTo;
}

}  // namespace

float AnimationClip::length() const {
  // The maximum is carried from track to track, so the longest one sets the length and a clip
  // without keys has length 0.
  float l = 0;
  l = LastTime(position, l);
  l = LastTime(scale, l);
  l = LastTime(rotation, l);
  l = LastTime(color, l);
  return l;
}

const AnimationClip* Animation::FindClip(const std::string& clip) const {
  if (clip.empty()) return clips.empty() ? nullptr : &clips.front();
  for (const AnimationClip& c : clips)
    if (c.name == clip) return &c;
  return nullptr;
}

bool Animation::Play(const std::string& clip) {
  const AnimationClip* c = FindClip(clip);
  if (!c) {
    Log::Warning(Format("Animation on '{0}': no clip '{1}' to play", object().name(), clip));
    // A failed Play also ends the clip that was running.
    Stop();
    return false;
  }
  // An index is kept because a pointer would dangle once the vector reallocates.
  playing_ = static_cast<int>(c - clips.data());
  time_ = 0;
  // Shows the first pose at once instead of leaving the old one until the next OnFrame.
  Sample(*c, 0);
  return true;
}

void Animation::Stop() {
  playing_ = -1;
  time_ = 0;
}

// An empty name asks about the first clip, not whether some clip is playing; isPlaying answers
// that.
bool Animation::IsPlaying(const std::string& clip) const {
  const AnimationClip* c = FindClip(clip);
  return c && playing_ == static_cast<int>(c - clips.data());
}

float Animation::clipLength(const std::string& clip) const {
  const AnimationClip* c = FindClip(clip);
  if (!c) {
    Log::Warning(Format("Animation on '{0}': no clip '{1}'", object().name(), clip));
    return 0;
  }
  return c->length();
}

void Animation::Sample(const AnimationClip& c, float t) {
  Transform& tr = transform();
  if (!c.position.empty()) tr.SetLocalPosition(SampleKeys(c.position, t));
  if (!c.scale.empty()) tr.SetLocalScale(SampleKeys(c.scale, t));
  // Angles are blended as plain numbers: halfway from 350 to 10 degrees is 180, not 0.
  if (!c.rotation.empty()) tr.SetLocalEulerAngles(SampleKeys(c.rotation, t));
  if (!c.color.empty())
    if (Graphic* g = object().GetComponent<Graphic>()) g->color = SampleKeys(c.color, t);
}

void Animation::OnEnable() {
  if (playAutomatically && !clips.empty()) Play();
}

void Animation::OnFrame() {
  if (playing_ < 0) return;
  // The clips field is public and may have shrunk since Play stored the index.
  if (static_cast<size_t>(playing_) >= clips.size()) {
    Stop();
    return;
  }
  const AnimationClip& c = clips[static_cast<size_t>(playing_)];
  time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float length = c.length();
  // Only the sampled time wraps, while time_ keeps growing: with a length of 2, time 5 samples at
  // 1. A looping clip of length 0 skips this, as fmod by zero gives NaN, and stops below.
  if (c.loop && length > 0) {
    Sample(c, std::fmod(time_, length));
    return;
  }
  if (time_ >= length) {
    // A frame usually steps past the end, so the exact last pose is set before stopping and stays
    // on the object.
    Sample(c, length);
    Stop();
    return;
  }
  Sample(c, time_);
}

void Animation::OnDisable() { Stop(); }

void Animation::Register() {
  Kind<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("unscaledTime", &Animation::unscaledTime)
      .Operation("Play", &Animation::PlayOperation)
      .Operation("Stop", &Animation::Stop);
}

}  // namespace engine
