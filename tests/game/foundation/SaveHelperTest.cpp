/*
 * Checks how lists are stored as JSON text in the preferences and read back. The fixture opens an
 * in-memory store before each case and closes it afterwards, so no key carries over. Save writes
 * one text under one key, and Load appends the decoded elements to the caller's list. Load returns
 * false for malformed text, but true for a key that was never saved.
 */
#include "game/foundation/SaveHelper.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"

using engine::LogCapture;
using engine::Preferences;
using engine::Vec2i;
using CellAndId = SaveHelper::DataPair<Vec2i, int>;

namespace {

class StoredLists : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>()); }
  void TearDown() override { Preferences::Close(); }
};

// Pins the exact stored form, so a change in spacing, member names or member order fails here even
// if Save and Load still agree with each other.
TEST_F(StoredLists, StoredTextsAreCompactJsonByteForByte) {
  SaveHelper::Save(std::vector<Vec2i>{{1, 2}, {-3, 0}}, "cells");
  SaveHelper::Save(std::vector<CellAndId>{{{0, -1}, 3}, {{2, 2}, 1}}, "pairs");
  SaveHelper::Save(std::vector<std::string>{"a", "b"}, "texts");
  SaveHelper::Save(std::vector<Vec2i>{}, "empty");
  // A null list pointer is accepted, and the key is still created, as the HasKey check in the loop
  // requires.
  SaveHelper::Save(static_cast<const std::vector<Vec2i>*>(nullptr), "missing");
  SaveHelper::Save(std::vector<Vec2i>{{INT_MIN, INT_MAX}}, "extremes");
  SaveHelper::Save(std::vector<std::string>{"quote \" backslash \\ slash / tab \t nl \n", std::string("\x01"), "é"}, "escapes");

  const std::pair<const char*, const char*> expected[] = {
      {"cells", R"({"Data":[{"x":1,"y":2},{"x":-3,"y":0}]})"},
      {"pairs", R"({"Data":[{"One":{"x":0,"y":-1},"Two":3},{"One":{"x":2,"y":2},"Two":1}]})"},
      {"texts", R"({"Data":["a","b"]})"},
      {"empty", ""},
      {"missing", ""},
      {"extremes", R"({"Data":[{"x":-2147483648,"y":2147483647}]})"},
      {"escapes", R"({"Data":["quote \" backslash \\ slash / tab \t nl \n","\u0001","é"]})"},
  };
  for (const auto& [key, text] : expected) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Preferences::HasKey(key));
    EXPECT_EQ(Preferences::TypeOf(key), engine::PreferenceType::String);
    // The fallback differs from every expected text, so a key that could not be read cannot pass
    // by accident.
    EXPECT_EQ(Preferences::GetString(key, "unset"), text);
  }
}

TEST_F(StoredLists, SavedListsLoadBackInOrderAfterTheListsOwnElements) {
  const int edge = SaveHelper::kMaxCellCoordinate;  // the farthest a stored cell may lie
  // The limit is used with both signs, which shows that it is itself still loadable.
  const std::vector<Vec2i> cells = {{1, 2}, {-3, 0}, {-edge, edge}, {0, -5}};
  const std::vector<CellAndId> pairs = {{{2, 2}, 1}, {{0, -1}, 3}, {{-4, 7}, -2}};
  SaveHelper::Save(cells, "GridC");
  SaveHelper::Save(pairs, "MainParts");

  // Starts with one element and loads four twice. The nine that result show that Load neither
  // clears the list nor drops duplicates.
  std::vector<Vec2i> loaded = {{9, 9}};
  EXPECT_TRUE(SaveHelper::Load(loaded, "GridC"));
  EXPECT_TRUE(SaveHelper::Load(loaded, "GridC"));
  std::vector<Vec2i> want = {{9, 9}};
  want.insert(want.end(), cells.begin(), cells.end());
  want.insert(want.end(), cells.begin(), cells.end());
  EXPECT_EQ(loaded, want);

  std::vector<CellAndId> loadedPairs;
  EXPECT_TRUE(SaveHelper::Load(loadedPairs, "MainParts"));
  EXPECT_EQ(loadedPairs, pairs);

  std::vector<std::string> texts;
  SaveHelper::Save(std::vector<std::string>{"b", "a", "", "\"x\""}, "texts");
  EXPECT_TRUE(SaveHelper::Load(texts, "texts"));
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "a", "", "\"x\""}));
}

