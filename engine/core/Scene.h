#pragma once
// Scenes own their top-level objects. One scene is active (new objects go there); a separate
// persistent scene holds what survives scene loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;

/// A `Ref<Scene>` reads none once the scene is unloaded, so code can tell one load of a scene
/// from the next even when the new one reuses the old one's address.
class Scene : public Trackable {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// The resource path the scene was loaded from ("" for scenes built in code).
  const std::string& path() const { return path_; }
  /// True while the scene is being unloaded (its objects' disable and teardown calls), so a
  /// teardown can tell the end of the whole scene from its own object's destruction.
  bool unloading() const { return unloading_; }
  size_t rootCount() const { return roots_.size(); }
  Object* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  std::vector<Object*> roots() const;
  /// Adds a detached tree at the top level; it is set up when its root is active.
  Object* Adopt(std::unique_ptr<Object> root);
  /// Adds several detached trees at the top level and sets them up together, so that creation
  /// and enable follow the execution order across all of them (scene loading).
  void AdoptAll(std::vector<std::unique_ptr<Object>> roots);

 private:
  friend class Object;
  friend class SceneManager;
  std::string name_;
  int buildIndex_;
  std::string path_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool unloading_ = false;
};

class SceneManager {
 public:
  static Scene* ActiveScene();
  static void SetActiveScene(Scene* scene);
  /// A new, empty, loaded scene; the first one made becomes active.
  static Scene* CreateScene(std::string name, int buildIndex = -1, std::string path = "");
  /// The scene of objects marked to persist across scene loads.
  static Scene* PersistentScene();
  /// Tears every object of `scene` down (disable, then teardown) and removes the scene.
  static void UnloadScene(Scene* scene);
  /// The loaded scenes, the persistent one last.
  static std::vector<Scene*> LoadedScenes();
  /// Unloads everything, the persistent scene included (runtime shutdown).
  static void UnloadAll();
};

}  // namespace engine
