/*
 * Builds simple meshes centred on the origin. Each builder appends vertices with normals and UVs,
 * collects triangle indices in a separate list, and hands both to Finish, which stores the list as
 * the only sub-mesh, corrects the winding and derives tangents and bounds. Builders can therefore
 * list a triangle's corners in either order, but their normals must point outwards, since the
 * winding is decided from them.
 */
#include "engine/render/Primitives.h"

#include <cmath>

namespace engine::primitives {

namespace {

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs[0].push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// A flat face with outward normal `n`; `up` is the face's up as seen from the front.
void AddFace(Mesh& m, std::vector<uint32_t>& tris, Vec3 center, Vec3 n, Vec3 up, float halfW, float halfH) {
  // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0), so the texture's u runs to the
  // viewer's right.
  Vec3 right = glm::cross(n, up);  // right as seen from the front of a left-handed world
  uint32_t bl = AddVertex(m, center - right * halfW - up * halfH, n, {0, 0});
  uint32_t tl = AddVertex(m, center - right * halfW + up * halfH, n, {0, 1});
  uint32_t tr = AddVertex(m, center + right * halfW + up * halfH, n, {1, 1});
  uint32_t br = AddVertex(m, center + right * halfW - up * halfH, n, {1, 0});
  tris.insert(tris.end(), {bl, tl, tr, bl, tr, br});
}

// Quads of a (cols+1) × (rows+1) vertex grid starting at `first`.
void GridTriangles(std::vector<uint32_t>& tris, uint32_t first, int cols, int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // `a` and `b` are neighbours in one row, `d` and `e` the vertices above them in the next.
      // With first = 0 and cols = 2, the first quad has a = 0, b = 1, d = 3, e = 4.
      uint32_t a = first + static_cast<uint32_t>(r * (cols + 1) + c);
      uint32_t b = a + 1, d = a + static_cast<uint32_t>(cols + 1), e = d + 1;
      tris.insert(tris.end(), {a, d, e, a, e, b});
    }
  }
}

MeshPtr Finish(MeshPtr m, std::vector<uint32_t> tris) {
  // The triangles go in first because FixWinding walks the sub-meshes.
  m->subMeshes = {std::move(tris)};
  FixWinding(*m);
  m->RecalculateTangents();
  m->RecalculateBounds();
  return m;
}

// A latitude-longitude sphere whose upper half is lifted by `lift` and lower half lowered.
MeshPtr RoundShape(const char* name, float radius, float lift, int segments, int rings) {
  auto m = std::make_shared<Mesh>(name);
  // An even count puts one ring exactly on the equator, where `r * 2 == rings`; the split below
  // depends on it. Five rings become six.
  if (rings % 2) ++rings;
  std::vector<uint32_t> tris;
  float totalH = 2 * (radius + lift);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / static_cast<float>(rings);
    float theta = v * math::kPi;  // 0 at the bottom pole
    float y = -std::cos(theta) * radius, ring = std::sin(theta) * radius;
    float offset = r * 2 < rings ? -lift : (r * 2 > rings ? lift : 0);
    // The last column repeats the first one's position with u = 1, so the texture does not run
    // backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float phi = u * 2 * math::kPi;
      Vec3 n(std::cos(phi) * std::sin(theta), -std::cos(theta), std::sin(phi) * std::sin(theta));
      Vec3 p(std::cos(phi) * ring, y + offset, std::sin(phi) * ring);
      AddVertex(*m, p, n, {u, totalH > 0 ? (p.y + totalH * 0.5f) / totalH : v});
    }
    // The row just written at y = 0 moves down to -lift and ends the lower hemisphere; the second
    // row at +lift starts the upper one. The quads between them form the straight wall.
    if (lift > 0 && r * 2 == rings) {
      // The equator twice, once per hemisphere, so the straight part has its own vertices.
      for (int s = 0; s <= segments; ++s) m->positions[m->positions.size() - 1 - static_cast<size_t>(s)].y -= lift;
      for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments);
        float phi = u * 2 * math::kPi;
        Vec3 n(std::cos(phi), 0, std::sin(phi));
        Vec3 p(std::cos(phi) * radius, lift, std::sin(phi) * radius);
        AddVertex(*m, p, n, {u, (p.y + totalH * 0.5f) / totalH});
      }
    }
  }
  // The doubled equator adds one row of vertices and so one more band of quads.
  GridTriangles(tris, 0, segments, lift > 0 ? rings + 1 : rings);
  return Finish(m, std::move(tris));
}

}  // namespace

