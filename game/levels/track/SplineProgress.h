#pragma once
// The run's progress along the current level's track. It sits on the track object next to its
// `Spline`; once per late frame of a run it measures how far the driver has come (0..1, counted
// from the spline's end on an inverse track) and reports a driver that has fallen far below the
// track. Its statics are read by the level objects, the record marker and the interface.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Spline;

class SplineProgress : public engine::Component {
 public:
  // --- Designer field ---
  /// The run goes from the spline's end toward its start.
  bool inverse = false;

  // --- Class-wide state (survives scene reloads) ---
  /// Last measured progress, 0..1; never reset, so after a run it keeps that run's last value.
  static inline float Progress = 0;
  /// Copy of the current track's `inverse`.
  static inline bool Inverse = false;
  /// The current level's track (none until a track is created, or once it is gone).
  static ::Spline* Spline() { return _currentSpline.get(); }
  /// The track object's transform, which converts between the spline's space and the world.
  static engine::Transform* TrackTransform() { return _currentTrack ? &_currentTrack->transform() : nullptr; }

  /// Raised after every measurement, with the new progress.
  static inline engine::Event<float> OnProgressChanged;
  /// Raised when the driver has fallen off the track.
  static inline engine::Event<> OnPlayerOverLevel;

  /// Farther than this (track units) below the nearest track point, the driver has fallen.
  static constexpr float DistanceToDie = 10.0f;
  /// Farther than this below the track, progress holds still (the driver hangs below the road).
  static constexpr float FreezeDistance = 3.0f;
  /// Cosine of the largest angle from straight down that counts as "below".
  static constexpr float BelowCosine = 0.5f;

  /// The world point of the current track at `progress` (clamped to [0, 1]), with the track's
  /// down direction there in `dir`. Without a track (or one without curves): the origin, or the
  /// track object's position, and world down.
  static engine::Vec3 ProgressToPos(float progress, engine::Vec3& dir);

  /// World point of a point in the current track's space, and back.
  static engine::Vec3 TrackToWorld(engine::Vec3 local);
  static engine::Vec3 WorldToTrack(engine::Vec3 world);

  /// One measurement for a driver at world `position`.
  void CheckProgressFromPos(engine::Vec3 position);

  void OnCreate() override;
  void OnLateFrame() override;
  void OnTeardown() override;

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  static void Register();

 private:
  engine::Ref<::Spline> _spline;

  static inline engine::Ref<::Spline> _currentSpline;
  static inline engine::Ref<engine::Object> _currentTrack;
};
