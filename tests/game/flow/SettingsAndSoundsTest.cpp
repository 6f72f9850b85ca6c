// The settings screen and the central event sounds through the shipped game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildExtrasFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/haptics/Haptics.h"
#include "engine/services/haptics/HapticsStandIn.h"
#include "game/flow/EndLevelUI.h"
#include "game/flow/SoundManager.h"
#include "game/flow/map/LevelPoint.h"
#include "game/flow/ui/SettingsUI.h"
#include "game/foundation/SoundUtils.h"
#include "game/levels/objects/FinishTrigger.h"
#include "game/services/publisher/Kestrova.h"

using engine::Preferences;

namespace {

// Drives the game scene through the test fixture and checks two things: that the stored sound and
// vibration choices reach the audio and haptics services, and that game events start the right
// sound sources. The settings tests write preferences before the scene loads, then compare the
// services and the window's icons as one list of flags. The event tests raise static events or
// press shop buttons, then ask the sound manager's sources whether they play. Preferences, audio
// pause and the haptics switch are shared state, so a test sets or resets them before it relies on
// them.
class Settings : public BuildExtras {
 protected:
  // Audio pause and the haptics switch are global, so both go back to their defaults before the
  // base class tears down; otherwise a test that ends muted would leave the next one muted.
  void TearDown() override {
    engine::Audio::SetPaused(false);
    engine::Haptics::Get().SetEnabled(true);
    BuildExtras::TearDown();
  }
  /// The map, with `prepare` run on the store first.
  void OpenMap(const std::function<void()>& prepare = {}) {
    GiveConsent();
    // A completed first level keeps the first-level wipe from running, which would clear stored
    // progress as the scene loads.
    Preferences::SetInt("MaxLevel", 1);
    Preferences::SetInt("LevelFinish0", 2);
    // Runs after the defaults, so a test can override them, and before the load, so the new scene
    // already finds the values.
    if (prepare) prepare();
    ASSERT_TRUE(LoadIntoGame());
    Step();
    ASSERT_TRUE(Shown("Map"));
  }
  static bool IconOn(const std::string& name) {
    // A missing icon reads as off. The icon's own flag is asked for, since the states are also
    // compared before the window has been opened.
    engine::Object* o = Find("Map/MapCanvas/SettingsWindow/" + name);
    return o && o->activeSelf();
  }
  /// Audio paused, haptics on, and the four icons as they stand.
  static std::vector<bool> Applied() {
    return {engine::Audio::paused(), engine::Haptics::Get().enabled(), IconOn("Sound/Off"), IconOn("Sound/On"),
            IconOn("Vibration/Off"), IconOn("Vibration/On")};
  }
};

// The first flag is "paused", so it runs opposite to the haptics flag beside it: with everything
// on, the pair is false, true.
const std::vector<bool> kAllOn = {false, true, false, true, false, true};
const std::vector<bool> kAllOff = {true, false, true, false, true, false};

TEST_F(Settings, StoredChoicesApplyAtTheFirstFrameAndAfterEverySwitch) {
  struct Row {
    int soundOff, vibroOff;
    std::vector<bool> applied;
  };
  const Row rows[] = {{0, 0, kAllOn},
                      {1, 1, kAllOff},
                      {1, 0, {true, true, true, false, false, true}},
                      {5, 1, {false, false, false, true, true, false}}};  // only 1 means off
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.soundOff) + ", " + std::to_string(r.vibroOff));
    Stop();
    // A new empty store between stop and start keeps one row's choices from leaking into the next.
    store = std::make_shared<engine::MemoryPreferenceStore::Data>();
    Start();
    OpenMap([&] {
      Preferences::SetInt("SoundOff", r.soundOff);
      Preferences::SetInt("VibroOff", r.vibroOff);
    });
    EXPECT_EQ(Applied(), r.applied);
  }
  // Switching by the player: open the window, flip both, close it.
  Click("Map/MapCanvas/SettingsButton");
  ASSERT_TRUE(Shown("Map/MapCanvas/SettingsWindow"));
  Click("Map/MapCanvas/SettingsWindow/Sound");
  // The last row's store is still in use here: sound 5 counts as on, so the click stores 1, and
  // vibration 1 counts as off, so its click stores 0.
  EXPECT_EQ(Preferences::GetInt("SoundOff", -1), 1) << "a stored 5 flips to 1";
  Click("Map/MapCanvas/SettingsWindow/Vibration");
  EXPECT_EQ(Preferences::GetInt("VibroOff", -1), 0);
  EXPECT_EQ(Applied(), (std::vector<bool>{true, true, true, false, false, true}));
  Click("Map/MapCanvas/SettingsWindow/Sound");
  EXPECT_EQ(Preferences::GetInt("SoundOff", -1), 0);
  EXPECT_EQ(Applied(), kAllOn);
  Click("Map/MapCanvas/SettingsWindow/Close");
  EXPECT_FALSE(Shown("Map/MapCanvas/SettingsWindow"));
}

