// The engine's physics, render and audio components in scene files: the viewer scene runs, a
// scene holding every engine kind saves and loads back to the same JSON, resources are named
// by path, and missing ones load as none with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioKinds.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SharedAssets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsKinds.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderKinds.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "tests/engine/audio/WavFiles.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The round-trip test walks this list and expects each name to be registered and to occur in the
// AllKinds.json fixture, so a name added here needs a component there as well.
const char* const kEngineKinds[] = {
    "Rigidbody",  "BoxCollider",         "SphereCollider", "CapsuleCollider", "MeshCollider", "FixedJoint",
    "HingeJoint", "ConfigurableJoint",   "MeshFilter",     "MeshRenderer",    "SkinnedMeshRenderer",
    "LineRenderer", "ParticleSystem",    "TextLabel",      "Camera",          "CameraRig",
    "AudioSource", "AudioListener"};

// A copy of the game's assets in a scratch folder, so tests can add files of their own; the
// engine modules running over it, headless and silent.
class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side, and the tests within
    // one process, out of each other's folders.
    root_ = fs::temp_directory_path() / ("kinds-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run would make the copy fail, because fs::copy without an
    // overwrite option reports an error on files that already exist.
    fs::remove_all(root_);
    fs::copy(GAME_ASSETS_DIR, root_, fs::copy_options::recursive);
    RuntimeOptions o;
    o.assetsPath = root_.string();
    o.modules.push_back(PhysicsModule());
    o.modules.push_back(RenderModule());
    AudioOptions audio;
    // With no output device the audio components still run, but the tests need no sound hardware.
    audio.device = AudioOptions::Device::None;
    o.modules.push_back(AudioModule(audio));
    o.modules.push_back(SceneLoader::Module());
    runner_ = std::make_unique<HeadlessRunner>(o);
  }
  void TearDown() override {
    // The runtime goes first, so that its modules shut down while the asset folder still exists.
    runner_.reset();
    fs::remove_all(root_);
  }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement and a
  // load on the next line sees the full text. Binary mode keeps the bytes as given on every
  // platform.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  void Write(const std::string& rel, const Json& doc) { Write(rel, doc.dump(2)); }

  // A small mesh file of two sub-meshes (one triangle each) and one blend shape.
  void WriteTriMesh() {
    // Four corners of a flat square at y = 0. The two triangles share the diagonal from corner 0
    // to corner 2 and sit in separate sub-meshes, so a face index of 1 can only come from counting
    // across sub-meshes.
    Mesh m("Tri");
    m.positions = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    m.normals.assign(4, Vec3(0, 1, 0));
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3}, 1);
    m.blendShapes.push_back({"Bulge", std::vector<Vec3>(4, Vec3(0, 0.5f, 0)), {}});
    m.RecalculateBounds();
    fs::create_directories(root_ / "meshes");
    // The fatal assertion needs a function that returns void, which is why this helper reports a
    // failed save through the test and not through a result.
    ASSERT_TRUE(meshfile::Save(m, (root_ / "meshes/Tri.gltf").string()));
  }

  // Puts the mesh, texture, material and sound that the AllKinds fixture names into the scratch
  // assets. It has to run before the scene loads, or those fields would load as none and log
  // lines. The material refers to the texture by path without an extension.
  void WriteAllKindsResources() {
    WriteTriMesh();
    Texture checker(2, 2, "Checker");
    checker.Fill(Vec4(1));
    checker.SetPixel(0, 0, Vec4(0, 0, 0, 1));
    fs::create_directories(root_ / "textures");
    ASSERT_TRUE(checker.SavePng((root_ / "textures/Checker.png").string()));
    Write("materials/Checker.json",
          Json::parse(R"({"kind": "Material", "shader": "Lit", "properties": {"_MainTex": "textures/Checker"}})"));
    // 2205 samples at 22050 a second make 0.1 s, the clip length the round-trip test expects.
    audiotest::WriteFile(root_ / "sounds/Blip.wav", audiotest::WavBytes(1, 22050, 16, 2205));
  }

  // Counts every line above plain information, warnings and errors alike, so a result of 0 means
  // the load had nothing to complain about.
  static int WarningLines(const LogCapture& log) {
    int n = 0;
    for (const auto& [level, line] : log.lines())
      if (level != LogLevel::Info) ++n;
    return n;
  }

  fs::path root_;
  std::unique_ptr<HeadlessRunner> runner_;
};

