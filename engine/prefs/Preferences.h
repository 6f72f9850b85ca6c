#pragma once
// Stored preferences: int, float and text values by key, kept from one run to the next.
//
// Every value sits in a memory cache; reads never touch the disk. Changed keys are handed to the
// store once per frame at the end of the frame as one transaction (and at `Flush` and at quit),
// so a crash loses at most the current frame and never leaves half a frame stored.
//
// A value keeps the type it was set with. Reading it as another type (`GetInt` on a key set by
// `SetString`, `GetFloat` on an int...) gives the default and logs one line naming the key, once
// until the key is set again; there is no conversion between types. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  /// A NaN is not stored (the key keeps its value) and logs one line naming the key.
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  /// The type the key was set with; none when it is unset.
  static std::optional<PreferenceType> TypeOf(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Commits the changed keys now, as one transaction. The frame loop calls it at the end of
  /// every frame; a failed commit keeps the changes for the next one.
  static void Flush();

  /// Loads every value of `store` and commits to it from now on; a previous store is flushed
  /// and closed first. None: values live in memory only.
  static void Open(std::unique_ptr<PreferenceStore> store);
  /// Flushes, closes the store and empties the cache.
  static void Close();
  /// The open store, or none.
  static PreferenceStore* store();
  /// True while changes wait for the next commit.
  static bool dirty();
};

}  // namespace engine
