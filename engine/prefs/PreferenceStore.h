#pragma once
// Where preferences live between runs. `Preferences` keeps every value in memory and hands the
// store one batch of changes per frame; a store only loads everything once and applies batches.
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

/// A stored value keeps the type it was set with: int, float or text.
using PreferenceValue = std::variant<int, float, std::string>;

enum class PreferenceType { Int, Float, String };

inline PreferenceType TypeOf(const PreferenceValue& v) { return static_cast<PreferenceType>(v.index()); }
/// "int", "float" or "text", for log lines.
const char* TypeName(PreferenceType type);
/// `key` in double quotes with control characters escaped, so a log line stays one line.
std::string QuotedKey(const std::string& key);

/// One key's change: a new value, or none for a deletion.
struct PreferenceChange {
  std::string key;
  std::optional<PreferenceValue> value;
};

/// The changes of one frame, applied as a unit. `deleteAll` empties the store before `changes`.
struct PreferenceBatch {
  bool deleteAll = false;
  std::vector<PreferenceChange> changes;

  bool empty() const { return !deleteAll && changes.empty(); }
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  /// Every readable entry. An entry that cannot be decoded is left out with one log line naming it.
  virtual std::unordered_map<std::string, PreferenceValue> LoadAll() = 0;
  /// Applies the whole batch or nothing; false when nothing was applied (the caller retries).
  virtual bool Commit(const PreferenceBatch& batch) = 0;
};

}  // namespace engine
