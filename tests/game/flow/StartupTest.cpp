// Start-up as the game runs it: the hook moments in their order, the loading scene holding the
// game scene until consent is stored (and not when the privacy policy is off), the version
// migration, and the first-level wipe with the keys it keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/economy/EnergyController.h"
#include "game/flow/economy/TicketInApp.h"
#include "game/foundation/TimerExtension.h"
#include "game/vehicle/construction/Grid.h"
#include "game/vehicle/parts/Part.h"
#include "engine/data/Registry.h"
#include "game/services/publisher/Settings.h"

using engine::Preferences;
using Strings = std::vector<std::string>;

namespace {

class Startup : public GameSceneFixture {
 protected:
  void SetUp() override {}  // each test starts the runtime itself, after preparing the store
  void StartWith(const std::function<void()>& prepare) { Start(prepare); }

  static engine::Button* PopUpButton(const char* name) {
    engine::Object* popup = engine::Object::Find("PrivacyPolicy");
    engine::Object* b = popup ? popup->FindChild(std::string("Panel/") + name) : nullptr;
    return b ? b->GetComponent<engine::Button>() : nullptr;
  }
  /// The shipped "Settings" record with the privacy policy switched as given.
  static void UsePrivacyPolicy(bool on) {
    // Read from the file itself: before the runtime starts the store of assets has no root yet.
    engine::Json shipped;
    std::string error;
    ASSERT_TRUE(engine::Resources::ReadJsonFile(std::string(GAME_ASSETS_DIR) + "/" + Settings::kPath + ".json", shipped, error))
        << error;
    auto copy = std::make_unique<Settings>();
    ASSERT_TRUE(engine::Registry::SetValues(*copy, shipped["fields"].dump()));
    copy->PrivacyPolicySettings.IsPrivacyPolicyEnabled = on;
    engine::Resources::UnloadAll();
    engine::Resources::Add(Settings::kPath, std::move(copy));
  }
};

// What each moment of the start-up finds, seen from a hook of the test's own that runs last in
// its moment, and from the first frames.
TEST_F(Startup, TheHooksRunAtTheirMomentsInOrderAroundTheLoadingScene) {
  Strings seen;
  StartWith([&] {
    Preferences::SetString("GameVersion", "0.0.1");
    Preferences::SetInt("SavedMainLevel", 2);
    Preferences::SetInt("SkipTicketCount", 4);
    Preferences::SetInt("LastEnergy", 3);
    engine::Application::AddStartupHook(engine::StartupStage::SubsystemRegistration, 1'000'000, "probe", [&] {
      const engine::FrameLoopDescription loop = engine::FrameLoop::GetCurrent();
      const engine::FramePhase* update = loop.Find(engine::FrameLoop::kUpdate);
      const bool schedulerFirst = update && !update->steps.empty() && update->steps.front().type == TimerExtension::kStepType;
      seen.push_back(std::string("registration: scheduler step ") + (schedulerFirst ? "first" : "missing"));
    });
    engine::Application::AddStartupHook(engine::StartupStage::BeforeSceneLoad, 1'000'000, "probe", [&] {
      seen.push_back("before the first scene: version " + Preferences::GetString("GameVersion") + ", saved level " +
                     (Preferences::HasKey("SavedMainLevel") ? "kept" : "deleted") + ", tickets " +
                     std::to_string(TicketInApp::TicketsCount) + ", record marker " +
                     (GameManager::OnGameStartNotClear.Count() > 0 ? "listening" : "deaf") + ", objects " +
                     std::to_string(engine::SceneManager::ActiveScene() ? engine::SceneManager::ActiveScene()->rootCount() : 0));
    });
    engine::Application::AddStartupHook(engine::StartupStage::AfterSceneLoad, 1'000'000, "probe", [&] {
      seen.push_back("after the loading scene: " + ActiveSceneName() + ", frame " +
                     std::to_string(engine::Time::frameCount()) + ", energy " +
                     std::to_string(EnergyController::Energy()));
    });
  });
  GiveConsent();
  ASSERT_NE(OpenLoading(), nullptr);
  EXPECT_EQ(seen, (Strings{"registration: scheduler step first",
                           "before the first scene: version " + engine::Application::version() +
                               ", saved level deleted, tickets 4, record marker listening, objects 0",
                           "after the loading scene: Loading, frame 0, energy 3"}));
  // The SDK's start-up runs in the loading scene; with consent stored the game scene opens as
  // soon as it has loaded, and the SDK object stays.
  ASSERT_TRUE(StepUntil([] { return InGame(); }, 1.0f));
  EXPECT_NE(engine::Object::Find("Kestrova"), nullptr);
  EXPECT_EQ(engine::Object::Find("LoadingScreen"), nullptr) << "the loading scene is torn down";
  EXPECT_NE(Manager(), nullptr);
}

TEST_F(Startup, TheLoadingScreenHoldsTheGameSceneUntilConsentIsGiven) {
  StartWith({});
  ASSERT_NE(OpenLoading(), nullptr);
  Step(30);
  EXPECT_EQ(ActiveSceneName(), "Loading") << "no consent yet: the game scene waits";
  auto* screen = engine::Object::FindComponent<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->Operation(), nullptr);
  // The file is read on a worker thread, so on a busy machine it may take more than those frames.
  for (int i = 0; i < 5000 && screen->Operation()->progress() < 0.9f; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(ActiveSceneName(), "Loading") << "read, but still held";
  EXPECT_FLOAT_EQ(screen->Operation()->progress(), 0.9f) << "read, held before activation";
  ASSERT_NE(PopUpButton("Accept"), nullptr);

  Click("PrivacyPolicy/Panel/Accept");
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR"), 1);
  ASSERT_TRUE(StepUntil([] { return InGame(); }, 0.2f));
  EXPECT_NE(Manager(), nullptr);
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR"), 1) << "the first-level wipe keeps consent";
}

TEST_F(Startup, WithThePrivacyPolicyOffTheGameSceneOpensWithoutStoringConsent) {
  StartWith([this] { UsePrivacyPolicy(false); });
  ASSERT_NE(OpenLoading(), nullptr);
  ASSERT_TRUE(StepUntil([] { return InGame(); }, 0.5f));
  EXPECT_EQ(engine::Object::Find("PrivacyPolicy"), nullptr) << "no pop-up";
  EXPECT_FALSE(Preferences::HasKey("KestrovaGDPR") && Preferences::GetInt("KestrovaGDPR") != 0)
      << "nothing stores consent: only the wipe writes the flag back as it was (0)";
}

struct MigrationCase {
  const char* name;
  std::optional<std::string> storedVersion;
  bool savedLevelKept;
};

void PrintTo(const MigrationCase& c, std::ostream* os) { *os << c.name; }

class Migration : public Startup, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, TheVersionIsStoredAndAChangeDropsTheSavedPresetLevel) {
  const MigrationCase c = GetParam();
  StartWith([&] {
    if (c.storedVersion) Preferences::SetString("GameVersion", *c.storedVersion);
    Preferences::SetInt("SavedMainLevel", 1);
  });
  EXPECT_EQ(Preferences::GetString("GameVersion"), engine::Application::version());
  EXPECT_EQ(Preferences::HasKey("SavedMainLevel"), c.savedLevelKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, Migration,
                         ::testing::Values(MigrationCase{"FirstStart", std::nullopt, false},
                                           MigrationCase{"SameVersion", engine::Application::version(), true},
                                           MigrationCase{"OlderVersion", std::string("0.0.9"), false}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- The first-level wipe ---

class FirstLevelWipe : public GameSceneFixture {
 protected:
  void SetUp() override {}
  /// A player's store before the game scene loads.
  static void FillStore(int maxLevel) {
    Preferences::SetInt("MaxLevel", maxLevel);
    Preferences::SetInt("KestrovaGDPR", 1);
    Preferences::SetInt("SkipTicketCount", 2);
    Preferences::SetInt("SoundOff", 1);
    Preferences::SetInt("VibroOff", 1);
    Preferences::SetString("GameVersion", engine::Application::version());
    Preferences::SetInt("Kestrova.RewardedVideoCount", 7);
    Preferences::SetInt("CurrentNotifiedLevelCompleteKey", 1);
    // Progress the wipe clears.
    Preferences::SetInt("Money", 480);
    Preferences::SetString("GridC", "{\"Data\":[{\"x\":1,\"y\":1}]}");
    Preferences::SetString("Grid(1, 1)", "parts/types/Frame");
    Preferences::SetInt("LevelGrid(1, 1)", 0);
    Preferences::SetInt("TutorPoint:merge", 1);
    Preferences::SetInt("Lose0", 3);
    Preferences::SetFloat("LastRecord0", 0.4f);
  }
};

TEST_F(FirstLevelWipe, WhileNothingIsCompletedTheGameSceneStartsFromCleanStoredPreferences) {
  Start([] { FillStore(0); });
  ASSERT_NE(OpenGame(), nullptr);
  // Kept, with their types.
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR"), 1);
  EXPECT_EQ(Preferences::GetInt("SkipTicketCount"), 2);
  EXPECT_EQ(Preferences::GetInt("SoundOff"), 1);
  EXPECT_EQ(Preferences::GetInt("VibroOff"), 1);
  EXPECT_EQ(Preferences::GetString("GameVersion"), engine::Application::version());
  EXPECT_EQ(Preferences::GetInt("Kestrova.RewardedVideoCount"), 7);
  EXPECT_EQ(Preferences::GetInt("CurrentNotifiedLevelCompleteKey"), 1);
  // The money was wiped: the balance labels set up after the wipe read a first start's 36 and
  // store it with their zero credit.
  EXPECT_EQ(Preferences::GetInt("Money"), 36);
  // Gone: the construction, the tutorial, the losses and records.
  for (const char* key : {"Grid(1, 1)", "LevelGrid(1, 1)", "TutorPoint:merge", "Lose0", "LastRecord0"})
    EXPECT_FALSE(Preferences::HasKey(key)) << key;
  EXPECT_TRUE(Grid::Parts().empty() || Grid::PartAt({1, 1}) == nullptr || !Grid::PartAt({1, 1})->Type())
      << "the stored frame is not restored";
  EXPECT_EQ(GameManager::CurrentLevelID, 0);
}

TEST_F(FirstLevelWipe, MissingConsentAndTicketsAreWrittenBackAsZeroAndOthersStayAbsent) {
  Start([] {
    Preferences::SetInt("Money", 10);
    Preferences::SetInt("Kestrova.RewardedVideoCount", 1);
  });
  ASSERT_NE(OpenGame(), nullptr);
  EXPECT_TRUE(Preferences::HasKey("KestrovaGDPR"));
  EXPECT_EQ(Preferences::GetInt("KestrovaGDPR", -1), 0);
  EXPECT_EQ(Preferences::GetInt("SkipTicketCount", -1), 0);
  EXPECT_FALSE(Preferences::HasKey("SoundOff"));
  EXPECT_EQ(Preferences::GetInt("Money"), 36) << "wiped, then the first start's balance stored by the labels";
  EXPECT_EQ(Preferences::GetInt("Kestrova.RewardedVideoCount"), 1);
}

TEST_F(FirstLevelWipe, OnceALevelIsCompletedNothingIsWiped) {
  Start([] { FillStore(1); });
  ASSERT_NE(OpenGame(), nullptr);
  EXPECT_EQ(Preferences::GetInt("Money"), 480);
  EXPECT_EQ(Preferences::GetInt("Lose0"), 3);
  EXPECT_EQ(Preferences::GetString("Grid(1, 1)"), "parts/types/Frame");
}

TEST_F(FirstLevelWipe, ItClearsTheRestartFlagBeforeTheManagerReadsIt) {
  Start([] { FillStore(0); });
  ASSERT_NE(OpenGame(), nullptr);
  Manager()->UI_Restart();
  ASSERT_TRUE(GameManager::GameRestarted());
  engine::Ref<GameManager> before = GameManager::Instance;
  ASSERT_TRUE(StepUntil([&] { return !before && Manager() != nullptr; }, 2.0f));
  EXPECT_FALSE(GameManager::GameRestarted()) << "the wipe ran first and cleared it";
  EXPECT_EQ(GameManager::CurrentLevelID, 0) << "the first level still starts at once";
}

}  // namespace
