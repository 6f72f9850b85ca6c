// Files are replaced whole: a failed or interrupted write leaves the old file as it was.
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/core/FileSizeLimit.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// Directory order is unspecified, so compare the result as a list only where a single entry is
// expected.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

}  // namespace

TEST(AtomicFile, ReplacesTheWholeFileKeepsItsPermissionsAndLeavesNothingBeside) {
  TempFolder dir;
  const std::string file = dir.file("scene.json");
  ASSERT_TRUE(WriteFileAtomically(file, "old text, longer than the new one\n"));
  ::chmod(file.c_str(), 0640);
  // The mode was changed after the first write, so the second one has to carry 0640 over to the
  // replacement rather than fall back to a default.
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(file, "new\n", &error)) << error;
  EXPECT_EQ(ReadWholeFile(file), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"scene.json"});
}

TEST(AtomicFile, AWriteThatFailsKeepsTheOldFileWhole) {
  TempFolder dir;
  const std::string file = dir.file("scene.json");
  const std::string old = "{\"kind\": \"Scene\"}\n";
  ASSERT_TRUE(WriteFileAtomically(file, old));
  {
    // A full disk, as the writer sees it: nothing past 8 KiB can be written.
    FileSizeLimit full(8192);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::string(64 * 1024, 'x'), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // Files that belong together change together or not at all.
    const std::string bin = dir.file("mesh.bin"), gltf = dir.file("mesh.gltf");
    // The first file fits under the limit by itself. It must still not appear, because its partner
    // fails.
    EXPECT_FALSE(WriteFilesAtomically({{bin, "small"}, {gltf, std::string(64 * 1024, 'g')}}));
    EXPECT_FALSE(std::filesystem::exists(bin));
  }
  // The limit was lifted when the block closed, so the checks from here on see an ordinary file
  // system again.
  EXPECT_EQ(ReadWholeFile(file), old);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"scene.json"}) << "no temporary file is left";

  std::string error;
  // A missing parent folder is an error reported through the string; the writer does not create
  // it.
  EXPECT_FALSE(WriteFileAtomically(dir.file("no/such/folder/x.json"), "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneNeverAMix) {
  TempFolder dir;
  const std::string file = dir.file("big.json");
  const size_t size = 512 * 1024;
  ASSERT_TRUE(WriteFileAtomically(file, std::string(size, 'a')));
  // The fixed seed repeats the same delays on each run, though where in a write the kill lands
  // still depends on the machine.
  std::mt19937 random(7);
  for (int round = 0; round < 8; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Rewrites the file over and over, alternating its content, until killed.
      const std::string a(size, 'a'), b(size, 'b');
      // The loop has no exit, so the forked child never returns into the test framework and does
      // not run the checks below a second time.
      for (int i = 0;; ++i) WriteFileAtomically(file, i % 2 ? a : b);
    }
    // The delay is 2000 to 21999 microseconds, so the kills fall at different points of the
    // rewriting.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure it is gone before the file is read, and leaves no zombie
    // behind.
    waitpid(child, &status, 0);
    std::optional<std::string> text = ReadWholeFile(file);
    ASSERT_TRUE(text) << round;
    ASSERT_EQ(text->size(), size) << round;
    // Size alone would not reveal a mix, since both contents are equally long, so the whole text
    // is compared.
    EXPECT_TRUE(*text == std::string(size, 'a') || *text == std::string(size, 'b')) << round;
  }
}
