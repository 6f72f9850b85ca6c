/*
 * Loads scenes by build index or path and replaces the ones now loaded. A request starts a parse
 * on a worker thread, or reuses a cached one, and joins a queue; the frame step takes requests
 * from the front and activates them in order. The immediate loads skip the queue but end in the
 * same activation, which waits for the parse, unloads the old scenes and builds the new one.
 * Queue, cache and build list are shared state that lasts until Reset.
 */
#include "engine/data/SceneLoader.h"

#include <charconv>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/DataContext.h"
#include "engine/data/SceneFile.h"

namespace engine {

namespace {

struct State {
  bool buildListRead = false;
  // The position in this list is the build index.
  std::vector<std::string> build;
  std::deque<std::shared_ptr<SceneLoadOperation>> pending;
  // Parsed scene files by resource path: a reload rebuilds from the same data without reading
  // the file again.
  std::unordered_map<std::string, std::shared_future<std::shared_ptr<const Json>>> docs;
};
State& S() {
  static State s;
  return s;
}

void ReadBuildList() {
  State& s = S();
  // Set before the read, so a missing or malformed list is reported once and not read again on
  // each query.
  s.buildListRead = true;
  s.build.clear();
  std::string file = Resources::FileOf("build");
  Json doc;
  std::string error;
  if (!Resources::ReadJsonFile(file, doc, error)) {
    Log::Error("SceneLoader: " + file + ": " + error);
    return;
  }
  auto it = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    Log::Error("SceneLoader: " + file + ": field 'scenes': missing or not an array");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& e = (*it)[i];
    if (e.is_string()) {
      s.build.push_back(e.get<std::string>());
    } else {
      Log::Error("SceneLoader: " + file + ": field 'scenes[" + std::to_string(i) + "]': expected text, got " +
                 JsonTypeName(e));
      // An empty entry keeps the later scenes at their indexes; loading this one is answered as
      // having no scene.
      s.build.emplace_back();
    }
  }
}

// Malformed or missing files parse to a discarded value; the error is logged at activation.
std::shared_ptr<const Json> ReadDoc(const std::string& file, std::string* error) {
  // The result is never null: callers tell a failure by is_discarded.
  auto doc = std::make_shared<Json>();
  std::string e;
  if (!Resources::ReadJsonFile(file, *doc, e)) {
    *doc = Json(Json::value_t::discarded);
    if (error) *error = e;
  }
  return doc;
}

void ReplaceScenes() {
  Scene* persistent = SceneManager::PersistentScene();
  for (Scene* s : SceneManager::LoadedScenes()) {
    if (s == persistent) continue;
    // Has to come before the unload, while the roots can still be reached.
    for (Object* r : s->roots()) detail::ForgetFileIds(*r);
    SceneManager::UnloadScene(s);
  }
}

}  // namespace

float SceneLoadOperation::progress() const {
  // Tested first because a request that failed at once is done without having a document. One that
  // is parsed but not activated stays at 0.9.
  if (done_) return 1.0f;
  if (doc.valid() && doc.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return 0.9f;
  return 0.0f;
}

// Layer names are project settings kept beside the build list ("layers": {"8": "Part"}), so
// that scene files and code can name layers before any scene is read.
static void ReadLayerNames() {
  // Done before the file is read, so the names are reset even when the read fails.
  Layers::Reset();
  std::string file = Resources::FileOf("build");
  Json doc;
  std::string error;
  if (!Resources::ReadJsonFile(file, doc, error)) return;  // the build list reports it when read
  auto it = doc.is_object() ? doc.find("layers") : doc.end();
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Log::Error("SceneLoader: " + file + ": field 'layers': expected an object of index: name, got " + JsonTypeName(*it));
    return;
  }
  for (const auto& [key, value] : it->items()) {
    int index = -1;
    // The whole key must be a number in range: "8" passes, "8a" leaves a character over, "x" does
    // not parse, and "-1" parses but fails the range test.
    auto r = std::from_chars(key.data(), key.data() + key.size(), index);
    if (r.ec != std::errc() || r.ptr != key.data() + key.size() || index < 0 || index >= Layers::kCount) {
      Log::Error("SceneLoader: " + file + ": field 'layers." + key + "': not a layer index 0 to 31");
      continue;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
      Log::Error("SceneLoader: " + file + ": field 'layers." + key + "': expected a name, got " + JsonTypeName(value));
      continue;
    }
    Layers::Define(index, value.get<std::string>());
  }
}

