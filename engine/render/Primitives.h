#pragma once
// Procedural meshes with normals, tangents and one UV channel, centred on the origin, sized as
// designers expect them: a unit box, a sphere of radius 0.5, a cylinder and a capsule of height 2
// and radius 0.5 along y, a 10 × 10 plane facing +y and a unit quad facing -z (towards a camera
// looking along +z).
#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad };

namespace primitives {

MeshPtr Create(PrimitiveType type);
MeshPtr Box(Vec3 size = Vec3(1));
MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshPtr Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
MeshPtr Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 16);
MeshPtr Plane(Vec2 size = Vec2(10), int cells = 10);
MeshPtr Quad(Vec2 size = Vec2(1));
/// Swaps two corners of every triangle whose face points against its vertex normals, so that
/// front faces are clockwise (the renderer's convention).
void FixWinding(Mesh& mesh);

}  // namespace primitives
}  // namespace engine
