// The stored preferences are outside input (an edited file, an older or newer game): every key
// the game stores or reads is set in turn to values the game never writes, and the game must
// still load, play a level and save, saying in a log line which key it did not take.
#include <gtest/gtest.h>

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

class HostileStore : public AutoPlayer {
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

TEST_F(HostileStore, EveryKeyTakesHostileValues) {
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

  std::vector<std::string> unnamed;
  for (const std::string& key : keys) {
    for (const Hostile& hostile : HostileValues()) {
      SCOPED_TRACE(key + " = " + hostile.name);
      *store = played;
      (*store)[key] = hostile.value;
      engine::LogCapture logs;
      ASSERT_TRUE(PlayALevel()) << "the game scene did not come up";
      // The game saved as it played: the store holds its progress again.
      EXPECT_TRUE(store->count("MaxLevel")) << "nothing saved";
      // A value the game would never have stored is named in a line, once per read at most.
      int naming = 0;
      for (const auto& [level, line] : logs.lines())
        if (line.find(key) != std::string::npos) ++naming;
      const auto& after = (*store)[key];
      const bool kept = store->count(key) && engine::TypeOf(after) == engine::TypeOf(hostile.value) &&
                        !(engine::TypeOf(after) == engine::PreferenceType::Float && std::isnan(std::get<float>(after))) &&
                        after == hostile.value;
      if (naming == 0 && kept) unnamed.push_back(key + " = " + hostile.name);
    }
  }
  // Values that were taken silently and kept as they stood; each is a value the game uses as it is.
  EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);
}

}  // namespace
