#pragma once
// Designer records and other assets loaded by resource path from `assets/` and cached for the
// life of the process (until `Resources::UnloadAll`).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"

namespace engine {

class Object;

/// Base of every asset: records (settings, part types, event assets, blueprints), templates.
class Asset : public Trackable {
 public:
  Asset() = default;
  ~Asset() override = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  /// The resource path it was loaded from ("GameSettings", "prefabs/Coin"); "" when made in code.
  const std::string& path() const { return path_; }
  /// The registered kind name.
  std::string kindName() const;

 private:
  friend class Resources;
  std::string path_;
};

/// An object tree kept outside every scene, to be instantiated (`Object::Instantiate(*root())`).
class Template : public Asset {
 public:
  Template() = default;
  explicit Template(std::unique_ptr<Object> root);
  ~Template() override;
  Object* root() const { return root_.get(); }

 private:
  friend class Resources;
  std::unique_ptr<Object> root_;
};

class Resources {
 public:
  /// The asset at `path` ("<assets>/<path>.json"), loaded once and cached; none, with one log
  /// line, when the file is missing, malformed or of another kind.
  template <class T>
  static T* Load(std::string_view path) {
    Asset* a = LoadAsset(path);
    if (!a) return nullptr;
    if (T* t = dynamic_cast<T*>(a)) return t;
    Log::Error("Resources: '" + std::string(path) + "' is a " + a->kindName() + ", not the kind asked for");
    return nullptr;
  }
  /// With `why`, a failure is described there instead of logged (the caller names the field).
  static Asset* LoadAsset(std::string_view path, std::string* why = nullptr);
  /// Cached already (no load).
  static Asset* Find(std::string_view path);
  /// Caches an asset made in code under `path` (tests, generated data).
  static Asset* Add(std::string path, std::unique_ptr<Asset> asset);
  /// The template whose root is `root`, or none.
  static const Template* TemplateOf(const Object* root);
  /// Drops every cached asset (runtime stop, tools that reload their data).
  static void UnloadAll();

  /// The file of a resource path: "<assets>/<path>.json". Empty for an unsafe path (absolute,
  /// or climbing out of the assets folder).
  static std::string FileOf(std::string_view path);
  /// Reads and parses a JSON file; false with the reason in `error` (no log: safe off the main
  /// thread).
  static bool ReadJsonFile(const std::string& file, Json& out, std::string& error);
};

}  // namespace engine
