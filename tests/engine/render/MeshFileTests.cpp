/*
 * Checks mesh saving and loading through real files in the test output directory. One test saves a
 * built mesh, loads it back and compares the two. The others hand the loader absent, damaged or
 * unsupported files and expect a null mesh plus a single log line naming the file. The damaged
 * files come from test data, from inline text, or from a freshly saved good file patched by the
 * byte helpers, so that file has to save and load before the cases run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Primitives.h"
#include "tests/support/TestData.h"

namespace engine {
namespace {

TEST(MeshFile, GltfSaveAndLoadKeepUvChannelsSubMeshesBlendShapesAndHandedness) {
  MeshPtr m = primitives::Box();
  // Two sub-meshes: the first two faces and the rest.
  std::vector<uint32_t> all = m->subMeshes[0];
  // Each box face is two triangles, six indices, so 12 indices are two faces. The full list was
  // copied first because this assignment replaces the one it came from.
  m->subMeshes = {std::vector<uint32_t>(all.begin(), all.begin() + 12), std::vector<uint32_t>(all.begin() + 12, all.end())};
  // Channels 1 and 7 are filled and those between are left alone, so a loader that packed the
  // channels together would put the second set in the wrong slot.
  m->uvs[1].resize(m->vertexCount());
  m->uvs[7].resize(m->vertexCount());
  for (size_t i = 0; i < m->vertexCount(); ++i) {
    // Every vertex gets its own u value, i / 24, so corners that share a position can still be
    // told apart when the triangles are compared below.
    m->uvs[1][i] = Vec2(static_cast<float>(i) / 24.0f, 0.25f);
    m->uvs[7][i] = Vec2(0.5f, static_cast<float>(i) / 48.0f);
  }
  m->blendShapes.push_back({"Squash", std::vector<Vec3>(m->vertexCount(), Vec3(0, -0.25f, 0)), {}});
  std::string path = TEST_OUTPUT_DIR "/box.gltf";
  ASSERT_TRUE(meshfile::Save(*m, path));

  MeshPtr back = meshfile::Load(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->subMeshCount(), 2);
  EXPECT_EQ(back->subMeshes[0].size(), 12u);
  EXPECT_EQ(back->subMeshes[1].size(), all.size() - 12);
  // The sizes are asserted, not just expected, because the code below indexes these arrays and
  // would read out of bounds on a short one.
  ASSERT_EQ(back->vertexCount(), m->vertexCount());
  ASSERT_EQ(back->uvs[1].size(), back->vertexCount());
  ASSERT_EQ(back->uvs[7].size(), back->vertexCount());
  ASSERT_EQ(back->blendShapes.size(), 1u);
  EXPECT_EQ(back->blendShapes[0].name, "Squash");
  EXPECT_NEAR(back->blendShapes[0].deltaPositions[5].y, -0.25f, 1e-5f);
  EXPECT_EQ(back->bounds(), m->bounds());
  // The same triangles, in the same winding, wherever the vertices went.
  auto key = [](const Mesh& mesh, uint32_t i) { return std::make_tuple(mesh.positions[i], mesh.normals[i], mesh.uvs[1][i]); };
  for (int s = 0; s < 2; ++s) {
    // Index values may differ after loading, so each corner is compared by the position, normal
    // and uv it refers to. Walking both lists in step also requires the same triangle order and
    // the same starting corner.
    for (size_t t = 0; t < m->subMeshes[static_cast<size_t>(s)].size(); t += 3) {
      const auto& a = m->subMeshes[static_cast<size_t>(s)];
      const auto& b = back->subMeshes[static_cast<size_t>(s)];
      for (int k = 0; k < 3; ++k) {
        auto [p, n, uv] = key(*back, b[t + static_cast<size_t>(k)]);
        auto [p0, n0, uv0] = key(*m, a[t + static_cast<size_t>(k)]);
        EXPECT_NEAR(glm::distance(p, p0), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(n, n0), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(uv, uv0), 0, 1e-5f);
      }
    }
  }
}

TEST(MeshFile, MissingOrMalformedFileLoadsAsNoneWithOneLogLine) {
  std::string junk = TEST_OUTPUT_DIR "/junk.gltf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(junk) << "{ \"asset\": { \"version\": \"2.0\" }, \"meshes\": [ { broken";
  LogCapture log;
  EXPECT_EQ(meshfile::Load(TEST_OUTPUT_DIR "/nowhere.gltf"), nullptr);
  EXPECT_EQ(meshfile::Load(junk), nullptr);
  EXPECT_EQ(log.Count("nowhere.gltf"), 1);
  EXPECT_EQ(log.Count("junk.gltf"), 1);
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
// Overwrites four existing bytes, lowest byte first, as GLB stores its integers: 0x7ffffff0
// becomes f0 ff ff 7f. The string must already hold at + 4 bytes, since nothing here grows it.
void Put32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(MeshFile, OnlyWellFormedGltf2ReachesTheMeshLibrary) {
  MeshPtr box = primitives::Box();
  const std::string glb = TEST_OUTPUT_DIR "/good.glb";
  ASSERT_TRUE(meshfile::Save(*box, glb));
  ASSERT_TRUE(meshfile::Load(glb));
  const std::string good = Bytes(glb);

  // The hostile file that leaked inside the mesh library, with its header's length made true:
  // one accessor holds more elements than its view.
  std::string leaking = ReadTestData("hostile/mesh-glb-leak-on-error.bin");
  // The data file has 3840 bytes and its header says 3836. Cutting four bytes satisfies the length
  // check, so loading gets as far as the accessor check.
  leaking.resize(3836);
  std::string pastTheEnd = good;
  Put32(pastTheEnd, 12, 0x7ffffff0u);  // the JSON chunk's length
  std::string shortBuffer = good;
  // Offset 8 holds the total file length. It shrinks by the same four bytes as the file, so the
  // header agrees and the fault is found in the last chunk instead.
  Put32(shortBuffer, 8, static_cast<uint32_t>(good.size() - 4));
  shortBuffer.resize(good.size() - 4);
  // 200 nested arrays are well formed JSON but exceed the limit of 128 levels.
  std::string deep = R"({"asset":{"version":"2.0"},"extras":)" + std::string(200, '[') + std::string(200, ']') + "}";

  struct Case {
    std::string file;
    std::string bytes;
    std::string why;
  };
  // The reason is matched as a substring. The short-buffer case stops at "chunk 1 of" because the
  // sizes that follow depend on how the box was saved.
  const Case cases[] = {
      {"obj-text.gltf", ReadTestData("hostile/mesh-obj-text-as-gltf.bin"), "malformed JSON"},
      {"sniffed.gltf", ReadTestData("hostile/mesh-opengex-overread.gltf.bin"), "malformed JSON"},
      {"huge.glb", ReadTestData("hostile/mesh-glb-4gb.bin"), "header says 3836 bytes, the file has 413"},
      {"leak.glb", ReadTestData("hostile/mesh-glb-leak-on-error.bin"), "header says 3836 bytes, the file has 3840"},
      {"leak-fixed.glb", leaking, "accessor 2: 89 elements do not fit in its buffer view"},
      {"past-the-end.glb", pastTheEnd, "chunk 0 of 2147483632 bytes runs past the end of the file"},
      {"short-buffer.glb", shortBuffer, "chunk 1 of"},
      {"box.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "meshes are .gltf or .glb files"},
      {"old.gltf", R"({"asset":{"version":"1.0"}})", "not glTF 2.0 (asset.version \"1.0\")"},
      {"deep.gltf", deep, "JSON nested deeper than 128 levels"},
      {"bad-base64.gltf", R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":3,"uri":"data:application/octet-stream;base64,AA!A"}]})",
       "buffer 0: malformed data uri"},
      {"no-buffer-file.gltf", R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":8,"uri":"none.bin"}]})",
       "buffer 0: cannot read 'none.bin'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(TEST_OUTPUT_DIR "/") + c.file;
    Write(path, c.bytes);
    // A new capture for each case keeps earlier messages out of the count.
    LogCapture log;
    EXPECT_EQ(meshfile::Load(path), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << log.Joined();
    EXPECT_EQ(log.Count(c.file + "': not a readable glTF 2.0 file ("), 1) << log.Joined();
    EXPECT_EQ(log.Count(c.why), 1) << log.Joined();
  }
}

}  // namespace
}  // namespace engine