EngineModule SceneLoader::Module() {
  EngineModule m;
  m.name = "SceneLoader";
  m.addSteps = [](FrameLoopDescription& d) {
    FrameStep step{kStepType, &SceneLoader::ActivatePending};
    // When the stage has no "Destroy" step to follow, the step is still added to the same stage.
    if (!d.InsertAfter(FrameLoop::kEndOfFrame, "Destroy", step)) d.Insert(FrameLoop::kEndOfFrame, step);
  };
  m.start = [] {
    S().buildListRead = false;  // read on first use, from this run's assets
    ReadLayerNames();
  };
  m.stop = [] {
    Reset();
    Resources::UnloadAll();
  };
  return m;
}

void SceneLoader::ReloadBuildList() { ReadBuildList(); }

int SceneLoader::sceneCount() {
  if (!S().buildListRead) ReadBuildList();
  return static_cast<int>(S().build.size());
}

std::string SceneLoader::ScenePath(int buildIndex) {
  // The range check also reads the list on first use, through sceneCount, so it must stay ahead of
  // the access to the list below.
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return S().build[static_cast<size_t>(buildIndex)];
}

// Never returns null. A path, when given, takes precedence over the build index, which is then
// just recorded on the operation.
std::shared_ptr<SceneLoadOperation> SceneLoader::Start(int buildIndex, bool allow, std::string path) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->index_ = buildIndex;
  op->allowSceneActivation = allow;
  op->path = path.empty() ? ScenePath(buildIndex) : std::move(path);
  if (op->path.empty()) {
    Log::Error("SceneLoader: no scene at build index " + std::to_string(buildIndex) + " (" +
               std::to_string(sceneCount()) + " in the build list)");
    op->done_ = true;  // nothing to wait for; the current scenes stay
    return op;
  }
  op->file = Resources::FileOf(op->path);
  // Creates an empty entry for a path not seen before; an entry that is not valid is the sign that
  // a parse must be started.
  auto& cached = S().docs[op->path];
  if (!cached.valid()) {
    std::string file = op->file;
    // The worker gets its own copy of the file name and does not touch the shared state.
    cached = std::async(std::launch::async, [file] { return ReadDoc(file, nullptr); }).share();
  }
  op->doc = cached;
  S().pending.push_back(op);
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadScene(int buildIndex) { return Start(buildIndex, true); }
std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(int buildIndex) { return Start(buildIndex, true); }

std::shared_ptr<SceneLoadOperation> SceneLoader::ReloadActiveScene() {
  Scene* s = SceneManager::ActiveScene();
  // A scene outside the build list is found again by its path. With no active scene the call below
  // gets index -1 and returns a finished operation after logging.
  if (s && s->buildIndex() < 0 && !s->path().empty()) return Start(-1, true, s->path());
  return Start(s ? s->buildIndex() : -1, true);
}

bool SceneLoader::ReadSceneFile(const std::string& path, Json& doc, std::string& problem) {
  std::string file = Resources::FileOf(path);
  if (file.empty()) {
    problem = "unsafe scene path '" + path + "' (absolute or leaving the assets folder)";
    return false;
  }
  std::string error;
  if (!Resources::ReadJsonFile(file, doc, error)) {
    // Relies on the exact text "missing file" from ReadJsonFile to choose the friendlier message.
    problem = error == "missing file" ? "no scene '" + path + "' (" + file + ")" : file + ": " + error;
    return false;
  }
  if (!doc.is_object()) {
    problem = file + ": not a scene (a JSON " + JsonTypeName(doc) + ", not an object)";
    return false;
  }
  // A file without a "kind" is accepted; one with another kind, or a kind that is not text, is
  // refused.
  if (auto it = doc.find("kind"); it != doc.end() && !(it->is_string() && it->get<std::string>() == "Scene")) {
    problem = file + ": not a scene (its \"kind\" is " + it->dump() + ")";
    return false;
  }
  return true;
}