// Gives null both when no object has that name and when the object lacks the component, so a null
// result does not tell which of the two is missing.
template <class T>
T* On(const char* objectName) {
  Object* o = Object::Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

// The components of a written scene by file id.
std::map<int64_t, const Json*> ComponentsById(const Json& scene) {
  // The map holds pointers into `scene`, so the document must outlive the map and stay unchanged
  // while the map is in use. If an id occurs twice, the later component replaces the earlier one.
  std::map<int64_t, const Json*> out;
  // A std::function rather than a plain lambda, because the walk calls itself for nested children.
  // Objects without a "components" or "children" key are simply passed over.
  std::function<void(const Json&)> walk = [&](const Json& o) {
    if (auto it = o.find("components"); it != o.end())
      for (const Json& c : *it) out[c["id"].get<int64_t>()] = &c;
    if (auto it = o.find("children"); it != o.end())
      for (const Json& child : *it) walk(child);
  };
  for (const Json& o : scene["objects"]) walk(o);
  return out;
}

}  // namespace

TEST_F(KindsTest, ViewerSceneLoadsItsResourcesAndTheFallingBoxLandsOnTheFloor) {
  LogCapture log;
  Scene* scene = SceneLoader::LoadScenePathNow("scenes/Viewer");
  ASSERT_NE(scene, nullptr);
  // Checked before any other expectation, so that a resource that failed to load shows up with its
  // log line rather than as a null pointer further down.
  EXPECT_EQ(WarningLines(log), 0) << log.Joined();

  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->object().name(), "Main Camera");
  auto* floorMesh = On<MeshFilter>("Floor");
  ASSERT_NE(floorMesh, nullptr);
  ASSERT_NE(floorMesh->sharedMesh, nullptr);
  EXPECT_GT(floorMesh->sharedMesh->vertexCount(), 0u);
  auto* red = On<MeshRenderer>("Red Box");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(red->sharedMaterial(), nullptr);
  EXPECT_EQ(red->sharedMaterial()->shader()->name(), "Lit");
  // The colour is written as hex bytes in the material: 0xE0 is 224, and 224 / 255 is about 0.878.
  EXPECT_NEAR(red->sharedMaterial()->GetColor("_Color").r, 0xE0 / 255.0f, 1e-4f);
  auto* floorCollider = On<BoxCollider>("Floor");
  ASSERT_NE(floorCollider, nullptr);
  ASSERT_NE(floorCollider->material, nullptr);
  EXPECT_FLOAT_EQ(floorCollider->material->dynamicFriction, 0.5f);
  // Compares pointers, not values: two fields naming the same path must get the same loaded
  // object.
  EXPECT_EQ(floorCollider->material, On<BoxCollider>("Falling Box")->material) << "one material per path, shared";
  EXPECT_EQ(On<MeshFilter>("Red Box")->sharedMesh, On<MeshFilter>("Falling Box")->sharedMesh);

  Ref<Rigidbody> body = On<Rigidbody>("Falling Box");
  ASSERT_TRUE(body);
  EXPECT_FLOAT_EQ(body->mass, 2.0f);
  EXPECT_EQ(body->interpolation, Interpolation::Interpolate);
  const float startY = body->position().y;
  runner_->Step(20);
  EXPECT_LT(body->position().y, startY - 0.5f) << "the body falls";
  // Long enough for the box to land and lose its remaining motion, which the speed limit below
  // relies on.
  runner_->StepSeconds(4.0f);
  // A box of edge 0.8 resting on a face of the floor (its top at y = 0).
  EXPECT_NEAR(body->position().y, 0.4f, 0.03f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  // The capture has been open since before the load, so this also covers whatever the simulation
  // steps logged.
  EXPECT_EQ(WarningLines(log), 0) << log.Joined();
}

