// The build-screen viewer stores a demo construction: never in the player's own preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/Run.h"
#include "tests/engine/prefs/TempFolder.h"

// Runs the real program with no store named, with one named and with a bad argument, and looks at
// its exit code and what it leaves on disk.
TEST(BuildScreenViewer, KeepsItsDemoDataInMemoryUnlessToldWhereToStoreIt) {
  TempFolder home;
  // Moves the default data folder into the temporary one, where a stray write would be found.
  const std::string env = "XDG_DATA_HOME=" + home.path().string();
  apptest::Ran r = apptest::Run(BUILD_SCREEN_VIEWER_EXE, {"--headless", "--frames", "3"}, env);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.out.find("Build screen: 6 parts on the grid") != std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(home.path() / "vehicle-game" / "preferences.db"))
      << "the player's store was written";

  const std::string store = home.file("viewer.db");
  r = apptest::Run(BUILD_SCREEN_VIEWER_EXE, {"--headless", "--frames", "3", "--prefs", store}, env);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(store));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "vehicle-game" / "preferences.db"));

  // Its command line is the game's: strict.
  r = apptest::Run(BUILD_SCREEN_VIEWER_EXE, {"--headless", "--frames", "many"}, env);
  // "many" is not a frame count: the program must stop with code 2 and the usage text.
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.find("usage: build_screen_viewer") != std::string::npos) << r.err;
}
