#pragma once
// Records that stand-ins and journals keep for reading back (calls asked, events sent) hold the
// latest entries only, so a long session's memory stays flat: once a record is full, its oldest
// quarter goes in one move, and the rest stay in the order they came.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// How many entries a kept record holds before it drops its oldest quarter.
inline constexpr size_t kRecentEntries = 1000;

/// Appends `entry` to `record`, first dropping the oldest quarter when `record` holds `capacity`.
template <class T>
void KeepRecent(std::vector<T>& record, T entry, size_t capacity = kRecentEntries) {
  if (capacity > 0 && record.size() >= capacity)
    record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(capacity - capacity * 3 / 4));
  record.push_back(std::move(entry));
}

}  // namespace engine