bool SceneLoader::SaveScene(const Scene& scene, bool* changed) {
  std::string file = scene.path().empty() ? std::string() : Resources::FileOf(scene.path());
  if (file.empty()) {
    Log::Error("SceneLoader: scene '" + scene.name() + "' has no file to save to");
    return false;
  }
  // Drops the cached parse, so the next load of this path reads the file again instead of showing
  // the scene as it was before the save.
  S().docs.erase(scene.path());
  return SceneFile::Save(SceneFile::WriteScene(scene), file, changed);
}

Scene* SceneLoader::Activate(SceneLoadOperation& op, int* faults) {
  // Blocks until the worker has finished. The local pointer also keeps the document alive when its
  // cache entry is erased below.
  std::shared_ptr<const Json> doc = op.doc.get();
  if (doc->is_discarded()) {
    // The worker cannot log; read again here for the reason, and drop the bad parse from the
    // cache so a fixed file is read next time.
    std::string error;
    if (op.file.empty()) {
      Log::Error("SceneLoader: unsafe scene path '" + op.path + "' (absolute or leaving the assets folder); the scene loads empty");
    } else {
      ReadDoc(op.file, &error);
      Log::Error("SceneLoader: " + op.file + ": " + error + "; the scene loads empty");
    }
    S().docs.erase(op.path);
  }
  // Comes after the wait, so the old scenes stay loaded while the file is being parsed. They are
  // gone before the new one is built, even if that turns out empty.
  ReplaceScenes();
  Scene* scene = SceneFile::BuildScene(*doc, op.file, op.index_, op.path, faults);
  // Added after BuildScene, which overwrites the count and does not include a failed parse in it.
  if (faults && doc->is_discarded()) ++*faults;
  SceneManager::SetActiveScene(scene);
  op.scene_ = scene;
  op.done_ = true;
  Runtime::FirstSceneLoaded();
  return scene;
}

void SceneLoader::ActivatePending() {
  auto& q = S().pending;
  // A request at the front that may not activate yet holds back all those behind it, which keeps
  // scenes in the order they were asked for.
  while (!q.empty() && q.front()->allowSceneActivation) {
    std::shared_ptr<SceneLoadOperation> op = q.front();
    // Removed before it is activated, so a load requested during activation joins the queue
    // cleanly and is handled by this same loop.
    q.pop_front();
    Activate(*op);
  }
}

Scene* SceneLoader::LoadSceneNow(int buildIndex) {
  auto op = Start(buildIndex, true);
  // Done straight after Start means that no scene was found for the index.
  if (op->done_) return nullptr;
  // Taken out of the queue and activated here, ahead of any load still pending.
  auto& q = S().pending;
  // Start has just appended the operation, so the search always finds it.
  q.erase(std::find(q.begin(), q.end(), op));
  return Activate(*op);
}

Scene* SceneLoader::LoadScenePathNow(const std::string& path, int buildIndex, int* faults) {
  SceneLoadOperation op;
  op.index_ = buildIndex;
  op.path = path;
  op.file = Resources::FileOf(path);
  std::promise<std::shared_ptr<const Json>> p;
  // Reads on the calling thread and past the cache, then wraps the result in a ready future so
  // that Activate can treat it like any other load.
  p.set_value(ReadDoc(op.file, nullptr));
  op.doc = p.get_future().share();
  return Activate(op, faults);
}

Scene* SceneLoader::LoadSceneDataNow(const Json& doc, const std::string& source) {
  SceneLoadOperation op;
  // Only the file is set, for use in messages. The path stays empty, so SaveScene refuses a scene
  // made this way.
  op.file = source;
  std::promise<std::shared_ptr<const Json>> p;
  p.set_value(std::make_shared<const Json>(doc));
  op.doc = p.get_future().share();
  return Activate(op);
}

void SceneLoader::Reset() {
  S().pending.clear();
  // Dropping the last future of a parse still under way waits for its worker to finish, as futures
  // from std::async do.
  S().docs.clear();
  // The next query for a scene count or path then reads the build list again.
  S().buildListRead = false;
  S().build.clear();
}

}  // namespace engine
