#pragma once
// The level map's camera. When the map opens it stands at the newest open level, or glides
// there from the level before when that level was opened since the last visit (the level's
// point unlocks at the end of the glide). Vertical drags scroll it along the map.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"

class MapCamera : public engine::Component {
 public:
  /// World units of travel per screen pixel of vertical drag.
  float speed = -0.05f;
  /// The camera's place along the forward axis relative to a level's map offset.
  float offset = 0.0f;
  /// Seconds of the glide to a level.
  float animTime = 1.0f;
  engine::Ease easeAnim = engine::Ease::InOutSine;
  /// Margin taken off the far end of the drag range.
  float levelOffsetEnd = 0.0f;

  /// Raised when a glide to a level ends.
  static inline engine::Event<> OnEndAnimate;

  /// Places the camera, or starts its glide, for the newest open level.
  void Initializing();
  /// Glides to `levelId`; at the end "AnimatedLevel" = `levelId` and `OnEndAnimate`.
  void MoveCamera(int levelId);
  bool Moving() const { return _move.active(); }

  void OnCreate() override;
  void OnFrame() override;
  void OnTeardown() override;

  static void Register();
  static void ResetStatics() { OnEndAnimate.Clear(); }

  /// Stored key of the newest level whose unlock glide has been played.
  static constexpr const char* kAnimatedLevelKey = "AnimatedLevel";
  /// Lowest place of the camera along the forward axis.
  static constexpr float kNearEnd = -40.0f;

 private:
  void OnSelectedLevel(int level);
  /// The camera at `z` along the map, at its own height.
  void PlaceAt(float z);

  float _screenPos = 0.0f;
  engine::Tween _move;
};
