#pragma once
// One level's point on the map: its number, open or closed look and best stars; a tap starts
// the level. The point of a level opened since the last map visit waits closed until the map's
// camera has arrived at it, then unlocks with particles (and, the first time the second level
// opens, the tutorial hand on it with the map's input blocked to everything but this point and
// the continue button).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"

class LevelPoint : public engine::Component, public engine::PointerHandler {
 public:
  /// The level's index; the map builder assigns it at every build.
  int levelId = 0;
  /// Shown while the point is open.
  engine::Ref<engine::Object> activeVisual;
  /// Shown while it is closed.
  engine::Ref<engine::Object> noActiveVisual;
  /// Star marks, switched on from the first up to the best stars.
  std::vector<engine::Ref<engine::Object>> stars;
  /// Played when the point unlocks.
  engine::Ref<engine::ParticleSystem> unlockParticle;

  /// Best stars of every level point switched on in the scene; 0 again whenever one is torn down.
  static inline int StarCount = 0;
  /// Raised when a point unlocks after the camera's move.
  static inline engine::Event<> OnUnlock;

  /// Sets `levelId` and shows it on the label.
  void ChangeLevelID(int newId);
  /// The first text label below the point shows `levelId` + 1.
  void RefreshLabel();

  /// The tap on the point; `screenY` is the pointer's height in pixels from the bottom.
  void Press(float screenY);

  bool Open() const { return _active; }
  /// True while this point holds the tutorial's input block.
  bool HoldsBlock() const { return _blocked; }
  /// Lets go of the tutorial's input block (nothing when it holds none).
  void ReleaseBlock();
  /// The point holding the tutorial's input block, if any.
  static LevelPoint* BlockHolder() { return _blockHolder.get(); }

  int ExecutionOrder() const override { return -150; }
  void OnEnable() override;
  void OnDisable() override;
  void OnTeardown() override;
  void OnPointerDown() override;

  static void Register();
  /// Back to the state of a new process (tests).
  static void ResetStatics();

  /// Taps below this share of the screen's height are ignored (the continue button's strip).
  static constexpr float kBottomScreenShare = 0.2f;
  /// Stored 1 once the second level's unlock tutorial has been shown.
  static constexpr const char* kTutorTwoLevelMapKey = "TutorTwoLevelMap";

 private:
  /// The point's state, one frame after it was switched on.
  void SetUpState();
  void SetOpen(bool open);
  /// On the camera's arrival.
  void Unlock();
  void ListenToCamera(bool listen);

  bool _active = false;
  bool _blocked = false;
  bool _listening = false;
  static inline engine::Ref<LevelPoint> _blockHolder;
};
