// The stored preferences are outside input (an edited file, an older or newer game): every key
// the game stores or reads is set in turn to values the game never writes, and the game must
// still load, play a level and save, saying in a log line which key it did not take.
#include <gtest/gtest.h>

#include <cctype>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "engine/core/Log.h"
#include "game/flow/economy/EnergyController.h"

namespace {

struct Hostile {
  const char* name;
  engine::PreferenceValue value;
};

const std::vector<Hostile>& HostileValues() {
  static const std::vector<Hostile> values = {
      {"negative", -7},
      {"most negative", std::numeric_limits<int>::min()},
      {"huge", std::numeric_limits<int>::max()},
      {"huge float", 3.0e38f},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"text", std::string("twelve")},
      {"malformed text", std::string("{\"cells\": [[1, 2, \xff")},
      {"a path out of the assets", std::string("../../../../etc/passwd")},
  };
  return values;
}

// One test per hostile value, so the shards of this long table run side by side.
class HostileStore : public AutoPlayer, public ::testing::WithParamInterface<size_t> {
 protected:
  void SetUp() override {}

  /// Plays from the loading scene: into the game, some moves of the level, the store saved.
  /// Whether the game scene came up.
  bool PlayALevel() {
    Start();
    GiveConsent();
    if (!LoadIntoGame()) return false;
    CountLosses();
    for (int move = 0; move < 40 && Manager(); ++move) PlayOnce();
    engine::Preferences::Flush();
    Stop();
    return true;
  }
};

TEST_P(HostileStore, EveryKeyTakesHostileValues) {
  const Hostile& hostile = HostileValues()[GetParam()];
  // A store as the game leaves it after the first levels: every key the game writes on the way.
  ASSERT_TRUE(PlayALevel());
  const engine::MemoryPreferenceStore::Data played = *store;
  std::set<std::string> keys;
  for (const auto& [k, v] : played) keys.insert(k);
  // Keys read before anything writes them (a store of an earlier or later game holds them).
  for (const char* k : {"MaxLevel", "CurrentLevel", "LevelFinish0", "LevelFinish1", "Money", "AddedMoney", "LastEnergy",
                        "KestrovaGDPR", "GameVersion", "CurrentNotifiedLevelCompleteKey", "Kestrova.RewardedVideoCount",
                        "Kestrova.DebugWidgetPositionX", "Kestrova.DebugWidgetPositionY"})
    keys.insert(k);
  ASSERT_GE(played.size(), 5u) << "the first play stored too little to start from";

  // The keys every start reads (progress, fuel, consent, version, the construction and its
  // hand-out, the tickets): a value the game could never have stored is named in a line. The
  // others are read on the way (a level's end, a shop, a widget) and only must not crash.
  auto readAtStart = [&played](const std::string& key) {
    for (const char* k : {"MaxLevel", "CurrentLevel", "LastEnergy", "KestrovaGDPR", "GameVersion", "GridC", "MainParts",
                          "SavedMainLevel", "SkipTicketCount"})
      if (key == k) return true;
    for (const char* prefix : {"BuyCount", "Grid(", "MergeCell", "LevelGrid("})
      if (key.rfind(prefix, 0) == 0) return true;
    // A cell's level is read when the cell holds a part.
    if (key.rfind("LevelMergeCell", 0) == 0) {
      auto it = played.find(key.substr(5));
      return it != played.end() && it->second != engine::PreferenceValue(std::string());
    }
    return false;
  };
  std::vector<std::string> unnamed;
  for (const std::string& key : keys) {
    {
      SCOPED_TRACE(key + " = " + hostile.name);
      *store = played;
      (*store)[key] = hostile.value;
      engine::LogCapture logs;
      ASSERT_TRUE(PlayALevel()) << "the game scene did not come up";
      // The game saved as it played: the store holds its progress again.
      EXPECT_TRUE(store->count("CurrentLevel") && store->count("GridC")) << "nothing saved";
      int naming = 0;
      for (const auto& [level, line] : logs.lines())
        if (line.find(key) != std::string::npos) ++naming;
      const auto& after = (*store)[key];
      // Taken as it stood, silently. The largest int is a count like any other.
      const bool kept = store->count(key) && after == hostile.value &&
                        !(engine::TypeOf(after) == engine::PreferenceType::Int && std::get<int>(after) == INT_MAX);
      if (naming == 0 && kept && readAtStart(key)) unnamed.push_back(key + " = " + hostile.name);
    }
  }
  EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);
}

INSTANTIATE_TEST_SUITE_P(Values, HostileStore, ::testing::Range<size_t>(0, HostileValues().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           std::string name = HostileValues()[param.param].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
