// The level tool as a designer runs it, on a copy of the designer data: it never harms a file it
// cannot read, and it says what it baked and wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "tests/app/AssetsCopy.h"
#include "tests/app/Run.h"

using apptest::AssetsCopy;
using apptest::Ran;

namespace {

Ran Tool(const AssetsCopy& assets, std::vector<std::string> args) {
  args.push_back("--assets");
  args.push_back(assets.root());
  return apptest::Run(LEVEL_TOOL_EXE, args);
}

bool Has(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

std::string Read(const std::string& file) { return engine::ReadWholeFile(file).value_or(""); }

}  // namespace

TEST(LevelTool, RefusesEveryFileItCannotBakeAndLeavesItByteForByte) {
  AssetsCopy assets;
  // The bad inputs, each made in the copy from a shipped file.
  Write(assets.file("scenes/Truncated.json"), Read(assets.file("scenes/SampleTrack.json")).substr(0, 8192));
  engine::Json viewer = engine::Json::parse(Read(assets.file("scenes/Viewer.json")));
  viewer["objects"][0]["position"] = "abc";
  Write(assets.file("scenes/WrongType.json"), viewer.dump(1));
  viewer = engine::Json::parse(Read(assets.file("scenes/Viewer.json")));
  viewer["objects"][0]["components"].push_back({{"kind", "NoSuchKind"}, {"fields", {{"x", 1}}}});
  Write(assets.file("scenes/UnknownKind.json"), viewer.dump(1));
  Write(assets.file("scenes/Array.json"), "[1, 2, 3]\n");
  const auto before = assets.Snapshot();

  struct Case {
    const char* scene;
    const char* says;
  } cases[] = {
      {"scenes/Truncated", "Truncated.json: malformed JSON"},
      {"materials/Red", "Red.json: not a scene (its \"kind\" is \"Material\")"},
      {"prefabs/parts/PresetBox", "PresetBox.json: not a scene (its \"kind\" is \"Template\")"},
      {"scenes/Array", "Array.json: not a scene (a JSON array, not an object)"},
      {"scenes/Missing", "no scene 'scenes/Missing'"},
      {"scenes/WrongType", "WrongType.json: 1 fault while reading"},
      {"scenes/UnknownKind", "UnknownKind.json: 1 fault while reading"},
  };
  for (const Case& c : cases) {
    Ran r = Tool(assets, {c.scene});
    EXPECT_EQ(r.code, 1) << c.scene << "\n" << r.out << r.err;
    ASSERT_FALSE(r.errLines().empty()) << c.scene;
    // Its own verdict is one line, the last, naming the file and the problem.
    const std::string verdict = r.errLines().back();
    EXPECT_TRUE(Has(verdict, "level_tool: ")) << verdict;
    EXPECT_TRUE(Has(verdict, c.says)) << c.scene << ": " << verdict;
    EXPECT_TRUE(Has(verdict, "left as it is")) << verdict;
    EXPECT_EQ(r.out, "") << c.scene << ": nothing baked";
    EXPECT_EQ(apptest::Changes(before, assets.Snapshot()), (std::map<std::string, std::string>{})) << c.scene;
  }
  // The faults themselves come first, one line each, naming the file, object and field.
  Ran r = Tool(assets, {"scenes/WrongType"});
  EXPECT_TRUE(Has(r.err, "WrongType.json: object 'Main Camera' (id 1), field 'objects[0].position': expected array of 3 numbers, got text"))
      << r.err;

  // Usage errors are exit code 2 and touch nothing either.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"scenes/SampleTrack", "--meshs", "x"}, {"scenes/SampleTrack", "--meshes", "../outside"}}) {
    Ran u = Tool(assets, args);
    EXPECT_EQ(u.code, 2) << u.err;
    EXPECT_TRUE(Has(u.err, "usage: level_tool")) << u.err;
  }
  EXPECT_EQ(apptest::Changes(before, assets.Snapshot()), (std::map<std::string, std::string>{}));
}

TEST(LevelTool, ForceBakesASceneWithFaultsAndKeepsWhatItCannotRead) {
  AssetsCopy assets;
  engine::Json viewer = engine::Json::parse(Read(assets.file("scenes/Viewer.json")));
  const engine::Json unknown = {{"kind", "NoSuchKind"}, {"id", 500}, {"fields", {{"x", {1, "two"}}}}};
  viewer["objects"][0]["components"].push_back(unknown);
  Write(assets.file("scenes/UnknownKind.json"), viewer.dump(1));
  Ran r = Tool(assets, {"scenes/UnknownKind", "--force"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "scenes/UnknownKind: ran 0 builders")) << r.out;
  EXPECT_TRUE(Has(r.out, "saved the scene")) << r.out;
  engine::Json saved = engine::Json::parse(Read(assets.file("scenes/UnknownKind.json")));
  EXPECT_EQ(saved["objects"][0]["components"].back(), unknown) << "kept verbatim";
}

TEST(LevelTool, BakesTheSampleTrackAndSaysWhatItWrote) {
  AssetsCopy assets;
  const auto before = assets.Snapshot();
  // The shipped track is baked: a bake writes nothing.
  Ran same = Tool(assets, {"scenes/SampleTrack"});
  EXPECT_EQ(same.code, 0) << same.err;
  EXPECT_TRUE(Has(same.out, "0 written, 70 unchanged, 0 removed; the scene is unchanged")) << same.out;
  EXPECT_EQ(apptest::Changes(before, assets.Snapshot()), (std::map<std::string, std::string>{}));

  // Without its generated meshes the scene reads with faults (their files are gone): --force
  // bakes them all again, and the result is the shipped bake, byte for byte.
  const std::string folder = assets.file("meshes/generated/SampleTrack");
  std::filesystem::remove_all(folder);
  Ran refused = Tool(assets, {"scenes/SampleTrack"});
  EXPECT_EQ(refused.code, 1);
  Ran again = Tool(assets, {"scenes/SampleTrack", "--force"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(Has(again.out, "70 written, 0 unchanged, 0 removed; the scene is unchanged")) << again.out;
  EXPECT_TRUE(Has(again.out,
                  "  wrote assets/meshes/generated/SampleTrack/Track_Road_generated_by_BendoraTiling_ChunksTrack_Chunk0.glb"))
      << again.out;
  EXPECT_EQ(apptest::Changes(before, assets.Snapshot()), (std::map<std::string, std::string>{}));
}
