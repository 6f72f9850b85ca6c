#pragma once
// A small keyframe animation player for designer animations (stars popping in, windows
// sliding): each clip has keys of local position, scale, rotation (Euler degrees) and colour
// over time, sampled with linear interpolation. Position keys move the transform (a UI
// element's anchored position follows); colour keys tint the first graphic on the object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

struct Vec3Key {
  float time = 0;
  Vec3 value{0};
  static void DescribeFields(FieldList<Vec3Key>& f) { f.Field("time", &Vec3Key::time).Field("value", &Vec3Key::value); }
};

struct ColorKey {
  float time = 0;
  Vec4 value{1};
  static void DescribeFields(FieldList<ColorKey>& f) { f.Field("time", &ColorKey::time).Field("value", &ColorKey::value); }
};

struct AnimationClip {
  std::string name;
  bool loop = false;
  std::vector<Vec3Key> position;
  std::vector<Vec3Key> scale;
  std::vector<Vec3Key> rotation;
  std::vector<ColorKey> color;

  /// The time of the last key of any track, in seconds.
  float length() const;
  static void DescribeFields(FieldList<AnimationClip>& f) {
    f.Field("name", &AnimationClip::name)
        .Field("loop", &AnimationClip::loop)
        .Field("position", &AnimationClip::position)
        .Field("scale", &AnimationClip::scale)
        .Field("rotation", &AnimationClip::rotation)
        .Field("color", &AnimationClip::color);
  }
};

class Animation : public Component {
 public:
  // Designer fields
  std::vector<AnimationClip> clips;
  /// Plays the first clip when the object is enabled.
  bool playAutomatically = false;
  /// Advances with unscaled time (screens that animate while the game is paused).
  bool unscaledTime = false;

  /// Plays the clip of that name from its start (the first clip for ""); false, with one log
  /// line, when there is no such clip.
  bool Play(const std::string& clip = "");
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& clip) const;
  /// Seconds; 0 (with one log line) for a clip that does not exist.
  float clipLength(const std::string& clip = "") const;
  const AnimationClip* FindClip(const std::string& clip) const;
  /// Seconds into the playing clip.
  float time() const { return time_; }

  static void Register();

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void PlayOperation(std::string clip) { Play(clip); }
  void Sample(const AnimationClip& clip, float t);
  int playing_ = -1;
  float time_ = 0;
};

}  // namespace engine
