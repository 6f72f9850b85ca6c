#pragma once
// The game scene's flow manager: it decides at scene set-up whether the map stays up or a level
// starts at once, enters a level's build phase, launches the run, records the result at the
// finish, and ends every run by reloading the game scene (after a win, after a failure at the end
// of the screen fade, and on the way back to the map).
//
// Its static state and static flow events exist before any scene object and survive scene
// reloads. They are inline statics, so the lower modules (vehicle, levels, foundation) read and
// subscribe through this header alone, without linking the flow module.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/foundation/ScriptableEvent.h"

class Level;

class GameManager : public engine::Component {
 public:
  // --- Designer fields read by other components ---
  /// Levels are entered from the map; when false every load of the game scene starts the
  /// current level at once.
  bool UseMap = false;
  /// Every level in play order; index = level id. All are switched off until started.
  std::vector<engine::Ref<Level>> levels;

  // --- Designer fields of the manager itself ---
  /// Raised when a failure restart begins (the scene starts the fade-out on it).
  engine::Ref<ScriptableEvent> onLevelRestart;
  /// Raised at the first frame of a scene loaded while the restart flag is set (the scene starts
  /// the fade-in on it).
  engine::Ref<ScriptableEvent> onTransition;
  /// Root of the build and run screen; switched on by `LevelStart`.
  engine::Ref<engine::Object> gameStuff;
  /// Root of the level map; switched off by `LevelStart`.
  engine::Ref<engine::Object> map;
  /// Where the manager's own object stands during the build phase.
  engine::Vec3 startVector{0};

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
  /// Build attempts at the current level (sent with the build notifications).
  static int BuildAttempts() { return _buildAttempts; }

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

  // --- The level cycle ---
  /// Enters the build phase of `levelId` (an id outside the level list is refused, logged).
  void LevelStart(int levelId);
  /// The launch button: launches the run (nothing while a run is under way).
  void UI_Start();
  /// The finish: records the result and raises `OnLevelEnd` (nothing outside a run).
  void LevelEnd(int stars);
  /// `Restart(true)`.
  void NextLevel();
  /// Ends the run and reloads the game scene; on a manager loaded by a failure restart whose
  /// fade-in just ended it only clears the restart flag.
  void Restart(bool win);
  /// Starts a failure restart: the fade-out is raised; the reload follows at its end.
  void UI_Restart();
  /// Reloads the game scene with the map up.
  void UI_ToMap();
  /// Clears the restart flag (the first-level wipe).
  static void RemovedSave();

  // --- Debug tools ---
  /// Marks `level` completed with three stars (raising "MaxLevel" past it) and reloads.
  void DebugNextLevel(int level);
  /// Marks `level` not completed ("MaxLevel" = level) and reloads.
  void DebugRemoveLevel(int level);

  /// True once this manager has asked for the reload of its scene.
  bool Reloading() const { return _reloading; }

  int ExecutionOrder() const override { return -1; }
  void OnCreate() override;
  void OnStart() override;
  void OnTeardown() override;

  static void Register();
  /// Back to the state of a new process (tests, tools that start the engine again).
  static void ResetStatics();

  /// Stored key of the level to start or show next.
  static constexpr const char* kCurrentLevelKey = "CurrentLevel";
  /// Stored key of the newest open level.
  static constexpr const char* kMaxLevelKey = "MaxLevel";
  /// Stored key of a level's best stars, formatted with the level index.
  static constexpr const char* kLevelFinishKeyFormat = "LevelFinish{0}";
  /// The frame rate the game asks for.
  static constexpr int kTargetFrameRate = 60;

  /// "LevelFinish{0}" with `level`.
  static std::string LevelFinishKey(int level);
  /// The launch's seed: (seconds ^ day of month ^ milliseconds) of three readings of the local
  /// clock, 0..1023.
  static uint32_t ClockSeed();

 private:
  /// Names, in one log line each, what the level's designer data misses (its blueprint, a finish
  /// line, a track); the level still comes up, so the way back to the map stays.
  static void ReportMissingParts(const Level& level);
  /// Loads the active scene again, once per manager.
  void ReloadScene();
  /// The first-completion bonus of the energy store.
  static void GrantLevelEnergy();

  /// The restart flag, read as `GameRestarted`.
  static inline bool _faded = false;
  /// Build attempts at the current level.
  static inline int _buildAttempts = 0;

  /// This manager started the failure restart (it raised the fade-out).
  bool _waitFade = false;
  bool _reloading = false;
};
