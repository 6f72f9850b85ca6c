#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/haptics/Haptics.h"
#include "engine/services/haptics/HapticsStandIn.h"

using namespace engine;

namespace {

// Installs a fresh stand-in for the test and puts a default one back after.
class HapticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fresh = std::make_unique<HapticsStandIn>();
    standIn = fresh.get();
    Haptics::Install(std::move(fresh));
  }
  void TearDown() override { Haptics::Install(nullptr); }
  HapticsStandIn* standIn = nullptr;
};

TEST_F(HapticsFixture, PresetPlaysOnlyWhenRealEnabledAndAvailable) {
  struct Case {
    int preset;
    bool enabled, available, plays;
    const char* logged;
  };
  // The row with -1 and haptics switched off still logs "none", so the preset number is judged
  // before the switch.
  const Case cases[] = {
      {0, true, true, true, "PlayPreset(0 Selection) played"},  // 0 is a real preset, not none
      {5, true, true, true, "PlayPreset(5 MediumImpact) played"},
      {8, true, true, true, "PlayPreset(8 SoftImpact) played"},
      {-1, true, true, false, "PlayPreset(-1) none"},
      {-1, false, true, false, "PlayPreset(-1) none"},
      {9, true, true, false, "PlayPreset(9) is no preset"},
      {-7, true, true, false, "PlayPreset(-7) is no preset"},
      {3, false, true, false, "PlayPreset(3 Failure) not played: haptics switched off"},
      {3, true, false, false, "PlayPreset(3 Failure) not played: no haptics on this device"},
  };
  for (const auto& c : cases) {
    HapticsStandIn s;
    s.SetEnabled(c.enabled);
    s.SetAvailable(c.available);
    // SetEnabled is recorded too, so the list is emptied after the setters; the capture starts
    // here for the same reason. What follows is then PlayPreset's alone.
    s.ClearCalls();
    LogCapture log;
    s.PlayPreset(c.preset);
    EXPECT_EQ(log.lines().size(), 1u) << c.preset;
    EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    ASSERT_EQ(s.calls().size(), 1u);
    EXPECT_EQ(s.calls()[0].kind, HapticsCall::Kind::PlayPreset);
    EXPECT_EQ(s.calls()[0].preset, c.preset);
    EXPECT_EQ(s.calls()[0].played, c.plays) << c.preset;
  }
}

TEST_F(HapticsFixture, EnableSwitchHoldsUntilSetAgainAndEveryCallIsRecordedAndLogged) {
  LogCapture log;
  HapticsService& h = Haptics::Get();
  EXPECT_TRUE(h.enabled());
  h.PlayPreset(1);
  h.SetEnabled(false);
  h.PlayPreset(2);
  h.PlayPreset(4);
  h.SetEnabled(true);
  h.PlayPreset(6);

  // By index: 0 plays 1, 1 switches off, 2 and 3 are the unplayed 2 and 4, 4 switches on, 5 plays
  // 6. Unplayed presets stay in calls() but are left out of played().
  EXPECT_EQ(standIn->played(), (std::vector<int>{1, 6}));
  ASSERT_EQ(standIn->calls().size(), 6u);
  EXPECT_EQ(standIn->calls()[1].kind, HapticsCall::Kind::SetEnabled);
  EXPECT_FALSE(standIn->calls()[1].enabled);
  EXPECT_TRUE(standIn->calls()[4].enabled);
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_EQ(log.Count("Haptics: SetEnabled("), 2);
  EXPECT_TRUE(log.Contains("SetEnabled(false)"));
}

TEST_F(HapticsFixture, InstallSwapsTheServiceAndNoneRestoresAStandIn) {
  struct Counting : HapticsService {
    int plays = 0;
    bool on = true;
    void PlayPreset(int) override { ++plays; }
    void SetEnabled(bool e) override { on = e; }
    bool enabled() const override { return on; }
  };
  auto counting = std::make_unique<Counting>();
  Counting* raw = counting.get();
  auto previous = Haptics::Install(std::move(counting));
  EXPECT_EQ(previous.get(), standIn);
  Haptics::Get().PlayPreset(0);
  EXPECT_EQ(raw->plays, 1);
  EXPECT_TRUE(standIn->calls().empty());

  auto back = Haptics::Install(nullptr);
  EXPECT_EQ(back.get(), raw);
  EXPECT_NE(dynamic_cast<HapticsStandIn*>(&Haptics::Get()), nullptr);
}

TEST(HapticPresets, NamesCoverEveryPresetAndOnlyThose) {
  EXPECT_STREQ(HapticPresetName(-1), "None");
  // Presets run from 0 to kHapticPresetCount - 1. Just past either end the name is an empty
  // string, not null, while -1 has a name of its own.
  for (int p = 0; p < kHapticPresetCount; ++p) EXPECT_STRNE(HapticPresetName(p), "") << p;
  EXPECT_STREQ(HapticPresetName(kHapticPresetCount), "");
  EXPECT_STREQ(HapticPresetName(-2), "");
  EXPECT_EQ(static_cast<int>(HapticPreset::Selection), 0);
}

}  // namespace
