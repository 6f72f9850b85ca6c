#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A failure that says the file is not ours to keep (garbage, damaged, foreign table), as opposed
// to one that says we may not use it now (locked, read-only, no space), which never loses data.
enum class OpenResult { Ok, Unusable, Failed };

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

struct SqlitePreferenceStore::Impl {
  std::string path;
  Options options;
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  sqlite3_stmt* selectAll = nullptr;
  uint64_t transactions = 0;
  // So a store that keeps failing (a locked file, a full disk) logs once, not once per frame.
  bool failing = false;
  // Failed commits since the last one that worked; at kLongFailure the player is told once.
  int failuresInARow = 0;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll, &selectAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs `sql`, returning the first column of its first row in `first`.
  int Query(const char* sql, std::string* first = nullptr, int* rows = nullptr) {
    Statement st;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    int n = 0;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
      if (n == 0 && first) {
        const unsigned char* t = sqlite3_column_text(st.s, 0);
        *first = t ? reinterpret_cast<const char*>(t) : "";
      }
      ++n;
    }
    if (rows) *rows = n;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Prepare(const char* sql, sqlite3_stmt** out) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr); }

  OpenResult TryOpen(std::string& reason) {
    // One connection, used on the main thread only: no locking inside SQLite.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      reason = Error();
      return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another instance of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 100);
    sqlite3_commit_hook(
        db,
        [](void* self) {
          ++static_cast<Impl*>(self)->transactions;
          return 0;
        },
        this);

    auto fail = [&](int code) {
      reason = Error();
      return IsDamage(code) ? OpenResult::Unusable : OpenResult::Failed;
    };
    // Checked before anything is written, so a damaged file is set aside as it was found.
    std::string check;
    int rows = 0;
    if ((rc = Query("PRAGMA integrity_check", &check, &rows)) != SQLITE_OK) {
      // The first read loads the schema: a plain error there is a file this library cannot
      // read at all (an unsupported schema format), as foreign as garbage.
      if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
      reason = Error();
      return OpenResult::Unusable;
    }
    if (check != "ok" || rows != 1) {
      // The check's report spans lines; the log line must not.
      for (char& c : check)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
      reason = "integrity check: " + check;
      return OpenResult::Unusable;
    }
    // A table of our name from something else is not a file we can use.
    int tables = 0;
    if ((rc = Query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", nullptr, &tables)) != SQLITE_OK)
      return fail(rc);
    if (tables > 0 && (rc = Prepare("SELECT key, value FROM preferences", &selectAll)) != SQLITE_OK) {
      reason = Error();
      return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    std::string mode;
    if ((rc = Query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = Query(options.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
      return fail(rc);
    // STRICT with an ANY column keeps every value in the storage class it was bound with.
    if ((rc = Query("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID")) !=
        SQLITE_OK)
      return fail(rc);
    // A "preferences" that cannot take our statements (a view, a table without a unique key)
    // is a foreign object: every commit would fail, so the file is not ours.
    if ((!selectAll && (rc = Prepare("SELECT key, value FROM preferences", &selectAll)) != SQLITE_OK) ||
        (rc = Prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                      &upsert)) != SQLITE_OK ||
        (rc = Prepare("DELETE FROM preferences WHERE key = ?1", &erase)) != SQLITE_OK) {
      reason = Error();
      return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
    }
    if ((rc = Prepare("DELETE FROM preferences", &eraseAll)) != SQLITE_OK || (rc = Prepare("BEGIN IMMEDIATE", &begin)) != SQLITE_OK ||
        (rc = Prepare("COMMIT", &commit)) != SQLITE_OK || (rc = Prepare("ROLLBACK", &rollback)) != SQLITE_OK)
      return fail(rc);
    // We never make triggers; one on our table can veto any write.
    int triggers = 0;
    if ((rc = Query("SELECT 1 FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'preferences'", nullptr, &triggers)) != SQLITE_OK)
      return fail(rc);
    if (triggers > 0) {
      reason = "the preferences table has triggers";
      return OpenResult::Unusable;
    }
    return Probe(reason);
  }

  // Writes a value of each type and deletes it again, in a transaction that is rolled back: a
  // table whose own rules refuse our writes (a check, a column of another type, another
  // required column) is unusable. A failure that says only "not now" (locked, read-only, full)
  // is left to the commits, which keep their changes and retry.
  OpenResult Probe(std::string& reason) {
    if (Query("BEGIN") != SQLITE_OK) return OpenResult::Ok;
    int rc = SQLITE_DONE;
    static constexpr char kKey[] = "preferences probe";
    auto write = [&](sqlite3_stmt* s, auto bindValue) {
      if (rc != SQLITE_DONE) return;
      sqlite3_bind_text(s, 1, kKey, -1, SQLITE_STATIC);
      bindValue(s);
      rc = sqlite3_step(s);
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    };
    write(upsert, [](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, 1); });
    write(upsert, [](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, 0.5); });
    write(upsert, [](sqlite3_stmt* s) { sqlite3_bind_text(s, 2, "text", -1, SQLITE_STATIC); });
    write(erase, [](sqlite3_stmt*) {});
    std::string error = rc == SQLITE_DONE ? std::string() : Error();
    if (!sqlite3_get_autocommit(db)) Query("ROLLBACK");
    int primary = rc & 0xff;
    if (primary == SQLITE_CONSTRAINT || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH || IsDamage(rc)) {
      reason = "the preferences table refuses writes: " + error;
      return OpenResult::Unusable;
    }
    return OpenResult::Ok;
  }

  // Moves the file and its log aside under the first free ".broken" name; false when it cannot.
  bool SetAside(std::string& aside) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
      aside = path + (n == 1 ? ".broken" : ".broken" + std::to_string(n));
      if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec)) break;
    }
    fs::rename(path, aside, ec);
    if (ec) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code e2;
      if (fs::exists(path + suffix, e2)) {
        fs::rename(path + suffix, aside + suffix, e2);
        if (e2) fs::remove(path + suffix, e2);
      }
    }
    return true;
  }

  bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }

  bool Bind(const PreferenceValue& v) {
    switch (TypeOf(v)) {
      case PreferenceType::Int: return sqlite3_bind_int64(upsert, 2, std::get<int>(v)) == SQLITE_OK;
      case PreferenceType::Float: return sqlite3_bind_double(upsert, 2, std::get<float>(v)) == SQLITE_OK;
      case PreferenceType::String: {
        const std::string& s = std::get<std::string>(v);
        return sqlite3_bind_text64(upsert, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
      }
    }
    return false;
  }
};

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Options options) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->options = options;
  std::string reason;
  OpenResult r = impl->TryOpen(reason);
  if (r == OpenResult::Unusable && path != ":memory:") {
    impl->Close();
    std::string aside;
    if (!impl->SetAside(aside)) {
      Log::Error(Format("Preferences: {0} is not a usable preferences store ({1}) and cannot be set aside; "
                        "preferences stay in memory this run",
                        QuotedKey(path), reason));
      return nullptr;
    }
    Log::Warning(Format("Preferences: {0} is not a usable preferences store ({1}); set aside as {2}, starting a fresh store",
                        QuotedKey(path), reason, QuotedKey(aside)));
    r = impl->TryOpen(reason);
  }
  if (r != OpenResult::Ok) {
    Log::Error(Format("Preferences: cannot open {0} ({1}); preferences stay in memory this run", QuotedKey(path), reason));
    return nullptr;
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(impl)));
}

