#pragma once
// A designer record loaded once by resource path and kept while the record cache holds it.
// When the file is missing, malformed or holds a record of another kind, a record of defaults
// takes its place (the caller writes the one log line) and the load is not tried again until
// the record cache is dropped (`Resources::UnloadAll`).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace engine {

template <class T>
class CachedRecord {
 public:
  /// `kind` names T in the line about a record of another kind.
  CachedRecord(std::string path, std::string kind) : path_(std::move(path)), kind_(std::move(kind)) {}

  /// The record; `onDefaults(why)` runs when a record of defaults is made to take its place.
  T& Get(const std::function<void(const std::string& why)>& onDefaults) {
    // A stand-in for a record of another kind lasts as long as that record's cache.
    if (wrongKindDefaults_ && !wrongKindRecord_) instance_.Reset();
    if (T* t = instance_.get()) return *t;
    std::string why;
    Asset* asset = Resources::LoadAsset(path_, &why);
    if (auto* loaded = dynamic_cast<T*>(asset)) {
      instance_ = loaded;
      defaults_.Reset();
      return *loaded;
    }
    if (asset) why = "'" + path_ + "' is a " + asset->kindName() + ", not a " + kind_;
    if (onDefaults) onDefaults(why);
    // Kept so that the failure is not retried (and logged) at every use: cached under the path
    // when nothing is there, else held here (the path belongs to the other record).
    if (asset) {
      wrongKindDefaults_ = std::make_unique<T>();
      wrongKindRecord_ = asset;
      instance_ = wrongKindDefaults_.get();
    } else {
      instance_ = static_cast<T*>(Resources::Add(path_, std::make_unique<T>()));
    }
    defaults_ = instance_;
    return *instance_;
  }

  /// True while the record in use is the record of defaults (call after `Get`).
  bool usingDefaults() const { return defaults_ && defaults_ == instance_; }

 private:
  std::string path_;
  std::string kind_;
  Ref<T> instance_;
  Ref<T> defaults_;
  std::unique_ptr<T> wrongKindDefaults_;
  Ref<Asset> wrongKindRecord_;
};

}  // namespace engine
