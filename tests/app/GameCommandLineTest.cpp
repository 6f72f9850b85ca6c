// The game's command line as a player meets it: every argument and its exit code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/Run.h"
#include "tests/engine/prefs/TempFolder.h"

using apptest::Ran;

namespace {

// Blocks until the program has ended, so the returned output is complete. With `env` left empty
// the program simply inherits the test's own environment.
Ran Game(const std::vector<std::string>& args, const std::string& env = "") { return apptest::Run(GAME_EXE, args, env); }

// Plain, case-sensitive substring search: the expected texts below must match the program's
// wording exactly, but may be any fragment of it.
bool Has(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

}  // namespace

TEST(GameCommandLine, EachArgumentAndItsExitCode) {
  // A folder of designer data holding a scene file that does not parse.
  TempFolder assets;
  // An ofstream creates the file but not its folders, so this has to come first.
  std::filesystem::create_directories(assets.path() / "scenes");
  // The text stops inside the first object, which leaves its brackets open. The stream is a
  // temporary that closes at the end of this statement, so the bytes are on disk before the game
  // is started.
  std::ofstream(assets.file("scenes/Cut.json")) << R"({"kind": "Scene", "objects": [ {"name": "Car",)";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;  // in stdout for exit code 0, in stderr otherwise
  } cases[] = {
      {{"--help"}, 0, "usage: game [--headless] [--frames N]"},
      {{"--headless"}, 0, "10 frames"},
      {{"--headless", "--frames", "3"}, 0, "3 frames"},
      {{"--headless", "--frames", "-1"}, 2, "--frames needs a whole number of frames, 1 or more (got '-1')"},
      {{"--headless", "--frames", "0"}, 2, "(got '0')"},
      {{"--headless", "--frames", "abc"}, 2, "(got 'abc')"},
      {{"--headless", "--frames", "1e3"}, 2, "(got '1e3')"},
      {{"--headless", "--frames", "+5"}, 2, "(got '+5')"},
      {{"--headless", "--frames"}, 2, "--frames needs a value"},
      {{"--headless", "--fames", "3"}, 2, "unknown argument '--fames'"},
      {{"scenes/Viewer"}, 2, "unknown argument 'scenes/Viewer'"},
      {{"--headless", "--screenshot", "/tmp/shot.png"}, 2, "it cannot be used with --headless"},
      {{"--headless", "--prefs"}, 2, "--prefs needs a value"},
      {{"--headless", "--scene", "scenes/Missing"}, 2, "no scene 'scenes/Missing'"},
      {{"--headless", "--scene", "materials/Red"}, 2, "not a scene (its \"kind\" is \"Material\")"},
      {{"--headless", "--scene", "../scenes/Viewer"}, 2, "unsafe scene path"},
      {{"--headless", "--assets", assets.path().string(), "--scene", "scenes/Cut"}, 2, "Cut.json: malformed JSON"},
      {{"--headless", "--scene", "scenes/Viewer", "--prefs", ":memory:"}, 0, "Ran scene 'Viewer' headless"},
  };
  // Each row is a separate process. For example `--headless --frames 0` must exit with 2 and have
  // "(got '0')" in stderr, while `--headless --frames 3` must exit with 0 and have "3 frames" in
  // stdout.
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    Ran r = Game(c.args);
    // A crash gives neither 0 nor 2 here, so it fails the row too.
    EXPECT_EQ(r.code, c.code) << line << "\n" << r.out << r.err;
    EXPECT_TRUE(Has(c.code == 0 ? r.out : r.err, c.says)) << line << "\n" << r.out << r.err;
    // Exit code 2 covers both a bad argument, answered with the usage text, and a scene that
    // cannot be opened, so either wording is accepted.
    if (c.code == 2) {
      EXPECT_TRUE(Has(r.err, "usage: game") || Has(r.err, "cannot open scene")) << line << "\n" << r.err;
      EXPECT_FALSE(Has(r.out, "Ran scene")) << line << ": nothing runs after a usage error";
    }
  }
}

TEST(GameCommandLine, TheBuildScreenOpensWithEveryKindKnownAndItsFlowManagerStartsItsLevel) {
  Ran r = Game({"--headless", "--frames", "3", "--scene", "scenes/BuildScreen", "--prefs", ":memory:"});
  EXPECT_EQ(r.code, 0) << r.err;
  // These texts are searched for separately because the exit code alone would not show a fault
  // that was logged while the run went on.
  EXPECT_FALSE(Has(r.err, "unknown component kind")) << r.err;
  EXPECT_FALSE(Has(r.err, "[error]")) << r.err;
  EXPECT_FALSE(Has(r.out, "no level was started")) << r.out;
  // The count is tied to the shipped scene: adding or removing a top-level object in BuildScreen
  // means changing the 6 here.
  EXPECT_TRUE(Has(r.out, "Ran scene 'BuildScreen' headless: 6 top-level objects")) << r.out;
}

TEST(GameCommandLine, WithoutASceneTheGameOpensTheLoadingSceneWhichWaitsForConsent) {
  Ran r = Game({"--headless", "--frames", "20", "--prefs", ":memory:"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(Has(r.err, "[error]")) << r.err;
  // Stricter than the build screen test above, which does not look for warnings.
  EXPECT_FALSE(Has(r.err, "[warning]")) << r.err;
  // No consent given in a fresh store: the game scene is held back behind the pop-up.
  EXPECT_TRUE(Has(r.out, "Ran scene 'Loading' headless")) << r.out;
}
