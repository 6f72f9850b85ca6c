#pragma once
// Scene loading by build index. The build list is `assets/build.json`:
//   {"scenes": ["scenes/Loading", "scenes/Game"]}
// A load reads and parses the file off the main thread, then waits; at the end of a frame
// where activation is allowed it tears down every non-persistent scene, builds the new one from
// its file and sets it up. Objects marked persistent (`Object::DontDestroyOnLoad`) and statics
// are untouched.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/Json.h"

namespace engine {

class Scene;

/// An asynchronous scene load.
class SceneLoadOperation {
 public:
  /// While false the scene is read but not activated; set it to let the load finish at the
  /// end of a frame.
  bool allowSceneActivation = true;
  /// True once the new scene is active.
  bool isDone() const { return done_; }
  /// 0 to 0.9 while reading, 0.9 while waiting for activation, 1 when done.
  float progress() const;
  int buildIndex() const { return index_; }
  /// The scene built, once done.
  Scene* scene() const { return scene_; }

 private:
  friend class SceneLoader;
  int index_ = -1;
  std::string path;
  std::string file;
  std::shared_future<std::shared_ptr<const Json>> doc;
  std::string error;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

class SceneLoader {
 public:
  /// The engine module that activates loads at the end of the frame (after deferred destroys).
  static EngineModule Module();
  static constexpr const char* kStepType = "SceneActivation";

  /// Number of scenes in the build list, and the resource path of one ("" when out of range).
  static int sceneCount();
  static std::string ScenePath(int buildIndex);
  /// Reads the build list again (tools, tests that switch the assets folder).
  static void ReloadBuildList();

  /// Loads `buildIndex` at the end of this frame.
  static std::shared_ptr<SceneLoadOperation> LoadScene(int buildIndex);
  /// Starts reading `buildIndex`; it activates at the end of the first frame where
  /// `allowSceneActivation` is set. Loads activate in the order they were started.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  /// Loads the active scene again from its file (by build index, or by path for a scene loaded
  /// by path).
  static std::shared_ptr<SceneLoadOperation> ReloadActiveScene();
  /// At once, outside the frame loop (start-up, tools, tests): replaces the non-persistent
  /// scenes and returns the new one; none when the index is out of range.
  static Scene* LoadSceneNow(int buildIndex);
  /// A scene file by resource path, at once, replacing the non-persistent scenes. `faults`, when
  /// given, receives the number of faults logged while reading it (a malformed file counts one).
  static Scene* LoadScenePathNow(const std::string& path, int buildIndex = -1, int* faults = nullptr);
  /// A scene from a document already in memory (a test's own variant of a shipped scene), at
  /// once, replacing the non-persistent scenes. `source` names it in log lines; the scene has
  /// no file, so it is neither saved nor reloaded by path.
  static Scene* LoadSceneDataNow(const Json& doc, const std::string& source);

  /// Reads the scene file of a resource path without building it, for programs that must not
  /// go on with a bad one (the game's --scene, the level tool): false with one line in
  /// `problem` when the path is unsafe, the file is missing or malformed, or it is not a scene
  /// (a document whose "kind" is not "Scene").
  static bool ReadSceneFile(const std::string& path, Json& doc, std::string& problem);

  /// Writes `scene` back to its file (edit-time tools) and drops the cached copy of it, so the
  /// next load reads what was saved. False (logged) for a scene that has no file.
  static bool SaveScene(const Scene& scene, bool* changed = nullptr);

  /// The end-of-frame step: activates the loads that are read and allowed, in order.
  static void ActivatePending();
  /// Drops pending loads and the parsed-file cache.
  static void Reset();

 private:
  static std::shared_ptr<SceneLoadOperation> Start(int buildIndex, bool allow, std::string path = "");
  static Scene* Activate(SceneLoadOperation& op, int* faults = nullptr);
};

}  // namespace engine
