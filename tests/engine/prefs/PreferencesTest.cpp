/*
 * Checks the static Preferences calls over a SQLite file, over an in-memory store and with no
 * store at all. Tests on the PreferencesFile fixture close and reopen one file to see what a new
 * run would read, while the others install their own store or none. Preferences holds process-wide
 * state, so a test has to close it before it ends, or the next one would start with its store and
 * values. SqlReader and the shared MemoryPreferenceStore data let tests look past the cached
 * values at what was really committed.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/SqlReader.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;
using namespace std::string_literals;

namespace {

class PreferencesFile : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early, and before the fixture's members are
  // destroyed, so the store is closed before its folder goes away.
  void TearDown() override { Preferences::Close(); }
  /// Closes the store (committing what is pending) and opens the file again, as a new run would.
  void Reopen() {
    // Closing has to come first: it commits the pending changes, which the newly opened store then
    // loads from the file.
    Preferences::Close();
    auto store = SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    Preferences::Open(std::move(store));
  }

  // Must stay above `path`, whose initializer calls it; members are initialized in the order they
  // are declared.
  TempFolder folder;
  std::string path = folder.file("preferences.db");
};

TEST_F(PreferencesFile, ValuesOfEachTypeComeBackWithTheirType) {
  Reopen();
  const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 42};
  // Covers the edges of the type: 1e-38f lies below the smallest normal float (about 1.18e-38),
  // and both zeros are here because their sign has to survive.
  const std::vector<float> floats = {0.0f, -0.0f, 0.1f, -3.5f, 1e-38f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // The s suffix builds the string with its full length, so "nul\0inside" has 10 characters
  // instead of ending after 3.
  const std::vector<std::string> texts = {"", "plain", "with \"quotes\" and 'apostrophes'", "é ü 文字", "line\nbreak",
                                          "nul\0inside"s, std::string(10000, 'x')};
  for (size_t i = 0; i < ints.size(); ++i) Preferences::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < texts.size(); ++i) Preferences::SetString("s" + std::to_string(i), texts[i]);
  Reopen();
  for (size_t i = 0; i < ints.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Preferences::TypeOf("i" + std::to_string(i)), PreferenceType::Int);
    // The default 7 is not among the stored integers, so a key that was lost cannot pass by
    // accident.
    EXPECT_EQ(Preferences::GetInt("i" + std::to_string(i), 7), ints[i]);
  }
  for (size_t i = 0; i < floats.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Preferences::TypeOf("f" + std::to_string(i)), PreferenceType::Float);
    float got = Preferences::GetFloat("f" + std::to_string(i), 7);
    EXPECT_EQ(got, floats[i]);
    // -0.0f compares equal to 0.0f, so the equality check above cannot notice a lost sign.
    EXPECT_EQ(std::signbit(got), std::signbit(floats[i]));
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Preferences::TypeOf("s" + std::to_string(i)), PreferenceType::String);
    EXPECT_EQ(Preferences::GetString("s" + std::to_string(i), "default"), texts[i]);
  }
}

TEST_F(PreferencesFile, KeysHoldingQuotesAndSqlAreStoredVerbatim) {
  // Pasted into statement text, some of these would end the literal early and run as SQL, and
  // others would be read as parameters or wildcards. The empty key and the one with an embedded
  // nul also need their exact length kept.
  const std::vector<std::string> keys = {
      "'", "\"", "''", "Grid(0, -1)", "'; DROP TABLE preferences; --", "x'); DELETE FROM preferences; --",
      "\" OR 1=1 --", "%", "_", "*", "?1", ":key", "@key", "$key", "", "nul\0key"s, "line\nkey", "🙂 κλειδί",
      "preferences", "SELECT * FROM preferences",
  };
  Reopen();
  // Each key gets its own value, 103 for the key at index 3, so two keys that were mixed up show
  // as well as a missing one.
  for (size_t i = 0; i < keys.size(); ++i) Preferences::SetInt(keys[i], static_cast<int>(i) + 100);
  Reopen();
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(Preferences::GetInt(keys[i], -1), static_cast<int>(i) + 100);
  }
  // Deleting the pattern-like keys leaves every other key alone.
  Preferences::DeleteKey("%");
  Preferences::DeleteKey("_");
  Preferences::DeleteKey("'; DROP TABLE preferences; --");
  Reopen();

  SqlReader reader(path);
  auto rows = reader.Rows();
  // 20 keys less the 3 deleted ones leave 17 rows.
  EXPECT_EQ(rows.size(), keys.size() - 3);
  for (size_t i = 0; i < keys.size(); ++i) {
    bool deleted = keys[i] == "%" || keys[i] == "_" || keys[i] == "'; DROP TABLE preferences; --";
    SCOPED_TRACE(keys[i]);
    // Compares both sides: the row in the file through the second connection, and the reopened
    // store's answer through Preferences.
    EXPECT_EQ(rows.contains(keys[i]), !deleted);
    EXPECT_EQ(Preferences::HasKey(keys[i]), !deleted);
  }
}

TEST_F(PreferencesFile, HasDeleteAndDeleteAllAreKeptAcrossRuns) {
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("a"));
  Preferences::SetInt("a", 1);
  Preferences::SetFloat("b", 2.5f);
  Preferences::SetString("c", "three");
  EXPECT_TRUE(Preferences::HasKey("a"));
  Reopen();
  EXPECT_TRUE(Preferences::HasKey("a") && Preferences::HasKey("b") && Preferences::HasKey("c"));

  Preferences::DeleteKey("b");
  EXPECT_FALSE(Preferences::HasKey("b"));
  // The deletion shows in reads at once, before any commit has taken the row out of the file.
  EXPECT_EQ(Preferences::GetFloat("b", -1.0f), -1.0f);
  // Deleted and set again before the commit: the last action wins.
  Preferences::DeleteKey("c");
  Preferences::SetString("c", "again");
  Reopen();
  EXPECT_TRUE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_EQ(Preferences::GetString("c"), "again");

  // Keys set after a delete-all in the same frame survive it.
  Preferences::DeleteAll();
  EXPECT_FALSE(Preferences::HasKey("a"));
  Preferences::SetInt("after", 9);
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("c"));
  EXPECT_EQ(Preferences::GetInt("after"), 9);
  // Counts rows in the file itself, so deleted keys that were merely hidden from reads would be
  // found.
  EXPECT_EQ(SqlReader(path).Rows().size(), 1u);
}

TEST_F(PreferencesFile, StoredValueKeepsTheStorageClassOfItsType) {
  Reopen();
  // The same number is stored as three types, so only the storage class can tell the rows apart.
  Preferences::SetInt("i", 3);
  Preferences::SetFloat("f", 3.0f);
  Preferences::SetString("s", "3");
  // Commits without closing, so the second connection can see the rows while the store stays open.
  Preferences::Flush();
  auto rows = SqlReader(path).Rows();
  EXPECT_EQ(rows["i"].first, "integer");
  EXPECT_EQ(rows["f"].first, "real");
  EXPECT_EQ(rows["s"].first, "text");
}

// Pairs a setter of one type with a read of another. The read returns true when it got back the
// default it passed in; the lambdas capture nothing, so they convert to these plain function
// pointers.
struct WrongRead {
  const char* name;
  void (*set)(const std::string&);
  bool (*readGivesDefault)(const std::string&);
};

TEST(Preferences, ReadingAnotherTypeGivesTheDefaultAndLogsOnceNamingTheKey) {
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  auto setInt = [](const std::string& k) { Preferences::SetInt(k, 5); };
  auto setFloat = [](const std::string& k) { Preferences::SetFloat(k, 5.0f); };
  auto setText = [](const std::string& k) { Preferences::SetString(k, "5"); };
  // The default -7 differs from the stored 5, so a read that converted the value instead of
  // refusing it would return false.
  auto readInt = [](const std::string& k) { return Preferences::GetInt(k, -7) == -7; };
  auto readFloat = [](const std::string& k) { return Preferences::GetFloat(k, -7.0f) == -7.0f; };
  auto readText = [](const std::string& k) { return Preferences::GetString(k, "dflt") == "dflt"; };
  const WrongRead cases[] = {
      {"int read as float", setInt, readFloat}, {"int read as text", setInt, readText},
      {"float read as int", setFloat, readInt}, {"float read as text", setFloat, readText},
      {"text read as int", setText, readInt},   {"text read as float", setText, readFloat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = std::string("Key ") + c.name;
    c.set(key);
    // Created after the set, so the count below covers the wrong reads alone.
    LogCapture log;
    EXPECT_TRUE(c.readGivesDefault(key));
    EXPECT_TRUE(c.readGivesDefault(key));
    // Two wrong reads, one line: the second stays quiet because the key has already been reported.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("\"" + key + "\""), 1);
    // Setting the key again reports the next wrong read again.
    c.set(key);
    EXPECT_TRUE(c.readGivesDefault(key));
    EXPECT_EQ(log.lines().size(), 2u);
  }
  Preferences::Close();
}

TEST(Preferences, NaNIsNotStored) {
  Preferences::Open(std::make_unique<MemoryPreferenceStore>());
  Preferences::SetFloat("speed", 2.0f);
  LogCapture log;
  Preferences::SetFloat("speed", std::nanf(""));
  // The refused NaN leaves the earlier value in place instead of clearing the key.
  EXPECT_EQ(Preferences::GetFloat("speed"), 2.0f);
  EXPECT_EQ(log.Count("\"speed\""), 1);
  Preferences::Close();
}

TEST(Preferences, WithoutAStoreValuesLiveInMemory) {
  // Drops anything still held from before, so the test really starts without a store.
  Preferences::Close();
  Preferences::SetInt("a", 1);
  Preferences::Flush();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  // Flushing with no store still clears the pending mark, so callers do not see changes that stay
  // dirty for good.
  EXPECT_FALSE(Preferences::dirty());
  Preferences::Close();
  EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST(Preferences, OnlyChangedKeysAreCommittedAndOnlyWhenSomethingChanged) {
  // Shared with the store, so the test can read the committed data directly instead of through
  // Preferences.
  auto data = std::make_shared<MemoryPreferenceStore::Data>();
  auto owned = std::make_unique<MemoryPreferenceStore>(data);
  // Preferences takes ownership below, so this pointer may be used only until Close.
  MemoryPreferenceStore* store = owned.get();
  Preferences::Open(std::move(owned));
  Preferences::Flush();
  EXPECT_EQ(store->commits(), 0);
  Preferences::SetInt("a", 1);
  // Two sets of one key before a flush end in a single commit that holds the last value, 2.
  Preferences::SetInt("a", 2);
  Preferences::Flush();
  EXPECT_EQ(store->commits(), 1);
  Preferences::SetInt("a", 2);  // unchanged
  Preferences::Flush();
  EXPECT_EQ(store->commits(), 1);
  EXPECT_EQ(std::get<int>(data->at("a")), 2);
  Preferences::Close();
}

}  // namespace