std::unordered_map<std::string, PreferenceValue> SqlitePreferenceStore::LoadAll() {
  std::unordered_map<std::string, PreferenceValue> out;
  sqlite3_stmt* s = impl_->selectAll;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    std::optional<PreferenceValue> value;
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_column_int64(s, 1);
        if (i >= INT_MIN && i <= INT_MAX) value = static_cast<int>(i);
        break;
      }
      case SQLITE_FLOAT: {
        double d = sqlite3_column_double(s, 1);
        if (!std::isfinite(d) || std::fabs(d) <= FLT_MAX) value = static_cast<float>(d);
        break;
      }
      case SQLITE_TEXT: {
        const char* t = static_cast<const char*>(sqlite3_column_blob(s, 1));
        value = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
        break;
      }
      default: break;
    }
    if (value) out.emplace(std::move(key), std::move(*value));
    else Log::Warning(Format("Preferences: stored value of {0} is not an int, float or text; the key reads as unset", QuotedKey(key)));
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE)
    Log::Error(Format("Preferences: reading {0} stopped early ({1})", QuotedKey(impl_->path), impl_->Error()));
  return out;
}

bool SqlitePreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.empty()) return true;
  Impl& m = *impl_;
  bool ok = m.Run(m.begin);
  if (ok && batch.deleteAll) ok = m.Run(m.eraseAll);
  for (size_t i = 0; ok && i < batch.changes.size(); ++i) {
    const PreferenceChange& c = batch.changes[i];
    sqlite3_stmt* s = c.value ? m.upsert : m.erase;
    ok = sqlite3_bind_text64(s, 1, c.key.data(), c.key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
         (!c.value || m.Bind(*c.value)) && m.Run(s);
    sqlite3_clear_bindings(s);
  }
  if (ok) ok = m.Run(m.commit);
  if (!ok) {
    std::string error = m.Error();
    if (!sqlite3_get_autocommit(m.db)) m.Run(m.rollback);
    if (!m.failing)
      Log::Error(Format("Preferences: commit to {0} failed ({1}); the changes are kept and retried", QuotedKey(m.path), error));
    m.failing = true;
    if (++m.failuresInARow == kLongFailure)
      Log::Error(Format("Preferences: {0} commits in a row to {1} have failed ({2}); nothing has been saved since the "
                        "first failure and progress is kept only in memory until a commit works",
                        kLongFailure, QuotedKey(m.path), error));
    return false;
  }
  if (m.failing) Log::Info(Format("Preferences: commits to {0} work again", QuotedKey(m.path)));
  m.failing = false;
  m.failuresInARow = 0;
  return true;
}

const std::string& SqlitePreferenceStore::path() const { return impl_->path; }
uint64_t SqlitePreferenceStore::transactionCount() const { return impl_->transactions; }

}  // namespace engine
