// The game's screenshots as a player takes them, in a window (on the render tests' Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/Run.h"
#include "tests/engine/prefs/TempFolder.h"

using apptest::Ran;

namespace {

// `env` has no default here, unlike the command-line tests' helper, so each call has to name its
// display.
Ran Game(const std::vector<std::string>& args, const std::string& env) { return apptest::Run(GAME_EXE, args, env); }

bool Has(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

}  // namespace

TEST(GameCommandLine, AScreenshotIsSavedOrTheRunFailsWithExitCode1) {
  // The variable holds the path of a file, and that file holds the display number: a content of 99
  // becomes DISPLAY=:99 below.
  const char* displayFile = std::getenv("GAME_TEST_DISPLAY_FILE");
  ASSERT_NE(displayFile, nullptr) << "runs under ctest, on the Xvfb fixture";
  std::string display;
  std::ifstream(displayFile) >> display;
  // A file that cannot be read also ends here, since the failed read leaves the string empty.
  ASSERT_FALSE(display.empty());
  // Software rendering and the null sound driver let the run do without a graphics card or a sound
  // device.
  const std::string env = "DISPLAY=:" + display + " LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null";
  TempFolder out;
  const std::string shot = out.file("viewer.png");
  Ran ok = Game({"--frames", "2", "--scene", "scenes/Viewer", "--prefs", ":memory:", "--screenshot", shot}, env);
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_TRUE(Has(ok.out, "Saved a screenshot to " + shot)) << ok.out;
  // Only a lower bound on the size; the picture's content is not compared.
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  Ran bad = Game({"--frames", "2", "--prefs", ":memory:", "--screenshot", out.file("no/such/folder/x.png")}, env);
  EXPECT_EQ(bad.code, 1) << bad.err;
  EXPECT_TRUE(Has(bad.err, "could not save the screenshot")) << bad.err;
  // Checks the topmost missing folder, so creating even part of the path would fail.
  EXPECT_FALSE(std::filesystem::exists(out.file("no")));
}
