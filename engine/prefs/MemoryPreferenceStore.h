#pragma once
// A store that lives in memory only, for tests: it outlives `Preferences::Close`, so a test can
// reopen it and see what a later run would read.
#include <memory>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  /// The entries, shared between the stores made from one `Data`.
  using Data = std::unordered_map<std::string, PreferenceValue>;

  explicit MemoryPreferenceStore(std::shared_ptr<Data> data = std::make_shared<Data>()) : data_(std::move(data)) {}

  std::unordered_map<std::string, PreferenceValue> LoadAll() override { return *data_; }
  bool Commit(const PreferenceBatch& batch) override;

  /// What a reopened store would load.
  const std::shared_ptr<Data>& data() const { return data_; }
  /// Batches applied so far.
  int commits() const { return commits_; }

 private:
  std::shared_ptr<Data> data_;
  int commits_ = 0;
};

}  // namespace engine