TEST_F(StoredLists, AnEmptyOrMissingListLeavesTheTargetUnchanged) {
  SaveHelper::Save(std::vector<Vec2i>{}, "empty");
  std::vector<Vec2i> list = {{1, 1}};
  // A key that was never saved is no error: Load returns true, adds nothing, logs nothing and does
  // not create the key.
  LogCapture log;
  EXPECT_TRUE(SaveHelper::Load(list, "empty"));
  EXPECT_TRUE(SaveHelper::Load(list, "never saved"));
  EXPECT_EQ(list, (std::vector<Vec2i>{{1, 1}}));
  EXPECT_FALSE(Preferences::HasKey("never saved"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoredLists, MalformedStoredTextLeavesTheListUnchangedAndLogsTheKey) {
  // Each text breaks a different rule. "no Data" differs only in letter case, so member names must
  // match exactly, and 3000000000 does not fit in an int, whose maximum is 2147483647. In "missing
  // y" and "element not a record" the first element is good, so the unchanged list proves that
  // nothing is appended until the whole text has been accepted.
  const std::pair<const char*, const char*> cellCases[] = {
      {"not JSON", "Grid(0, -1)"},
      {"cut short", R"({"Data":[{"x":1,"y":2})"},
      {"no Data", R"({"data":[{"x":1,"y":2}]})"},
      {"Data not a list", R"({"Data":{"x":1,"y":2}})"},
      {"top level a list", R"([{"x":1,"y":2}])"},
      {"missing y", R"({"Data":[{"x":1,"y":2},{"x":1}]})"},
      {"text coordinate", R"({"Data":[{"x":"1","y":2}]})"},
      {"fractional coordinate", R"({"Data":[{"x":1.5,"y":2}]})"},
      {"coordinate out of range", R"({"Data":[{"x":3000000000,"y":2}]})"},
      {"element not a record", R"({"Data":[{"x":1,"y":2},7]})"},
  };
  for (const auto& [name, text] : cellCases) {
    SCOPED_TRACE(name);
    Preferences::SetString("GridC", text);
    std::vector<Vec2i> list = {{5, 5}};
    // A new capture for each text, so that the single expected line belongs to this load alone.
    LogCapture log;
    EXPECT_FALSE(SaveHelper::Load(list, "GridC"));
    EXPECT_EQ(list, (std::vector<Vec2i>{{5, 5}}));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.Count("\"GridC\""), 1);
  }

  // Both members of a pair are required and typed. The last text would load as a list of cells,
  // but its elements have no "One".
  const std::pair<const char*, const char*> pairCases[] = {
      {"missing Two", R"({"Data":[{"One":{"x":0,"y":0}}]})"},
      {"cell where the id goes", R"({"Data":[{"One":{"x":0,"y":0},"Two":{"x":1,"y":1}}]})"},
      {"a cell list read as pairs", R"({"Data":[{"x":1,"y":2}]})"},
  };
  for (const auto& [name, text] : pairCases) {
    SCOPED_TRACE(name);
    Preferences::SetString("MainParts", text);
    std::vector<CellAndId> list;
    LogCapture log;
    EXPECT_FALSE(SaveHelper::Load(list, "MainParts"));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.Count("\"MainParts\""), 1);
  }

  // A key that holds a number, not text, is malformed too.
  Preferences::SetInt("GridC", 4);
  std::vector<Vec2i> list;
  LogCapture log;
  EXPECT_FALSE(SaveHelper::Load(list, "GridC"));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("\"GridC\""), 1);
}

TEST_F(StoredLists, MembersBeyondTheNamedOnesAreIgnored) {
  // Unknown members are skipped both beside "Data" and inside an element. Since y stands before x
  // here, the members are also matched by name and not by position.
  Preferences::SetString("GridC", R"({"Version":2,"Data":[{"y":2,"x":1,"z":9}]})");
  std::vector<Vec2i> list;
  EXPECT_TRUE(SaveHelper::Load(list, "GridC"));
  EXPECT_EQ(list, (std::vector<Vec2i>{{1, 2}}));
}

TEST_F(StoredLists, TextThatIsNotUtf8IsStoredWithoutThrowing) {
  // The byte 0xFF never occurs in UTF-8. It is stored as the replacement character U+FFFD, whose
  // bytes are EF BF BD, so the original byte is lost and Load returns the replaced text.
  SaveHelper::Save(std::vector<std::string>{std::string("bad \xff byte")}, "texts");
  EXPECT_EQ(Preferences::GetString("texts"), "{\"Data\":[\"bad \xEF\xBF\xBD byte\"]}");
  std::vector<std::string> list;
  EXPECT_TRUE(SaveHelper::Load(list, "texts"));
  EXPECT_EQ(list, (std::vector<std::string>{"bad \xEF\xBF\xBD byte"}));
}

}  // namespace
