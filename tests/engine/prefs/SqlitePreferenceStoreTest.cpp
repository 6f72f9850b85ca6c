/*
 * Opens SQLite preference stores on damaged, foreign, empty, locked and unreachable files, and
 * checks what is kept and what is logged. The table-driven test builds a bad file, opens it and
 * then saves through the fresh store that replaces it. Other tests add rows, hold a lock or
 * install a trigger through SqlReader, a second connection to the same file. The number of log
 * lines is part of what is checked, so a change that repeats a message fails here. Tests that hand
 * a store to Preferences close it again before they end, because that state is process-wide.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/SqlReader.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/PrefsFileInput.h"
#include "tests/support/TestData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened reads as
// an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A database whose later pages are overwritten with noise: its header is fine, its tree is not.
void MakeDamagedDatabase(const std::string& path) {
  {
    // The inner scope closes this connection before the file is read back and overwritten as plain
    // bytes.
    SqlReader db(path);
    // With a rollback journal the committed pages are in the main file, not in a separate -wal
    // file, so ReadAll gets the whole database.
    db.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;");
    db.Exec("BEGIN");
    for (int i = 0; i < 2000; ++i)
      db.Exec("INSERT INTO preferences VALUES ('key number " + std::to_string(i) + "', 'a value long enough to fill pages')");
    db.Exec("COMMIT");
  }
  std::string bytes = ReadAll(path);
  // Overwrites offsets 8192 to 24575 at most, leaving the first 8192 bytes and so the database
  // header intact. The noise is repeatable: offset 8192 gets 0 and 8193 gets 131.
  for (size_t i = 4096 * 2; i < bytes.size() && i < 4096 * 6; ++i) bytes[i] = static_cast<char>((i * 131) & 0xff);
  WriteAll(path, bytes);
}

struct BadFile {
  const char* name;
  void (*make)(const std::string& path);
};

TEST(SqlitePreferenceStore, AFileThatIsNotAUsableStoreIsSetAsideAndAFreshStoreStarts) {
  const BadFile cases[] = {
      {"text file", [](const std::string& p) { WriteAll(p, "these are not the preferences you are looking for\n"); }},
      {"binary noise", [](const std::string& p) { WriteAll(p, std::string(8192, '\x5a')); }},
      {"damaged database", MakeDamagedDatabase},
      {"index out of step with its table",
       [](const std::string& p) {
         SqlReader db(p);
         // Redefines the index over column b while its entries still hold the values of a: 1, 2, 3
         // where 10, 20, 30 now belong. The pages themselves stay well formed, so reading them is
         // not enough to notice.
         db.Exec("CREATE TABLE t (a INTEGER, b INTEGER); CREATE INDEX t_a ON t (a);"
                 "INSERT INTO t VALUES (1, 10), (2, 20), (3, 30);"
                 "PRAGMA writable_schema = ON;"
                 "UPDATE sqlite_schema SET sql = 'CREATE INDEX t_a ON t (b)' WHERE name = 't_a';");
       }},
      {"foreign table",
       [](const std::string& p) {
         SqlReader db(p);
         // The table has the expected name but neither a key nor a value column.
         db.Exec("CREATE TABLE preferences (name TEXT, setting BLOB); INSERT INTO preferences VALUES ('a', 'b');");
       }},
      // A "preferences" that reads but cannot take our writes would lose every save.
      {"a view", [](const std::string& p) { MakePreferencesFile(p, ReadTestData("hostile/prefs-view-never-set-aside.bin")); }},
      {"a table without a unique key",
       [](const std::string& p) { MakePreferencesFile(p, ReadTestData("hostile/prefs-no-unique-key-never-set-aside.bin")); }},
      {"a trigger that aborts inserts",
       [](const std::string& p) { MakePreferencesFile(p, ReadTestData("hostile/prefs-trigger-every-commit-fails.bin")); }},
      // A database header whose schema format this library cannot read (found by fuzzing).
      {"an unsupported schema format",
       [](const std::string& p) { MakePreferencesFile(p, ReadTestData("hostile/prefs-unsupported-schema-format.bin")); }},
      {"a check that refuses floats",
       [](const std::string& p) {
         SqlReader db(p);
         // Integers and text pass this check, so the table looks usable until a float is written.
         db.Exec("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK (typeof(value) <> 'real')) "
                 "STRICT, WITHOUT ROWID");
       }},
      {"a required column of its own",
       [](const std::string& p) {
         SqlReader db(p);
         // `owner` has no default, so an insert that gives only a key and a value is refused.
         db.Exec("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, owner TEXT NOT NULL)");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.file("preferences.db");
    c.make(path);
    const std::string original = ReadAll(path);

    // Starts after the bad file is made, so exactly one line has to come from the open itself.
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("set aside")) << log.Joined();
    // The EXPECT checks above let the test go on, so this stops it before lines()[0] is read from
    // an empty list.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].second.find('\n'), std::string::npos) << log.lines()[0].second;
    EXPECT_TRUE(store->LoadAll().empty());

    // The fresh store works and keeps what it is given.
    Preferences::Open(std::move(store));
    Preferences::SetString("fresh", "yes");
    // Commits the new key and lets go of the file, so the next open has to find the value on disk.
    Preferences::Close();
    Preferences::Open(SqlitePreferenceStore::Open(path));
    EXPECT_EQ(Preferences::GetString("fresh"), "yes");
    Preferences::Close();
    EXPECT_EQ(SqlReader(path).One("PRAGMA integrity_check"), "ok");
  }
}

TEST(SqlitePreferenceStore, AnEarlierSetAsideFileIsNotOverwritten) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  LogCapture log;
  WriteAll(path, "first garbage");
  // Dropping the returned store at once closes the fresh database that replaced the garbage, so
  // its files can be removed below.
  SqlitePreferenceStore::Open(path).reset();
  fs::remove(path);
  // The -wal and -shm files belong to the database just removed and must not be left beside the
  // next file of that name.
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  WriteAll(path, "second garbage");
  ASSERT_NE(SqlitePreferenceStore::Open(path), nullptr);
  EXPECT_EQ(ReadAll(path + ".broken"), "first garbage");
  // The name .broken is already taken, so the second file gets the next one, .broken2.
  EXPECT_EQ(ReadAll(path + ".broken2"), "second garbage");
}

TEST(SqlitePreferenceStore, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  // SQLite takes a zero-length file as a database with nothing in it, so there is nothing to set
  // aside.
  WriteAll(path, "");
  LogCapture log;
  auto store = SqlitePreferenceStore::Open(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log.lines().empty()) << log.Joined();
  EXPECT_FALSE(fs::exists(path + ".broken"));
}

TEST(SqlitePreferenceStore, RowsThatDoNotDecodeReadAsUnsetWithOneLineEach) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  // Opening and dropping a store creates the table that the raw inserts below need.
  SqlitePreferenceStore::Open(path).reset();
  {
    SqlReader db(path);
    // 4294967296 is 2^32 and does not fit an int, 1e300 is far beyond the largest float (about
    // 3.4e38), and a blob is none of the three preference types.
    ASSERT_TRUE(db.Exec("INSERT INTO preferences VALUES ('good', 5), ('too big', 4294967296), ('blob', x'00ff'), "
                        "('beyond float', 1e300), ('text', 'ok')"));
  }
  LogCapture log;
  Preferences::Open(SqlitePreferenceStore::Open(path));
  EXPECT_EQ(Preferences::GetInt("good"), 5);
  EXPECT_EQ(Preferences::GetString("text"), "ok");
  for (const char* bad : {"too big", "blob", "beyond float"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Preferences::HasKey(bad));
    EXPECT_EQ(Preferences::GetInt(bad, -1), -1);
    // Still one line after both HasKey and GetInt have asked for the key.
    EXPECT_EQ(log.Count(std::string("\"") + bad + "\""), 1);
  }
  EXPECT_EQ(log.lines().size(), 3u) << log.Joined();
  // Deleting an unreadable key removes its row, though the cache never held it.
  Preferences::DeleteKey("blob");
  // Setting an unreadable key replaces its row, so the value becomes usable again.
  Preferences::SetInt("too big", 1);
  Preferences::Close();
  auto rows = SqlReader(path).Rows();
  EXPECT_FALSE(rows.contains("blob"));
  EXPECT_EQ(rows["too big"].second, "1");
}

TEST(SqlitePreferenceStore, AFailedCommitKeepsTheChangesForTheNextFrame) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  Preferences::Open(SqlitePreferenceStore::Open(path));
  SqlReader other(path);
  // BEGIN IMMEDIATE takes the write lock right away, without waiting for a first write, so the
  // flushes below cannot commit.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another process holds the write lock

  LogCapture log;
  Preferences::SetInt("kept", 1);
  Preferences::Flush();
  Preferences::SetInt("also", 2);
  Preferences::Flush();
  EXPECT_TRUE(Preferences::dirty());
  // Two flushes failed, but only the first is logged.
  EXPECT_EQ(log.lines().size(), 1u) << log.Joined();

  // Ends the other transaction and frees the lock, so the next flush writes both pending keys.
  ASSERT_TRUE(other.Exec("COMMIT"));
  Preferences::Flush();
  EXPECT_FALSE(Preferences::dirty());
  auto rows = other.Rows();
  EXPECT_EQ(rows["kept"].second, "1");
  EXPECT_EQ(rows["also"].second, "2");
  Preferences::Close();
}

TEST(SqlitePreferenceStore, CommitsThatKeepFailingSaySoOnceClearlyAndTheChangesLandWhenTheyWorkAgain) {
  TempFolder folder;
  const std::string path = folder.file("preferences.db");
  Preferences::Open(SqlitePreferenceStore::Open(path));
  SqlReader other(path);
  // Another program vetoes every write from now on.
  ASSERT_TRUE(other.Exec("CREATE TRIGGER veto BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'vetoed'); END"));

  LogCapture log;
  // Runs to twice the long-failure limit, yet the log ends with two lines: one for the first
  // failure and one for the long run of them.
  for (int frame = 0; frame < SqlitePreferenceStore::kLongFailure * 2; ++frame) {
    // A new value each time keeps the key changed, so each flush has something to commit.
    Preferences::SetInt("progress", frame);
    Preferences::Flush();
  }
  EXPECT_TRUE(Preferences::dirty());
  ASSERT_EQ(log.lines().size(), 2u) << log.Joined();
  EXPECT_EQ(log.Count("failed (vetoed); the changes are kept and retried"), 1) << log.Joined();
  EXPECT_EQ(log.Count("600 commits in a row"), 1) << log.Joined();
  EXPECT_EQ(log.Count("nothing has been saved"), 1) << log.Joined();

  ASSERT_TRUE(other.Exec("DROP TRIGGER veto"));
  Preferences::Flush();
  EXPECT_FALSE(Preferences::dirty());
  EXPECT_EQ(log.Count("work again"), 1);
  // Frames count from 0, so the last value set is one less than the number of frames. The earlier
  // values were replaced while they waited.
  EXPECT_EQ(other.Rows()["progress"].second, std::to_string(SqlitePreferenceStore::kLongFailure * 2 - 1));
  Preferences::Close();
}

TEST(SqlitePreferenceStore, AFolderThatCannotHoldTheFileLeavesPreferencesInMemory) {
  TempFolder folder;
  LogCapture log;
  // The store does not create missing parent folders: it returns null with one log line, and the
  // caller goes on without a file.
  auto store = SqlitePreferenceStore::Open(folder.file("missing/folder/preferences.db"));
  EXPECT_EQ(store, nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("in memory"));
}

}  // namespace
