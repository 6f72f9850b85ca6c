/*
 * Keeps the list of loaded scenes and, apart from it, a persistent scene made on first request.
 * Object trees enter through Adopt or AdoptAll, which attach them before activating them, and
 * leave through UnloadScene, which disables and tears down the roots before the scene is freed.
 * `active` is a plain pointer to one of the loaded scenes, so unloading that scene has to move it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

namespace {
struct Scenes {
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
};
Scenes& S() {
  static Scenes s;
  return s;
}
}  // namespace

Scene::Scene(std::string name, int buildIndex, std::string path)
    : name_(std::move(name)), buildIndex_(buildIndex), path_(std::move(path)) {}

Scene::~Scene() = default;

std::vector<Object*> Scene::roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

Object* Scene::Adopt(std::unique_ptr<Object> root) {
  Object* raw = root.get();
  raw->Attach(std::move(root), nullptr, this);
  detail::Lifecycle::Activate(*raw);
  return raw;
}

// Attaches all trees before activating any, so set-up code in one tree can already find the others
// in the scene. Null entries are skipped.
void Scene::AdoptAll(std::vector<std::unique_ptr<Object>> roots) {
  std::vector<Object*> raw;
  raw.reserve(roots.size());
  for (auto& r : roots) {
    if (!r) continue;
    Object* o = r.get();
    o->Attach(std::move(r), nullptr, this);
    raw.push_back(o);
  }
  detail::Lifecycle::Activate(raw);
}

Scene* SceneManager::ActiveScene() { return S().active; }

void SceneManager::SetActiveScene(Scene* scene) {
  // Null and the persistent scene are ignored and the current choice stays; otherwise new objects
  // would land among those that survive scene loads.
  if (scene && scene != S().persistent.get()) S().active = scene;
}

Scene* SceneManager::CreateScene(std::string name, int buildIndex, std::string path) {
  S().loaded.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
  Scene* s = S().loaded.back().get();
  if (!S().active) S().active = s;
  return s;
}

Scene* SceneManager::PersistentScene() {
  if (!S().persistent) S().persistent = std::make_unique<Scene>("Persistent", -1, "");
  return S().persistent.get();
}

static void TeardownScene(Scene& scene) {
  // Disable and teardown of every object happen before any of them is freed.
  std::vector<Object*> roots = scene.roots();
  // Held as Refs because disabling one root may destroy another, which then reads as null and is
  // skipped.
  std::vector<Ref<Object>> refs(roots.begin(), roots.end());
  for (const auto& r : refs)
    if (Object* o = r.get()) o->SetActive(false);
  for (const auto& r : refs)
    if (Object* o = r.get()) detail::Lifecycle::TeardownTree(*o);
}

void SceneManager::UnloadScene(Scene* scene) {
  if (!scene) return;
  if (scene == S().persistent.get()) {
    // Set ahead of the teardown so that the objects' disable and teardown calls can read it.
    scene->unloading_ = true;
    TeardownScene(*scene);
    S().persistent.reset();
    return;
  }
  auto& v = S().loaded;
  auto it = std::find_if(v.begin(), v.end(), [scene](const auto& p) { return p.get() == scene; });
  if (it == v.end()) return;
  scene->unloading_ = true;
  TeardownScene(*scene);
  // Keeps the scene alive to the end of the function, by which time neither the list nor `active`
  // names it. With A and B loaded and A active, unloading A makes B active.
  std::unique_ptr<Scene> owned = std::move(*it);
  v.erase(std::find(v.begin(), v.end(), nullptr));
  if (S().active == scene) S().active = v.empty() ? nullptr : v.front().get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (const auto& s : S().loaded) out.push_back(s.get());
  if (S().persistent) out.push_back(S().persistent.get());
  return out;
}

void SceneManager::UnloadAll() {
  while (!S().loaded.empty()) UnloadScene(S().loaded.back().get());
  if (S().persistent) UnloadScene(S().persistent.get());
  S().active = nullptr;
}

}  // namespace engine