// Goes fixture, components, JSON, components, JSON. The first save is compared with the fixture
// field by field, since it may also hold fields the fixture leaves out; the second save must then
// equal the first in all its objects.
TEST_F(KindsTest, SceneWithEveryEngineKindSavesAndLoadsBackToTheSameJson) {
  WriteAllKindsResources();
  Json fixture;
  std::string error;
  ASSERT_TRUE(Resources::ReadJsonFile(std::string(KINDS_FIXTURES) + "/AllKinds.json", fixture, error)) << error;
  // The fixture is copied into the scratch assets, so that the loader finds it by scene path next
  // to the resources it names.
  Write("scenes/AllKinds.json", fixture);

  LogCapture log;
  Scene* first = SceneLoader::LoadScenePathNow("scenes/AllKinds");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(WarningLines(log), 0) << log.Joined();
  Json saved = SceneFile::WriteScene(*first);

  // Every engine kind is in the file, and every value the fixture sets comes back as written.
  std::set<std::string> kinds;
  auto written = ComponentsById(saved);
  for (const auto& [id, fixtureComponent] : ComponentsById(fixture)) {
    // Has to be fatal: the lookup below uses operator[], which would insert a null pointer for an
    // unknown id and then dereference it.
    ASSERT_TRUE(written.count(id)) << "component " << id << " was not saved";
    const Json& out = *written[id];
    kinds.insert(out["kind"].get<std::string>());
    // A component without "fields" counts as one with none. The value is kept in a named copy
    // because items() refers to the object it was called on, which must live through the loop.
    const Json fields = fixtureComponent->value("fields", Json::object());
    for (const auto& [field, value] : fields.items())
      EXPECT_EQ(out["fields"][field], value) << out["kind"] << " field '" << field << "'";
  }
  for (const char* kind : kEngineKinds) {
    EXPECT_NE(Registry::Find(kind), nullptr) << kind;
    EXPECT_TRUE(kinds.count(kind)) << kind << " is missing from the fixture";
  }

  // Registering again is harmless; the saved file loads to the same JSON.
  RegisterPhysicsKinds();
  RegisterRenderKinds();
  RegisterAudioKinds();
  Write("scenes/AllKindsSaved.json", saved);
  Scene* second = SceneLoader::LoadScenePathNow("scenes/AllKindsSaved");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WarningLines(log), 0) << log.Joined();
  Json again = SceneFile::WriteScene(*second);
  // Only the objects are compared, not the other top-level entries of the document.
  EXPECT_EQ(again["objects"], saved["objects"]);

  // The loaded values reached the components, not just the JSON.
  auto* skinned = On<SkinnedMeshRenderer>("Effects");
  ASSERT_NE(skinned, nullptr);
  ASSERT_NE(skinned->sharedMesh(), nullptr);
  EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(0), 40.0f);
  auto* hinge = On<HingeJoint>("Arm");
  ASSERT_NE(hinge, nullptr);
  // JSON has no number for infinity, so this shows that an unbreakable joint survives being
  // written and read.
  EXPECT_TRUE(std::isinf(hinge->breakForce));
  // The joint's reference must resolve to the live body in the newly loaded scene.
  EXPECT_EQ(hinge->connectedBody.get(), On<Rigidbody>("Body"));
  auto* source = On<AudioSource>("Body");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_NEAR(source->clip->length(), 0.1f, 1e-3f);
  auto* checker = On<MeshRenderer>("Body");
  // Fatal, because the lines below index into the list. The two materials match the two sub-meshes
  // of the Tri mesh.
  ASSERT_EQ(checker->sharedMaterials().size(), 2u);
  ASSERT_NE(checker->sharedMaterials()[0]->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(checker->sharedMaterials()[0]->GetTexture("_MainTex")->width(), 2);
  EXPECT_EQ(On<TextLabel>("Effects")->text(), "Ready?");
  ASSERT_NE(checker->overrides().Find("_Color"), nullptr);
  EXPECT_EQ(checker->overrides().Find("_Color")->vector, Vec4(1, 0.5f, 0, 1));
  ASSERT_NE(checker->overrides().Find("_MainTex"), nullptr);
  // The override and the material name the same texture path, so both must hold the same shared
  // texture.
  EXPECT_EQ(checker->overrides().Find("_MainTex")->texture, checker->sharedMaterials()[0]->GetTexture("_MainTex"));
}

