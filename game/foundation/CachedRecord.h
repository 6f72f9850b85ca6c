#pragma once
// A designer record loaded by resource path on first use and kept while the record cache holds
// it (loaded again once it is gone). A missing, malformed or wrong-kind record gives a record of
// defaults with one log line, and is not retried (nor logged again) until the cache is dropped.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

template <class T>
class CachedRecord {
 public:
  /// The record at `path`, or defaults; `kind` names T in the log line.
  static T& Get(const char* path, const char* kind) {
    // A fallback standing in for a record of another kind lasts as long as that record's cache.
    if (_wrongKindFallback && !_wrongKindRecord) _instance.Reset();
    if (T* r = _instance.get()) return *r;
    std::string why;
    engine::Asset* asset = engine::Resources::LoadAsset(path, &why);
    if (auto* loaded = dynamic_cast<T*>(asset)) {
      _instance = loaded;
      return *loaded;
    }
    if (asset) why = "'" + std::string(path) + "' is a " + asset->kindName() + ", not a " + kind;
    engine::Log::Error(std::string(kind) + ": " + why + "; using default settings");
    // Cached under the path when nothing is there, else held here (the path belongs to the other
    // record).
    if (asset) {
      _wrongKindFallback = std::make_unique<T>();
      _wrongKindRecord = asset;
      _instance = _wrongKindFallback.get();
      return *_wrongKindFallback;
    }
    _instance = static_cast<T*>(engine::Resources::Add(path, std::make_unique<T>()));
    return *_instance;
  }

 private:
  static inline engine::Ref<T> _instance;
  static inline std::unique_ptr<T> _wrongKindFallback;
  static inline engine::Ref<engine::Asset> _wrongKindRecord;
};
