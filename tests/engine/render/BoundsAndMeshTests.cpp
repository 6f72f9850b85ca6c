/*
 * Checks mesh data and bounds as plain numbers, without a camera or a frame. The primitives are
 * tested for size, winding and normals, a transformed box for still enclosing its corners, and a
 * mesh for refusing indices it has no vertices for. Log output is read through a capture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Bounds.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

struct PrimitiveCase {
  PrimitiveType type;
  Vec3 size;
  // True when the shape surrounds the origin, so a triangle's centroid can stand in for its
  // outward direction. The flat shapes use the vertex normal instead.
  bool convex;
};

TEST(Primitives, FrontFacesAreClockwiseOutwardAndBoundsMatchTheirSize) {
  const PrimitiveCase cases[] = {
      {PrimitiveType::Box, {1, 1, 1}, true},      {PrimitiveType::Sphere, {1, 1, 1}, true},
      {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
      {PrimitiveType::Plane, {10, 0, 10}, false}, {PrimitiveType::Quad, {1, 1, 0}, false},
  };
  for (const auto& c : cases) {
    MeshPtr m = primitives::Create(c.type);
    SCOPED_TRACE(m->name);
    ASSERT_EQ(m->subMeshCount(), 1);
    ASSERT_EQ(m->normals.size(), m->vertexCount());
    ASSERT_EQ(m->uvs[0].size(), m->vertexCount());
    EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-3f);
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-3f);
    const auto& t = m->subMeshes[0];
    int wrong = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      Vec3 a = m->positions[t[i]], b = m->positions[t[i + 1]], cc = m->positions[t[i + 2]];
      // With x right, y up and the view along +z, (0,0,0), (0,1,0), (1,0,0) run clockwise and give
      // (0,0,-1), back towards the viewer.
      Vec3 face = glm::cross(b - a, cc - a);
      if (glm::length(face) < 1e-7f) continue;  // the poles' degenerate slivers
      Vec3 out = c.convex ? (a + b + cc) / 3.0f : m->normals[t[i]];
      if (glm::dot(face, out) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  // The quad faces a camera that looks along +z; the plane faces up.
  EXPECT_EQ(primitives::Quad()->normals[0], Vec3(0, 0, -1));
  EXPECT_EQ(primitives::Plane()->normals[0], Vec3(0, 1, 0));
}

TEST(Bounds, TransformedBoxCoversTheRotatedAndScaledCorners) {
  Bounds local{Vec3(1, 0, 0), Vec3(1, 0.5f, 0.5f)};
  Mat4 m = math::TRS(Vec3(0, 2, 0), math::Euler(0, 90, 0), Vec3(2));
  Bounds world = local.Transformed(m);
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs: i = 5 gives (+1, -1, +1), the corner (2, -0.5, 0.5).
    Vec3 corner = local.center + local.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    Vec3 w = math::MultiplyPoint(m, corner);
    EXPECT_TRUE(Bounds(world.center, world.extents + Vec3(1e-4f)).Contains(w)) << i;
  }
  EXPECT_NEAR(world.extents.x, 1, 1e-4f);  // z extent 0.5 × 2 after the quarter turn
  EXPECT_NEAR(world.extents.z, 2, 1e-4f);
}

TEST(Mesh, SetTrianglesDropsTrianglesPastTheVertexCountWithOneLogLine) {
  Mesh m("Broken");
  m.positions = {Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
  LogCapture log;
  // Index 7 is past the three vertices, so the second triangle goes. Writing sub-mesh 1 first also
  // makes sub-mesh 0 exist, hence the count of 2.
  m.SetTriangles({0, 1, 2, 0, 1, 7}, 1);
  ASSERT_EQ(m.subMeshCount(), 2);
  EXPECT_EQ(m.subMeshes[1], (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(log.Count("Mesh 'Broken'"), 1);
}

}  // namespace
}  // namespace engine
