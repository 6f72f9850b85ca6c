/*
 * Applies batches straight to the shared map, always reporting success.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.deleteAll) data_->clear();
  for (const auto& c : batch.changes) {
    if (c.value) (*data_)[c.key] = *c.value;
    else data_->erase(c.key);
  }
  // An empty batch counts too.
  ++commits_;
  return true;
}

}  // namespace engine
