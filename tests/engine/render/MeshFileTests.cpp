#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

TEST(MeshFile, GltfSaveAndLoadKeepUvChannelsSubMeshesBlendShapesAndHandedness) {
  MeshPtr m = primitives::Box();
  // Two sub-meshes: the first two faces and the rest.
  std::vector<uint32_t> all = m->subMeshes[0];
  m->subMeshes = {std::vector<uint32_t>(all.begin(), all.begin() + 12), std::vector<uint32_t>(all.begin() + 12, all.end())};
  m->uvs[1].resize(m->vertexCount());
  m->uvs[7].resize(m->vertexCount());
  for (size_t i = 0; i < m->vertexCount(); ++i) {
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
  std::ofstream(junk) << "{ \"asset\": { \"version\": \"2.0\" }, \"meshes\": [ { broken";
  LogCapture log;
  EXPECT_EQ(meshfile::Load(TEST_OUTPUT_DIR "/nowhere.gltf"), nullptr);
  EXPECT_EQ(meshfile::Load(junk), nullptr);
  EXPECT_EQ(log.Count("nowhere.gltf"), 1);
  EXPECT_EQ(log.Count("junk.gltf"), 1);
}

}  // namespace
}  // namespace engine