TEST_F(Settings, ChoicesSurviveAReloadANewStartAndTheFirstLevelWipe) {
  OpenMap();
  Click("Map/MapCanvas/SettingsButton");
  Click("Map/MapCanvas/SettingsWindow/Sound");
  Click("Map/MapCanvas/SettingsWindow/Vibration");
  ASSERT_EQ(Applied(), kAllOff);
  // A reload of the game scene: the new screen applies the stored choices again.
  engine::Audio::SetPaused(false);
  // Both services are switched back by hand, so finding them off later proves that the reloaded
  // screen applied the stored choices.
  engine::Haptics::Get().SetEnabled(true);
  Manager()->LevelStart(0);
  Step();
  Manager()->UI_ToMap();
  // The manager is tested first because it can be null while the scenes change.
  ASSERT_TRUE(StepUntil([] { return Manager() && Shown("Map") && engine::Audio::paused(); }, 3));
  EXPECT_FALSE(engine::Haptics::Get().enabled());
  // A new start where no level was ever completed: the wipe keeps the settings.
  Stop();
  // The store is not replaced here, so the choices made above carry over into the new start.
  Start();
  // Takes back the progress that OpenMap stored, so that this load does run the wipe.
  Preferences::SetInt("MaxLevel", 0);
  Preferences::SetInt("LevelFinish0", 0);
  ASSERT_TRUE(LoadIntoGame());
  Step(2);
  EXPECT_EQ(Preferences::GetInt("SoundOff", 0), 1);
  EXPECT_EQ(Preferences::GetInt("VibroOff", 0), 1);
  EXPECT_TRUE(engine::Audio::paused());
  EXPECT_FALSE(engine::Haptics::Get().enabled());
}

// --- Event sounds ---

class EventSounds : public BuildExtras {
 protected:
  // Takes a pointer to member, so one helper serves every source; a missing manager or source
  // counts as not playing.
  static bool Playing(engine::Ref<engine::AudioSource> SoundManager::*field) {
    SoundManager* s = SoundManager::Instance.get();
    return s && (s->*field) && (s->*field)->isPlaying();
  }
  // Needs a live manager, which the test asserts before the first call. Silencing before each
  // event matters because rows share sources: the paid purchase leaves the buy sound running, and
  // the rewarded row after it expects silence.
  static void StopAll() {
    SoundManager* s = SoundManager::Instance.get();
    for (auto f : {&SoundManager::win, &SoundManager::mergeSound, &SoundManager::buySound, &SoundManager::unlockSound})
      if (s->*f) (s->*f)->Stop();
  }
};

TEST_F(EventSounds, EachEventPlaysItsSoundAndARewardedPurchaseIsSilent) {
  // The money pays for the frame bought in the third row.
  OpenLevel(1, 1, [] { Preferences::SetInt("Money", 500); });
  ASSERT_NE(SoundManager::Instance.get(), nullptr);
  struct Row {
    const char* name;
    std::function<void()> raise;
    engine::Ref<engine::AudioSource> SoundManager::*source;
    bool plays;
  };
  const std::vector<Row> rows = {
      {"finish", [] { FinishTrigger::OnPlayerEndLevel.Raise(2); }, &SoundManager::win, true},
      {"merge", [] { Part::OnMerge.Raise(Type("Frame"), 1); }, &SoundManager::mergeSound, true},
      {"paid purchase", [] { Shop("Frame")->UI_Buy(); }, &SoundManager::buySound, true},
      {"rewarded purchase", [] { BuyPart::ObBuyPart.Raise(true); }, &SoundManager::buySound, false},
      {"level point unlocked", [] { LevelPoint::OnUnlock.Raise(); }, &SoundManager::unlockSound, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    StopAll();
    r.raise();
    EXPECT_EQ(Playing(r.source), r.plays);
  }
  // A free purchase plays it; a ticket-paid one does not.
  StopAll();
  // One free part is granted, so the wheel below costs no money.
  Preferences::SetInt(BuyPart::kFreePartsKey, 1);
  Shop("Wheel")->UI_Buy();
  EXPECT_TRUE(Playing(&SoundManager::buySound));
  StopAll();
  ASSERT_TRUE(StepUntil([] { return Kestrova::IsAdAvailable(AdType::RewardedVideo); }, 10)) << "an advertisement loads";
  TicketInApp::TicketsCount = 1;
  Shop("Wheel")->UI_RewardBuy();
  // The free wheel made the count 1 and the ticket makes it 2, so the silence checked next belongs
  // to a purchase that did go through.
  EXPECT_EQ(Preferences::GetInt("BuyCountWheel", 0), 2) << "the ticket paid";
  EXPECT_FALSE(Playing(&SoundManager::buySound));
}

TEST_F(EventSounds, EveryStarPlaysTheStarSoundAtTheOriginAndItsHapticBehindTheSwitch) {
  OpenLevel(1);
  auto* haptics = dynamic_cast<engine::HapticsStandIn*>(&engine::Haptics::Get());
  ASSERT_NE(haptics, nullptr);
  haptics->ClearCalls();
  EndLevelUI::OnStarPlaced.Raise();
  EndLevelUI::OnStarPlaced.Raise();
  EXPECT_EQ(haptics->played(), (std::vector<int>{1, 1}));
  std::vector<engine::Object*> shots;
  // Other audio sources may exist in the scene, so the star shots are picked out by their object
  // name; two stars must give two separate objects.
  for (auto* src : engine::Object::FindComponents<engine::AudioSource>())
    if (src->object().name() == SoundUtils::kObjectName) shots.push_back(&src->object());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->transform().position(), Vec3(0));
  // With vibration switched off the pattern is silent.
  Preferences::SetInt("VibroOff", 1);
  // The key was written without a click, so the settings screen is told to apply it before the
  // next star.
  engine::Object::FindComponent<SettingsUI>()->UpdateSoundsSettings();
  // Drops the two patterns recorded earlier, so an empty list speaks for the last star alone.
  haptics->ClearCalls();
  EndLevelUI::OnStarPlaced.Raise();
  EXPECT_TRUE(haptics->played().empty());
}

}  // namespace
