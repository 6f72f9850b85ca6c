/*
 * Loads JSON assets from the application's assets path on first request and owns them in a cache
 * keyed by normalised path until UnloadAll. LoadAsset tries the cache, maps the path to a file,
 * parses it and builds either a template's object tree or a registered record. The asset enters
 * the cache before its contents are read. A second table leads from a template's root object back
 * to the template, and FindLive searches it after the loaded scenes.
 */
#include "engine/data/Asset.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"

namespace engine {

namespace {
struct Cache {
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
  // Both pointers are borrowed from assets, so an entry must go no later than the template it
  // points to.
  std::unordered_map<const Object*, const Template*> templates;
  // The shared-resource tables (SharedAssets<T>), emptied with the records.
  std::unordered_map<void*, std::function<void()>> unloadHooks;
};
Cache& C() {
  static Cache c;
  return c;
}

// Makes "props/box" and "props/box.json" the same key. Letter case and separators are left alone.
std::string Normalise(std::string_view path) {
  std::string p(path);
  if (p.size() > 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
  return p;
}
}  // namespace

std::string Asset::kindName() const { return KindName(typeid(*this)); }

Template::Template(std::unique_ptr<Object> root) : root_(std::move(root)) {}
Template::~Template() = default;

// Returns an empty string for an absolute path or one with a ".." part, which LoadAsset reports as
// a failure. Whole parts are compared, so "a..b" passes.
std::string Resources::FileOf(std::string_view path) {
  namespace fs = std::filesystem;
  fs::path rel(Normalise(path) + ".json");
  if (rel.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (fs::path(Application::assetsPath()) / rel).string();
}

bool Resources::ReadJsonFile(const std::string& file, Json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // LoadAsset compares this exact text to tell an absent file from a malformed one, so both must
    // change together.
    error = "missing file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  try {
    out = Json::parse(text);
  } catch (const Json::exception& e) {
    error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  return true;
}

Asset* Resources::Find(std::string_view path) {
  auto it = C().assets.find(Normalise(path));
  return it == C().assets.end() ? nullptr : it->second.get();
}

// Replacing an entry destroys the asset stored there, and pointers to it dangle. A null asset
// leaves the cache as it was.
Asset* Resources::Add(std::string path, std::unique_ptr<Asset> asset) {
  if (!asset) return nullptr;
  path = Normalise(path);
  asset->path_ = path;
  Asset* raw = asset.get();
  if (auto* t = dynamic_cast<Template*>(raw); t && t->root()) C().templates[t->root()] = t;
  auto& slot = C().assets[path];
  // The old root's entry is erased while the old template still exists to supply the key.
  if (auto* old = dynamic_cast<Template*>(slot.get())) C().templates.erase(old->root());
  slot = std::move(asset);
  return raw;
}

Asset* Resources::LoadAsset(std::string_view rawPath, std::string* why) {
  std::string path = Normalise(rawPath);
  if (Asset* a = Find(path)) return a;
  // Goes to the log only when the caller passed no `why` to receive the message.
  auto fail = [why](std::string line) -> Asset* {
    if (why) *why = std::move(line);
    else Log::Error("Resources: " + line);
    return nullptr;
  };
  // A fault inside the file is always logged, naming the file; the caller only hears that the
  // asset is unusable.
  auto faulty = [why](std::string line, std::string brief) -> Asset* {
    Log::Error("Resources: " + line);
    if (why) *why = std::move(brief);
    return nullptr;
  };
  std::string file = FileOf(path);
  if (file.empty()) return fail("unsafe resource path '" + path + "'");
  Json doc;
  std::string error;
  if (!ReadJsonFile(file, doc, error)) {
    if (error == "missing file") return fail("no asset '" + path + "' (" + file + ")");
    return faulty(file + ": " + error, "asset '" + path + "' could not be read");
  }
  if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string()) {
    return faulty(file + ": field 'kind': missing or not text", "asset '" + path + "' has no kind");
  }
  const std::string kind = doc["kind"].get<std::string>();
  if (kind == "Template") {
    ReadContext ctx(file);
    const Json* obj = doc.contains("object") ? &doc["object"] : nullptr;
    if (!obj || !obj->is_object()) {
      return faulty(file + ": field 'object': missing or not an object", "template '" + path + "' has no object");
    }
    // Cached before its references are read, so a template that names itself resolves.
    auto* t = static_cast<Template*>(Add(path, std::make_unique<Template>()));
    t->root_ = SceneFile::ReadTree(*obj, ctx);
    // Add saw a template without a root, so the reverse entry has to be made here.
    if (t->root_) C().templates[t->root_.get()] = t;
    return t;
  }
  const KindInfo* info = Registry::Find(kind);
  // A kind that is registered but has no createAsset can't be a record and is refused like an
  // unknown one.
  if (!info || !info->createAsset) {
    return faulty(file + ": field 'kind': unknown record kind '" + kind + "'",
                  "asset '" + path + "' is of an unknown kind");
  }
  // Cached before its fields are read, so records that name each other load once.
  Asset* a = Add(path, info->createAsset());
  ReadContext ctx(file);
  ctx.SetOwner("record " + kind);
  // Without "fields" the record keeps the values it was created with.
  if (auto it = doc.find("fields"); it != doc.end()) Registry::FromJson(*a, *it, ctx);
  ctx.ResolveAll();
  return a;
}

// Matches template roots only; a child inside a template gives null.
const Template* Resources::TemplateOf(const Object* root) {
  if (!root) return nullptr;
  auto it = C().templates.find(root);
  return it == C().templates.end() ? nullptr : it->second;
}

// Every asset pointer handed out earlier is invalid afterwards. The hooks run but stay registered
// for the next unload.
void Resources::UnloadAll() {
  C().templates.clear();
  C().assets.clear();
  for (auto& [key, clear] : C().unloadHooks) clear();
}

namespace detail {

// Registering the same key again replaces its hook.
void AddUnloadHook(void* key, std::function<void()> clear) { C().unloadHooks[key] = std::move(clear); }

namespace {
// Depth first: the object itself, its components, then each child's subtree.
Trackable* FindIn(Object& o, uint64_t id) {
  if (o.instanceId() == id) return &o;
  for (const auto& c : o.components())
    if (c->instanceId() == id) return c.get();
  for (size_t i = 0; i < o.childCount(); ++i)
    if (Trackable* t = FindIn(*o.child(i), id)) return t;
  return nullptr;
}
}  // namespace

// A linear search through whole trees, so its cost grows with the number of loaded objects. Scenes
// come before templates, and an unknown id gives null.
Trackable* FindLive(uint64_t instanceId) {
  for (Scene* s : SceneManager::LoadedScenes())
    for (Object* r : s->roots())
      if (Trackable* t = FindIn(*r, instanceId)) return t;
  for (const auto& [root, t] : C().templates)
    if (Trackable* f = FindIn(*const_cast<Object*>(root), instanceId)) return f;
  return nullptr;
}

}  // namespace detail
}  // namespace engine
