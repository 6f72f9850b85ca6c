/*
 * Runs the preferences module inside a headless runtime and checks when changed keys reach the
 * file and what outlives the runtime. Tests that need a runtime wrap PreferencesOptions in a
 * module and start a HeadlessRunner, after which the static Preferences calls go to the store the
 * module opened. Components write from frame and teardown callbacks, while SqlReader looks at the
 * file through its own connection. The inner scopes matter: leaving one destroys the runner and
 * stops the runtime, so the code after it sees only what shutdown left behind.
 */
#include "engine/prefs/PreferencesModule.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/SqlReader.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// Writes a batch of keys in one frame and looks through another connection, later in the same
// frame, at what the file shows.
class Writer : public Component {
 public:
  std::string path;
  int keys = 0;
  size_t rowsSeenInLateFrame = 0;
  // Counts this component's own frames. The batch goes out in the second, which leaves the first
  // free for a baseline transaction count.
  int frame = 0;

  void OnFrame() override {
    ++frame;
    if (frame != 2) return;
    for (int i = 0; i < keys; ++i) Preferences::SetInt("key " + std::to_string(i), i);
    Preferences::SetString("name", "it's \"quoted\"");
  }
  void OnLateFrame() override {
    // Another connection sees only committed rows, so zero here means the batch is still pending
    // during late-frame callbacks.
    if (frame == 2) rowsSeenInLateFrame = SqlReader(path).Rows().size();
  }
};

// Sets a key while the runtime is being torn down, so the value reaches the file only if shutdown
// commits once more after the teardown callbacks.
class WritesAtTeardown : public Component {
 public:
  void OnTeardown() override { Preferences::SetString("last words", "kept"); }
};

// The cast is unchecked: the current store must be a SqlitePreferenceStore, which the test below
// asserts with a dynamic_cast before calling this.
uint64_t Transactions() { return static_cast<SqlitePreferenceStore*>(Preferences::store())->transactionCount(); }

TEST(PreferencesModule, ChangedKeysAreCommittedAtTheEndOfTheFrameInOneTransaction) {
  TempFolder folder;
  PreferencesOptions options;
  // Nothing here creates the prefs subfolder, so starting the module has to make it before the
  // store can open.
  options.path = folder.file("prefs/preferences.db");
  RuntimeOptions ro;
  ro.modules.push_back(PreferencesModule(options));
  {
    HeadlessRunner runner(ro);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(Preferences::store()), nullptr);
    const FrameLoopDescription loop = FrameLoop::GetCurrent();
    const FramePhase* end = loop.Find(FrameLoop::kEndOfFrame);
    ASSERT_NE(end, nullptr);
    // The routines waiting for the end of the frame, deferred destruction, then the commit.
    ASSERT_EQ(end->steps.size(), 3u);
    EXPECT_EQ(end->steps[0].type, "EndOfFrameRoutines");
    EXPECT_EQ(end->steps[1].type, "Destroy");
    EXPECT_EQ(end->steps[2].type, kPreferencesStep);

    auto* writer = Object::Create("Writer")->AddComponent<Writer>();
    writer->path = options.path;
    writer->keys = 500;
    runner.Step(1);
    const uint64_t before = Transactions();
    runner.Step(1);
    EXPECT_EQ(writer->rowsSeenInLateFrame, 0u);
    EXPECT_EQ(Transactions(), before + 1);
    // 500 integer keys plus "name" make 501 rows, all from the single transaction counted above.
    EXPECT_EQ(SqlReader(options.path).Rows().size(), 501u);
    // Frames that change nothing commit nothing.
    runner.Step(3);
    EXPECT_EQ(Transactions(), before + 1);

    // Written outside any frame and at teardown: committed when the runtime stops.
    Preferences::SetInt("at quit", 1);
    Object::Create("Leaver")->AddComponent<WritesAtTeardown>();
    runner.Step(1);
  }
  auto rows = SqlReader(options.path).Rows();
  EXPECT_EQ(rows["at quit"].second, "1");
  EXPECT_EQ(rows["last words"].second, "kept");
  EXPECT_EQ(rows["name"].second, "it's \"quoted\"");
  EXPECT_EQ(Preferences::store(), nullptr);
}

TEST(PreferencesModule, ValuesAreThereInTheNextRun) {
  TempFolder folder;
  PreferencesOptions options;
  options.path = folder.file("preferences.db");
  RuntimeOptions ro;
  ro.modules.push_back(PreferencesModule(options));
  {
    HeadlessRunner runner(ro);
    Preferences::SetInt("SavedMainLevel", 3);
    Preferences::SetFloat("Volume", 0.25f);
    runner.Step(1);
  }
  // With the first runner gone the values have left memory too, so the reads below can only be
  // answered from the file.
  EXPECT_FALSE(Preferences::HasKey("SavedMainLevel"));
  HeadlessRunner runner(ro);
  EXPECT_EQ(Preferences::GetInt("SavedMainLevel", -1), 3);
  EXPECT_EQ(Preferences::GetFloat("Volume"), 0.25f);
}

TEST(PreferencesModule, InMemoryStoreKeepsNothingOnDisk) {
  TempFolder folder;
  // Moves the default location into the temporary folder, so the check at the end looks exactly
  // where a file store would have written.
  ASSERT_EQ(setenv("XDG_DATA_HOME", folder.path().c_str(), 1), 0);
  PreferencesOptions options;
  options.inMemory = true;
  RuntimeOptions ro;
  ro.modules.push_back(PreferencesModule(options));
  {
    HeadlessRunner runner(ro);
    Preferences::SetInt("a", 1);
    runner.Step(2);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
  }
  HeadlessRunner runner(ro);
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(std::filesystem::exists(folder.file("vehicle-game/preferences.db")));
}

TEST(PreferencesOptions, PrefsFlagNamesTheFileOrMemory) {
  TempFolder folder;
  ASSERT_EQ(setenv("XDG_DATA_HOME", folder.path().c_str(), 1), 0);
  PreferencesOptions options;
  EXPECT_EQ(options.resolvedPath(), folder.file("vehicle-game/preferences.db"));

  char prog[] = "game", flag[] = "--prefs", file[] = "/tmp/other.db", memory[] = ":memory:", other[] = "--headless";
  char* argv[] = {prog, other, flag, file, flag, memory, flag};
  int i = 1;
  EXPECT_FALSE(options.ParseArgument(7, argv, i));
  // An argument that is not taken leaves the index alone, so the caller can offer it to another
  // parser.
  EXPECT_EQ(i, 1);
  i = 2;
  EXPECT_TRUE(options.ParseArgument(7, argv, i));
  // The index stops on the value, moving from 2 to 3, so a caller's loop increment goes on to the
  // next flag.
  EXPECT_EQ(i, 3);
  EXPECT_EQ(options.resolvedPath(), "/tmp/other.db");
  i = 4;
  EXPECT_TRUE(options.ParseArgument(7, argv, i));
  EXPECT_TRUE(options.inMemory);
  EXPECT_EQ(options.resolvedPath(), "");
  i = 6;  // a flag with no value is not taken
  EXPECT_FALSE(options.ParseArgument(7, argv, i));
}

}  // namespace
