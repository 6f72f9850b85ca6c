#pragma once
// The game scene's flow manager. Its static state and static flow events exist before any scene
// object and survive scene reloads; the manager writes the state and raises the events, the
// construction, parts, track, level objects and interface read and hear them.
//
// The state and events are inline statics, so the lower modules (vehicle, levels, foundation)
// read and subscribe through this header alone, without linking the flow module.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Level;

class GameManager : public engine::Component {
 public:
  // --- Designer fields read by other components ---
  /// Levels are entered from the map; when false every load of the game scene starts the
  /// current level at once.
  bool UseMap = false;
  /// Every level in play order; index = level id. All are switched off until started.
  std::vector<engine::Ref<Level>> levels;

  const std::vector<engine::Ref<Level>>& Levels() const { return levels; }
  int LevelCount() const { return static_cast<int>(levels.size()); }

  // --- Static state ---
  /// The manager of the current game scene, set at its creation.
  static inline engine::Ref<GameManager> Instance;
  /// Index into `levels` of the level started last; set at creation from the stored
  /// "CurrentLevel" and by `LevelStart`; `LevelEnd` leaves it unchanged.
  static inline int CurrentLevelID = 0;
  /// `levels[CurrentLevelID]` (none once its object is destroyed).
  static inline engine::Ref<Level> CurrentLevel;
  /// True from the launch until the run ends.
  static inline bool GameStarted = false;
  /// The restart flag: a failure restart is under way and survives the reload.
  static bool GameRestarted() { return _faded; }

  // --- Static flow events. The first column of names is cleared when a manager is torn down;
  // the "NotClear" ones and `OnLevelLose` keep their listeners across reloads. ---
  /// After the level object is switched on in `LevelStart`.
  static inline engine::Event<> OnLevelLoaded;
  /// Right after `OnLevelLoaded`; never cleared.
  static inline engine::Event<> OnLevelLoadedNotClear;
  /// At the launch, after the energy unit is spent.
  static inline engine::Event<> OnGameStart;
  /// Right after `OnGameStart`; never cleared.
  static inline engine::Event<> OnGameStartNotClear;
  /// At the launch, after `GameStarted` became true.
  static inline engine::Event<> OnLateGameStart;
  /// Last step of `LevelEnd`, with the stars (1 to 3).
  static inline engine::Event<int> OnLevelEnd;
  /// First step of a winning restart.
  static inline engine::Event<> OnLevelWin;
  /// First step of a failure restart; never cleared.
  static inline engine::Event<> OnLevelLose;

  void OnCreate() override;
  void OnTeardown() override;

  static void Register();
  /// Back to the state of a new process (tests, tools that start the engine again).
  static void ResetStatics();

  /// Stored key of the level to start or show next.
  static constexpr const char* kCurrentLevelKey = "CurrentLevel";

 private:
  /// The restart flag, read as `GameRestarted`.
  static inline bool _faded = false;
  /// Build attempts at the current level.
  static inline int _buildAttempts = 0;
};