// Swaps two corners of each triangle whose geometric normal points against the sum of its vertex
// normals. For corners (-1,-1,0), (-1,1,0), (1,1,0) the cross product is (0,0,-4); with normals of
// (0,0,-1) the dot product is 12, so the order stays. Zero-area triangles give 0 and are left
// alone. Without one normal per position nothing is changed.
void FixWinding(Mesh& m) {
  if (m.normals.size() != m.positions.size()) return;
  for (auto& s : m.subMeshes) {
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      Vec3 a = m.positions[s[t]], b = m.positions[s[t + 1]], c = m.positions[s[t + 2]];
      Vec3 n = m.normals[s[t]] + m.normals[s[t + 1]] + m.normals[s[t + 2]];
      if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(s[t + 1], s[t + 2]);
    }
  }
  m.MarkChanged();
}

MeshPtr Box(Vec3 size) {
  auto m = std::make_shared<Mesh>("Box");
  std::vector<uint32_t> tris;
  Vec3 h = size * 0.5f;
  // Each face has four vertices of its own, 24 in all, so normals stay flat and edges sharp. On
  // the x faces the width runs along z, hence `h.z` as the half width.
  AddFace(*m, tris, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
  AddFace(*m, tris, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  AddFace(*m, tris, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(*m, tris, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
  AddFace(*m, tris, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
  AddFace(*m, tris, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  return Finish(m, std::move(tris));
}

MeshPtr Sphere(float radius, int segments, int rings) {
  return RoundShape("Sphere", radius, 0, std::max(3, segments), std::max(2, rings));
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  // `height` includes both caps. Radius 0.5 and height 2 give a lift of 0.5: a wall from -0.5 to
  // 0.5 and poles at -1 and 1. A height below twice the radius gives a plain sphere.
  return RoundShape("Capsule", radius, std::max(0.0f, height * 0.5f - radius), std::max(3, segments), std::max(2, rings));
}

MeshPtr Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("Cylinder");
  segments = std::max(3, segments);
  std::vector<uint32_t> tris;
  float h = height * 0.5f;
  for (int r = 0; r <= 1; ++r) {
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments), phi = u * 2 * math::kPi;
      Vec3 n(std::cos(phi), 0, std::sin(phi));
      AddVertex(*m, Vec3(n.x * radius, r ? h : -h, n.z * radius), n, {u, static_cast<float>(r)});
    }
  }
  GridTriangles(tris, 0, segments, 1);
  // The caps cannot reuse the wall's vertices, whose normals point sideways. Both fans list their
  // corners in the same order, which suits the bottom; FixWinding turns the top one.
  for (float side : {-1.0f, 1.0f}) {
    Vec3 n(0, side, 0);
    uint32_t centre = AddVertex(*m, Vec3(0, side * h, 0), n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m->positions.size());
    for (int s = 0; s <= segments; ++s) {
      float phi = static_cast<float>(s) / static_cast<float>(segments) * 2 * math::kPi;
      Vec2 c(std::cos(phi), std::sin(phi));
      AddVertex(*m, Vec3(c.x * radius, side * h, c.y * radius), n, c * 0.5f + 0.5f);
    }
    for (int s = 0; s < segments; ++s) tris.insert(tris.end(), {centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1});
  }
  return Finish(m, std::move(tris));
}

// Lies in the xz plane facing +y, with `size.y` measured along z. `cells` counts squares per side,
// so 10 gives 121 vertices and 200 triangles, and the UVs span the whole plane once.
MeshPtr Plane(Vec2 size, int cells) {
  auto m = std::make_shared<Mesh>("Plane");
  cells = std::max(1, cells);
  std::vector<uint32_t> tris;
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      Vec2 uv(static_cast<float>(c) / static_cast<float>(cells), static_cast<float>(r) / static_cast<float>(cells));
      AddVertex(*m, Vec3((uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y), {0, 1, 0}, uv);
    }
  }
  GridTriangles(tris, 0, cells, cells);
  return Finish(m, std::move(tris));
}

MeshPtr Quad(Vec2 size) {
  auto m = std::make_shared<Mesh>("Quad");
  std::vector<uint32_t> tris;
  // Faces -z, so a viewer looking along +z sees its front.
  AddFace(*m, tris, Vec3(0), {0, 0, -1}, {0, 1, 0}, size.x * 0.5f, size.y * 0.5f);
  return Finish(m, std::move(tris));
}

MeshPtr Create(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  // Reached only by a value outside the listed types, which gets a box rather than a null mesh.
  return Box();
}

}  // namespace engine::primitives
