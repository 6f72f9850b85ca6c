#pragma once
// Engine resources that code holds by shared pointer (meshes, materials, textures, audio clips,
// physics materials) named in designer files by a path. Each pointer type has one table: the
// module that knows how to make such a resource installs a loader for it (by path), loads are
// cached for the process (until `Resources::UnloadAll`), and a cached pointer writes back as
// the path it was loaded from. A pointer made in code, not in the table, writes as null.
//
// Any `std::shared_ptr<T>` field (and `std::shared_ptr<const T>`) is then a designer field:
// its JSON is the path as text, or null.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/data/Codec.h"

namespace engine {

namespace detail {
/// Runs `clear` at every `Resources::UnloadAll`.
void AddUnloadHook(void* key, std::function<void()> clear);
}  // namespace detail

template <class T>
class SharedAssets {
 public:
  /// Makes the resource at `path`; none with the reason in `why` (one line, without the field:
  /// the reader names it). A fault inside an existing file may also be logged by the loader.
  using Loader = std::function<std::shared_ptr<T>(const std::string& path, std::string& why)>;

  /// Installs the loader; `what` names the resource in log lines ("mesh", "material").
  /// Installing again replaces it (registration may run more than once).
  static void SetLoader(std::string what, Loader loader) {
    table().what = std::move(what);
    table().loader = std::move(loader);
    detail::AddUnloadHook(&table(), [] { Clear(); });
  }
  static bool hasLoader() { return static_cast<bool>(table().loader); }

  /// The cached resource, or a fresh load; none (reason in `why`, else logged) on failure.
  static std::shared_ptr<T> Load(const std::string& path, std::string* why = nullptr) {
    Table& t = table();
    if (auto it = t.byPath.find(path); it != t.byPath.end()) return it->second;
    std::string reason;
    std::shared_ptr<T> made;
    if (!t.loader) reason = "no loader for this kind of resource (is its module installed?)";
    else made = t.loader(path, reason);
    if (!made) {
      if (reason.empty()) reason = "cannot load " + t.what + " '" + path + "'";
      if (why) *why = reason;
      else Log::Error(reason);
      return nullptr;
    }
    Add(path, made);
    return made;
  }
  /// Names a resource made in code, so fields holding it are saved as `path`.
  /// A resource already named keeps its first name. Naming another resource over `path` takes
  /// the name off the one it replaces, so a freed resource's address, reused by a new one, never
  /// carries the old name.
  static void Add(const std::string& path, const std::shared_ptr<T>& asset) {
    if (!asset) return;
    Table& t = table();
    std::shared_ptr<T>& held = t.byPath[path];
    if (held && held != asset) {
      std::shared_ptr<T> replaced = std::move(held);
      held = asset;
      Unname(t, replaced.get(), path);
    }
    held = asset;
    t.byPointer.emplace(asset.get(), path);
  }
  /// Takes `asset`'s name away (fields holding it save as null from now on).
  static void Forget(const T* asset) {
    Table& t = table();
    auto it = t.byPointer.find(asset);
    if (it == t.byPointer.end()) return;
    if (auto p = t.byPath.find(it->second); p != t.byPath.end() && p->second.get() == asset) t.byPath.erase(p);
    t.byPointer.erase(it);
  }
  /// The path `asset` was loaded from or added as; "" when it is not in the table.
  static std::string PathOf(const T* asset) {
    if (!asset) return {};
    auto it = table().byPointer.find(asset);
    return it == table().byPointer.end() ? std::string() : it->second;
  }
  static const std::string& what() { return table().what; }
  static void Clear() {
    table().byPath.clear();
    table().byPointer.clear();
  }

 private:
  struct Table {
    std::string what = "resource";
    Loader loader;
    std::unordered_map<std::string, std::shared_ptr<T>> byPath;
    std::unordered_map<const T*, std::string> byPointer;
  };
  // Drops `asset`'s name if it is `path`, falling back to another path that still holds it.
  static void Unname(Table& t, const T* asset, const std::string& path) {
    auto it = t.byPointer.find(asset);
    if (it == t.byPointer.end() || it->second != path) return;
    t.byPointer.erase(it);
    for (const auto& [other, held] : t.byPath)
      if (held.get() == asset) {
        t.byPointer.emplace(asset, other);
        return;
      }
  }
  static Table& table() {
    static Table t;
    return t;
  }
};

/// A shared resource field: its path as text, or null.
template <class T>
struct Codec<std::shared_ptr<T>> {
  static constexpr bool kHasRefs = false;
  static Json Write(const std::shared_ptr<T>& v, WriteContext&, const FieldPath*) {
    std::string path = SharedAssets<T>::PathOf(v.get());
    return path.empty() ? Json(nullptr) : Json(path);
  }
  static void Read(std::shared_ptr<T>& v, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    if (!j.is_string()) return ctx.WrongType(at, SharedAssets<T>::what() + " path", j);
    std::string why;
    v = SharedAssets<T>::Load(j.get<std::string>(), &why);
    if (!v) ctx.Report(at, why + "; none");
  }
  static void Remap(std::shared_ptr<T>&, const RemapContext&) {}
};

/// A path under the assets folder with no absolute start and no "..": the file, or "".
std::string SafeAssetFile(const std::string& path);

}  // namespace engine
