#pragma once
// The preferences file: one SQLite database in WAL mode with one table of (key, value), the
// value in the storage class of its type (INTEGER, REAL or TEXT). Keys and values are always
// bound as parameters, so any text is a key, stored verbatim.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  struct Options {
    /// Syncs the log to disk at every commit. Off, a commit survives any crash of the game but
    /// the last commits may be lost on power failure; the file is never corrupted either way.
    bool syncEveryCommit = false;
  };

  /// Opens or creates the store at `path` (":memory:" for a private in-memory database). A file
  /// that is not a database, fails the integrity check, or whose "preferences" cannot be read or
  /// written by us (a foreign table, a view, no unique key, a trigger, rules that refuse our
  /// values) is set aside (renamed with a ".broken" suffix) and a fresh store starts, with one log
  /// line. None, with a log line, when no store can be opened at all (the folder is not writable,
  /// the file is locked).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Options options);
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path) { return Open(path, Options{}); }
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::unordered_map<std::string, PreferenceValue> LoadAll() override;
  /// False when nothing was applied; the first failure is logged, and once more, as lasting,
  /// when `kLongFailure` commits in a row have failed (ten seconds of frames).
  bool Commit(const PreferenceBatch& batch) override;
  static constexpr int kLongFailure = 600;

  const std::string& path() const;
  /// Transactions committed on this connection, counted by the database itself.
  uint64_t transactionCount() const;

  struct Impl;

 private:
  explicit SqlitePreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