// Code that turns a ray hit into a triangle of the drawn mesh depends on this: if the collider
// reordered or dropped triangles, the face index would point at the wrong one. The test shoots
// rays straight down at known points and checks that the named triangle contains them.
TEST_F(KindsTest, MeshColliderFaceIndicesAreTheRenderMeshTriangleIndices) {
  WriteTriMesh();
  Write("scenes/Ground.json", Json::parse(R"({"kind": "Scene", "objects": [
    {"id": 1, "name": "Plane", "components": [{"kind": "MeshCollider", "id": 2, "fields": {"mesh": "builtin:plane"}}]},
    {"id": 3, "name": "Tri", "position": [20, 0, 0],
     "components": [{"kind": "MeshCollider", "id": 4, "fields": {"mesh": "meshes/Tri"}}]}]})"));
  ASSERT_NE(SceneLoader::LoadScenePathNow("scenes/Ground"), nullptr);

  // `offset` is where the scene places the object; `at` is the target in the mesh's own ground
  // plane, with x as x and y as z.
  struct Case {
    const char* mesh;
    Vec3 offset;
    Vec2 at;
  };
  // For Tri, the point (-0.5, 0.2) lies in the first triangle and (0.6, -0.4) in the second, so
  // both sub-meshes are hit.
  const Case cases[] = {{"builtin:plane", Vec3(0), {-4.3f, 2.2f}},
                        {"builtin:plane", Vec3(0), {3.9f, -0.6f}},
                        {"meshes/Tri", Vec3(20, 0, 0), {-0.5f, 0.2f}},
                        {"meshes/Tri", Vec3(20, 0, 0), {0.6f, -0.4f}}};
  for (const Case& c : cases) {
    MeshPtr mesh = SharedAssets<Mesh>::Load(c.mesh);
    ASSERT_NE(mesh, nullptr) << c.mesh;
    // Starts 5 above the surface. The offset is added only here, because the triangle test further
    // down works in the mesh's own coordinates.
    Vec3 origin = c.offset + Vec3(c.at.x, 5, c.at.y);
    auto hit = Physics::Raycast(origin, Vec3(0, -1, 0));
    ASSERT_TRUE(hit.has_value()) << c.mesh;
    ASSERT_GE(hit->faceIndex, 0) << c.mesh;
    // All sub-meshes joined into one index list, three entries to a triangle, which is the
    // numbering `faceIndex` is held to.
    std::vector<uint32_t> tris = mesh->AllTriangles();
    // Checks the last of the triangle's three entries, so the reads below stay inside the list.
    ASSERT_LT(static_cast<size_t>(hit->faceIndex) * 3 + 2, tris.size());
    // The hit point lies inside triangle `faceIndex` of the render mesh (seen from above).
    Vec2 p(c.at.x, c.at.y);
    Vec2 v[3];
    for (int k = 0; k < 3; ++k) {
      Vec3 q = mesh->positions[tris[hit->faceIndex * 3 + k]];
      v[k] = Vec2(q.x, q.z);
    }
    // The sign says on which side of the line from a to b the point q lies; 0 means it is on the
    // line.
    auto side = [](Vec2 a, Vec2 b, Vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    // For Tri at (-0.5, 0.2) and the triangle (-1, -1), (-1, 1), (1, 1) the results are -1, -1.6
    // and -1.4. All have one sign, so the point is inside.
    float s0 = side(v[0], v[1], p), s1 = side(v[1], v[2], p), s2 = side(v[2], v[0], p);
    // Either sign is accepted, so the winding of the triangle does not matter, and a point on an
    // edge counts as inside.
    EXPECT_TRUE((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
        << c.mesh << " face " << hit->faceIndex;
  }
}

TEST_F(KindsTest, MissingResourcesLoadAsNoneWithOneLineNamingTheFileAndFieldAndTheObjectStillLoads) {
  // Cut off in the middle, so the file exists but does not parse. The explicit std::string picks
  // the text overload of Write; a bare literal would convert to Json just as well and be
  // ambiguous.
  Write("materials/Garbled.json", std::string("{ \"kind\": \"Material\", "));
  Write("scenes/Broken.json", Json::parse(R"({"kind": "Scene", "objects": [
    {"id": 1, "name": "Broken", "components": [
      {"kind": "MeshFilter", "id": 2, "fields": {"sharedMesh": "meshes/NoSuchMesh"}},
      {"kind": "MeshRenderer", "id": 3, "fields": {"materials": ["materials/NoSuchMaterial", "materials/Red"]}},
      {"kind": "BoxCollider", "id": 4, "fields": {"material": "physics/NoSuchPhysics", "size": [2, 2, 2]}},
      {"kind": "MeshCollider", "id": 5, "fields": {"mesh": "meshes/NoSuchCollider"}},
      {"kind": "AudioSource", "id": 6, "fields": {"clip": "sounds/NoSuchClip", "volume": 0.25}},
      {"kind": "SkinnedMeshRenderer", "id": 7, "fields": {"sharedMesh": "builtin:teapot", "materials": ["materials/Garbled"]}},
      {"kind": "LineRenderer", "id": 8, "fields": {"materials": ["../outside"]}}]}]})"));

  LogCapture log;
  ASSERT_NE(SceneLoader::LoadScenePathNow("scenes/Broken"), nullptr);
  Object* o = Object::Find("Broken");
  ASSERT_NE(o, nullptr);

  struct Case {
    const char* path;
    const char* field;
  };
  // One row for each bad reference in the scene above. Paths are searched as substrings of the log
  // lines, so no path here may be part of another, or its count would be too high.
  const Case cases[] = {{"meshes/NoSuchMesh", "field 'sharedMesh'"},
                        {"materials/NoSuchMaterial", "field 'materials[0]'"},
                        {"physics/NoSuchPhysics", "field 'material'"},
                        {"meshes/NoSuchCollider", "field 'mesh'"},
                        {"sounds/NoSuchClip", "field 'clip'"},
                        {"builtin:teapot", "field 'sharedMesh'"},
                        {"materials/Garbled", "field 'materials[0]'"},
                        {"../outside", "field 'materials[0]'"}};
  for (const Case& c : cases) {
    int lines = 0;
    for (const auto& [level, line] : log.lines()) {
      if (line.find(c.path) == std::string::npos) continue;
      ++lines;
      EXPECT_NE(line.find("Broken.json"), std::string::npos) << line;
      EXPECT_NE(line.find(c.field), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1) << c.path << "\n" << log.Joined();
  }
  // The loop proves one line for each bad path; this total proves there is no line besides those,
  // for example about the good entry "materials/Red".
  EXPECT_EQ(WarningLines(log), static_cast<int>(std::size(cases))) << log.Joined();

  EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh, nullptr);
  auto* renderer = o->GetComponent<MeshRenderer>();
  // A missing material keeps its place as a null entry, so the entries after it do not move to
  // another index.
  ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
  EXPECT_EQ(renderer->sharedMaterials()[0], nullptr);
  EXPECT_NE(renderer->sharedMaterials()[1], nullptr) << "the good entry of the list still loads";
  EXPECT_EQ(o->GetComponent<BoxCollider>()->material, nullptr);
  EXPECT_EQ(o->GetComponent<BoxCollider>()->size, Vec3(2)) << "the component's other fields load";
  EXPECT_EQ(o->GetComponent<MeshCollider>()->mesh, nullptr);
  EXPECT_EQ(o->GetComponent<AudioSource>()->clip, nullptr);
  EXPECT_FLOAT_EQ(o->GetComponent<AudioSource>()->volume, 0.25f);
  EXPECT_EQ(o->GetComponent<SkinnedMeshRenderer>()->sharedMesh(), nullptr);
  runner_->Step(3);  // a scene with no resources still runs
}

TEST_F(KindsTest, MaterialFileFaultsAreReportedPerPropertyAndTheRestLoads) {
  // Holds three faults: a boolean as a property value, a texture that does not exist, and a
  // top-level field nobody knows. The undeclared "_Extra" is not a fault, which the total of three
  // lines below confirms.
  Write("materials/Odd.json", Json::parse(R"({"kind": "Material", "shader": "Lit", "renderQueue": 2100,
    "properties": {"_Color": "#FF0000", "_Highlight": true, "_MainTex": "textures/NoSuchTexture", "_Extra": 0.5},
    "colour": "#00FF00"})"));
  LogCapture log;
  std::string why;
  MaterialPtr m = SharedAssets<Material>::Load("materials/Odd", &why);
  ASSERT_NE(m, nullptr) << why;
  // A colour of six hex digits leaves alpha at 1.
  EXPECT_EQ(m->GetColor("_Color"), Vec4(1, 0, 0, 1));
  EXPECT_EQ(m->renderQueue(), 2100);
  EXPECT_FLOAT_EQ(m->GetFloat("_Extra"), 0.5f) << "an undeclared property is kept";
  EXPECT_EQ(log.Count("'properties._Highlight'"), 1) << log.Joined();
  EXPECT_EQ(log.Count("'properties._MainTex'"), 1) << log.Joined();
  EXPECT_EQ(log.Count("field 'colour': no such field"), 1) << log.Joined();
  EXPECT_EQ(WarningLines(log), 3) << log.Joined();
  EXPECT_EQ(SharedAssets<Material>::Load("materials/Odd"), m) << "cached by path";
  EXPECT_EQ(SharedAssets<Material>::PathOf(m.get()), "materials/Odd");
}

TEST_F(KindsTest, SceneBindingsReachEngineOperationsByName) {
  // With "playOnAwake" off, nothing is emitted until "Play" is invoked, so the change seen below
  // comes from the call by name.
  Write("scenes/Ops.json", Json::parse(R"({"kind": "Scene", "objects": [
    {"id": 1, "name": "Fx", "components": [
      {"kind": "ParticleSystem", "id": 2, "fields": {"playOnAwake": false, "rateOverTime": 50}},
      {"kind": "TextLabel", "id": 3}]}]})"));
  ASSERT_NE(SceneLoader::LoadScenePathNow("scenes/Ops"), nullptr);
  auto* ps = On<ParticleSystem>("Fx");
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(Registry::Invoke(*ps, "Play"));
  EXPECT_TRUE(ps->isEmitting());
  runner_->Step(5);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(Registry::Invoke(*ps, "Stop"));
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "live particles finish";
  // Emitting by hand works on a stopped system, and it makes sure there are live particles for
  // "StopAndClear" to remove.
  EXPECT_TRUE(Registry::Invoke(*ps, "Emit", Argument(3)));
  EXPECT_TRUE(Registry::Invoke(*ps, "StopAndClear"));
  EXPECT_EQ(ps->particleCount(), 0);
  auto* label = On<TextLabel>("Fx");
  EXPECT_TRUE(Registry::Invoke(*label, "SetText", Argument("Go!")));
  EXPECT_EQ(label->text(), "Go!");

  auto* source = Object::Find("Fx")->AddComponent<AudioSource>();
  // Built in memory, so this part needs no sound file: 1000 samples at 1000 a second, one second
  // of sound.
  source->clip = AudioClip::FromSamples("beep", 1, 1000, std::vector<int16_t>(1000, 100));
  EXPECT_TRUE(Registry::Invoke(*source, "Play"));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Registry::Invoke(*source, "Stop"));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(KindsTest, SpriteFieldsNameATextureAndAPixelRectangle) {
  WriteAllKindsResources();
  Sprite sprite;
  ReadContext ctx("sprite.json", ReadMode::Replace);
  Codec<Sprite>::Read(sprite, Json::parse(R"({"texture": "textures/Checker", "rect": [0, 0, 1, 2]})"), ctx, nullptr);
  // Checked before `ctx` is used again for the failing read below.
  EXPECT_EQ(ctx.errors(), 0);
  ASSERT_NE(sprite.texture, nullptr);
  EXPECT_EQ(sprite.texture->width(), 2);
  EXPECT_EQ(sprite.rect, Vec4(0, 0, 1, 2));
  WriteContext out;
  EXPECT_EQ(Codec<Sprite>::Write(sprite, out, nullptr),
            Json::parse(R"({"texture": "textures/Checker", "rect": [0.0, 0.0, 1.0, 2.0]})"));

  Sprite missing;
  LogCapture log;
  Codec<Sprite>::Read(missing, Json::parse(R"({"texture": "textures/Nope"})"), ctx, nullptr);
  EXPECT_EQ(missing.texture, nullptr);
  EXPECT_EQ(log.Count("field 'texture': no texture 'textures/Nope'"), 1) << log.Joined();
}
