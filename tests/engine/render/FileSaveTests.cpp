// Meshes and images replace their files whole: a save that fails leaves the old files as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "tests/engine/core/FileSizeLimit.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

std::map<std::string, std::string> Files(const TempFolder& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    out[e.path().filename().string()] = ReadWholeFile(e.path().string()).value_or("");
  return out;
}

TEST(FileSaves, AFailedMeshOrImageSaveKeepsTheOldFilesAndLeavesNothingBeside) {
  TempFolder dir;
  MeshPtr small = primitives::Box();
  MeshPtr big = primitives::Sphere();
  ASSERT_TRUE(meshfile::Save(*small, dir.file("box.gltf")));
  ASSERT_TRUE(meshfile::Save(*small, dir.file("box.glb")));
  Texture image(64, 64, "shot");
  image.Fill(Vec4(1, 0, 0, 1));
  ASSERT_TRUE(image.SavePng(dir.file("shot.png")));
  const auto before = Files(dir);
  ASSERT_EQ(before.size(), 4u) << "box.gltf, box.bin, box.glb, shot.png";

  Texture noisy(512, 512, "noisy");
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) noisy.SetPixel(x, y, Vec4((x * 7 % 13) / 13.0f, (y * 5 % 11) / 11.0f, 0.5f, 1));
  LogCapture log;
  {
    FileSizeLimit full(2048);  // smaller than any of the new files
    EXPECT_FALSE(meshfile::Save(*big, dir.file("box.gltf")));
    EXPECT_FALSE(meshfile::Save(*big, dir.file("box.glb")));
    EXPECT_FALSE(noisy.SavePng(dir.file("shot.png")));
  }
  EXPECT_EQ(log.Count("the old file is unchanged"), 3) << log.Joined();
  EXPECT_EQ(Files(dir), before);

  // Saved again with room, the .gltf and its buffer are both replaced and load as the new mesh.
  ASSERT_TRUE(meshfile::Save(*big, dir.file("box.gltf")));
  MeshPtr back = meshfile::Load(dir.file("box.gltf"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->AllTriangles().size(), big->AllTriangles().size());
  EXPECT_EQ(Files(dir).size(), 4u);

  // The same mesh always encodes to the same bytes (a bake of an unchanged track changes none).
  std::string a, b;
  ASSERT_TRUE(meshfile::Encode(*big, a));
  ASSERT_TRUE(meshfile::Encode(*primitives::Sphere(), b));
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace engine
