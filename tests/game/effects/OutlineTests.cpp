// The outline manager and outlined objects on the null back end: what each camera's outline list
// holds and in which order, frame by frame, the switch, the pulse, and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "OutlineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Asset.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/MeshFilter.h"

using namespace engine;
using effectstest::OutlineScene;

namespace {

// Checks what the outline manager leaves in each camera's before-opaque stage after frames have
// run, and which widths and colours outlined objects write into their renderers' overrides. Tests
// on the fixture place objects, clear the static Disable switch through Show, step the runner and
// compare the draws of a pass with Renderers({...}), so both membership and order count. Creating
// a manager sets Disable, so a test that leaves out Show gets empty lists. Two tests report
// objects and raise the pre-render event by hand to control what is reported. The tests outside
// the fixture remove the manager, watch the log or load a scene from disk.
std::vector<Renderer*> Renderers(std::initializer_list<OutlineObj*> objects) {
  std::vector<Renderer*> out;
  for (OutlineObj* o : objects) out.push_back(o->Render.get());
  return out;
}

// Reads the renderer's override, not its material. The result of Find is dereferenced unchecked,
// so the object must have been switched on with a renderer first.
float Width(const OutlineObj* o) { return o->Render->overrides().Find("_OutWidth")->number; }
Vec4 ColourOut(const OutlineObj* o) { return o->Render->overrides().Find("_ColorOut")->vector; }

// gtest builds a new fixture for each test, so the scene, its camera and its manager are new each
// time, while Disable is a static shared by the whole process.
struct Outlines : ::testing::Test {
  OutlineScene s;
  // Only clears the switch. The manager takes the value at its next update, so a Step has to
  // follow before a list can be expected.
  void Show() { OutlineSystem::Disable = false; }
};

TEST_F(Outlines, ListHoldsExactlyTheOutlinedObjectsTheCameraDrawsFarToNearInTwoPasses) {
  OutlineObj* near = s.AddOutlined("Near", Vec3(0.5f, 0, -4));
  OutlineObj* far = s.AddOutlined("Far", Vec3(-1, 0, 12));
  OutlineObj* mid = s.AddOutlined("Mid", Vec3(1, 1, 3));
  s.scene().AddBox("Plain", Vec3(0, -1, 0), Material::Create("Lit"));  // drawn, not outlined
  s.AddOutlined("Behind", Vec3(0, 0, -20));                             // culled
  OutlineObj* skipped = s.AddOutlined("Other layer", Vec3(0, 2, 0));
  // Layer 9 is bit 9 of the mask, and the complement below leaves every other layer visible to the
  // camera.
  skipped->object().SetLayer(9);
  s.camera->cullingMask = ~(1u << 9);
  Show();
  s.runner().Step();

  const auto order = Renderers({far, mid, near});
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), order);
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::clearPass()), order);
  const DrawList* list = Graphics::LastDrawList(*s.camera);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->beforeOpaque.size(), 6u);  // every outline pass comes before any clear pass
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list->beforeOpaque[i].material, OutlineSystem::writePass().get());
  // The four are Near, Far, Mid and Plain. Behind is culled and "Other layer" is masked out, so
  // neither shows up here or in the outline passes.
  EXPECT_EQ(list->opaque.size(), 4u);  // the outlined objects still draw themselves
  CommandListPtr buffer = OutlineSystem::BufferOf(*s.camera);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->name, "Outline Buffer");
  // One attached command list carries all six draws, three for each pass.
  EXPECT_EQ(s.camera->commandLists(CameraStage::BeforeOpaque).size(), 1u);
  EXPECT_EQ(OutlineSystem::writePass()->shader()->name(), "Custom/ObjOutline");
  EXPECT_EQ(OutlineSystem::clearPass()->shader()->name(), "Custom/ClearPass");
  EXPECT_FALSE(OutlineSystem::writePass()->shader()->isError());
  EXPECT_FALSE(OutlineSystem::clearPass()->shader()->isError());
}

TEST_F(Outlines, ListIsRebuiltEveryFrameFromWhatTheCameraSeesThen) {
  OutlineObj* a = s.AddOutlined("A", Vec3(0, 0, 0));
  OutlineObj* b = s.AddOutlined("B", Vec3(2, 0, 6));
  OutlineObj* c = s.AddOutlined("C", Vec3(-2, 0, 3));
  Show();
  s.runner().Step();
  // The depths are z = 6 for b, 3 for c and 0 for a, which gives far to near as b, c, a.
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({b, c, a}));

  a->transform().SetPosition(Vec3(0, 0, 20));  // now the farthest
  s.runner().Step();
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({a, b, c}));

  b->transform().SetPosition(Vec3(0, 0, -30));  // behind the camera
  c->Render->SetVisible(false);                 // hidden: not drawn, not outlined
  s.runner().Step();
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({a}));
  EXPECT_EQ(s.camera->commandLists(CameraStage::BeforeOpaque).size(), 1u);  // one list, never piled up

  a->SetEnabled(false);  // an outline switched off no longer reports
  s.runner().Step();
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
  // With no reports left the list is taken off the camera, not kept attached without commands.
  EXPECT_TRUE(s.camera->commandLists(CameraStage::BeforeOpaque).empty());
}

TEST_F(Outlines, EqualDistancesComeInReverseOfFirstReportAndAReportIsHeldOnce) {
  OutlineObj* first = s.AddOutlined("First", Vec3(-3, 0, 0));
  OutlineObj* second = s.AddOutlined("Second", Vec3(3, 0, 0));
  OutlineObj* farther = s.AddOutlined("Farther", Vec3(0, 0, 8));
  Show();
  s.runner().Step();  // the manager's update takes the switch
  s.system->OnFrame();  // a new frame's registrations
  OutlineSystem::Add(first, *s.camera);
  OutlineSystem::Add(second, *s.camera);
  OutlineSystem::Add(farther, *s.camera);
  OutlineSystem::Add(first, *s.camera);  // again: still held once, in its first place
  // Raising the event directly builds the list without drawing a frame, so the commands are read
  // from the buffer and not from the last draw list.
  Camera::onPreRender().Raise(*s.camera);
  CommandListPtr buffer = OutlineSystem::BufferOf(*s.camera);
  ASSERT_TRUE(buffer);
  std::vector<Renderer*> drawn;
  for (const auto& c : buffer->commands()) drawn.push_back(c.renderer.get());
  // First and Second tie, at x = -3 and 3 with the same z. The reports came as first, second,
  // farther, first; sorting puts farther in front and turns the tie round to second, first. The
  // write pass and the clear pass each repeat those three. Had the second report of first been
  // kept, there would be eight commands instead of six.
  EXPECT_EQ(drawn, Renderers({farther, second, first, farther, second, first}));

  OutlineSystem::Remove(second, *s.camera);  // rebuilds at once
  drawn.clear();
  // The buffer is asked for again, so the check holds whether the rebuild refills the old one or
  // replaces it. No event is raised in between: Remove alone has to bring the list up to date.
  for (const auto& c : OutlineSystem::BufferOf(*s.camera)->commands()) drawn.push_back(c.renderer.get());
  EXPECT_EQ(drawn, Renderers({farther, first, farther, first}));
}

TEST_F(Outlines, TwoCamerasThatSeeTheSameObjectsEachGetTheirOwnList) {
  Camera* side = s.scene().AddCamera(Vec3(20, 0, 4), "Side");
  side->transform().SetEulerAngles(Vec3(0, -90, 0));  // looks along -x
  OutlineObj* left = s.AddOutlined("Left", Vec3(-4, 0, 0));
  OutlineObj* right = s.AddOutlined("Right", Vec3(4, 0, 4));
  Show();
  s.runner().Step();
  // Seen from the front the right one is farther; from the side, the left one.
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({right, left}));
  // The side camera stands at x = 20 and looks along -x, so Left at x = -4 is 24 away and Right at
  // x = 4 is 16 away. The front camera orders by z, where Right has 4 and Left 0.
  EXPECT_EQ(OutlineScene::Drawn(*side, OutlineSystem::writePass()), Renderers({left, right}));
  ASSERT_TRUE(OutlineSystem::BufferOf(*side));
  ASSERT_TRUE(OutlineSystem::BufferOf(*s.camera));
  EXPECT_NE(OutlineSystem::BufferOf(*side), OutlineSystem::BufferOf(*s.camera));

  // A destroyed camera's list is dropped without disturbing the other.
  Object::DestroyImmediate(&side->object());
  s.runner().Step();
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).size(), 2u);
}

TEST_F(Outlines, EverySubMeshIsDrawnInBothPasses) {
  MeshPtr mesh = primitives::Box();
  // The box's twelve triangles as three sub-meshes.
  std::vector<uint32_t> all = mesh->subMeshes[0];
  // Twelve triangles are 36 indices, so each slice of 12 holds four triangles. The slices are cut
  // from a copy, which keeps the iterators valid while subMeshes is replaced.
  mesh->subMeshes = {{all.begin(), all.begin() + 12}, {all.begin() + 12, all.begin() + 24}, {all.begin() + 24, all.end()}};
  auto mat = Material::Create("Lit");
  MeshRenderer* r = s.scene().AddMesh("Three", mesh, Vec3(0), mat);
  r->SetSharedMaterials({mat, mat, mat});
  // Added last because SubMeshCount is checked before any frame runs: the split mesh and its three
  // materials must already be in place.
  auto* o = r->object().AddComponent<OutlineObj>();
  EXPECT_EQ(o->SubMeshCount, 3);
  Show();
  s.runner().Step();
  const DrawList* list = Graphics::LastDrawList(*s.camera);
  ASSERT_EQ(list->beforeOpaque.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // The sub-mesh index runs 0, 1, 2 and then 0, 1, 2 again: the whole object is written before
    // any part of it is cleared.
    EXPECT_EQ(list->beforeOpaque[static_cast<size_t>(i)].subMesh, i % 3);
    EXPECT_EQ(list->beforeOpaque[static_cast<size_t>(i)].material,
              (i < 3 ? OutlineSystem::writePass() : OutlineSystem::clearPass()).get());
  }
}

TEST_F(Outlines, ObjectWhoseRendererWentAfterItReportedIsSkippedInBothPasses) {
  OutlineObj* kept = s.AddOutlined("Kept", Vec3(0, 0, 0));
  OutlineObj* gone = s.AddOutlined("Gone", Vec3(0, 0, 5));
  Show();
  s.runner().Step();
  s.system->OnFrame();
  OutlineSystem::Add(gone, *s.camera);
  OutlineSystem::Add(kept, *s.camera);
  // Only the renderer goes; the OutlineObj and its report stay. The build must pass over it in
  // both passes, which leaves two commands, both for Kept, where two live objects would give four.
  Object::DestroyImmediate(gone->Render.get());
  Camera::onPreRender().Raise(*s.camera);
  const auto& commands = OutlineSystem::BufferOf(*s.camera)->commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].renderer.get(), kept->Render.get());
  EXPECT_EQ(commands[1].renderer.get(), kept->Render.get());
}

// Sets the switch from its per-frame update, after the manager's update of the same frame.
struct LateSwitch : Component {
  bool value = false;
  bool armed = false;
  // Puts this update behind the manager's in the same frame. The one-frame delay that the next
  // test expects depends on it.
  int ExecutionOrder() const override { return 10; }
  void OnFrame() override {
    if (armed) OutlineSystem::Disable = value;
    // Disarms after one use, so later frames leave Disable as the test or a manager set it.
    armed = false;
  }
};

TEST_F(Outlines, NothingIsDrawnWhileDisabledAndAChangeShowsFromTheNextUpdate) {
  OutlineObj* box = s.AddOutlined("Box", Vec3(0));
  EXPECT_TRUE(OutlineSystem::Disable);  // a new manager switches outlines off
  s.runner().Step(3);
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
  // While outlines are disabled the camera does not even get a buffer, so this differs from a
  // buffer that exists but is empty.
  EXPECT_FALSE(OutlineSystem::BufferOf(*s.camera));
  EXPECT_TRUE(s.camera->commandLists(CameraStage::BeforeOpaque).empty());

  auto* late = Object::Create("Late")->AddComponent<LateSwitch>();
  late->value = false;
  late->armed = true;
  s.runner().Step();  // cleared after this frame's manager update: still no outline
  EXPECT_FALSE(OutlineSystem::Disable);
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
  // The manager's update now reads the value stored late in the frame before.
  s.runner().Step();
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({box}));

  late->value = true;
  late->armed = true;
  s.runner().Step();  // set again late: this frame still outlines, the next does not
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({box}));
  s.runner().Step();
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
  EXPECT_TRUE(s.camera->commandLists(CameraStage::BeforeOpaque).empty());

  // Another manager's creation switches them off again.
  Show();
  Object::Create("Second manager")->AddComponent<OutlineSystem>();
  EXPECT_TRUE(OutlineSystem::Disable);
}

TEST_F(Outlines, ManagerSwitchedOffDrawsNoOutlinesAndKeepsNoReports) {
  OutlineObj* box = s.AddOutlined("Box", Vec3(0));
  Show();
  s.runner().Step();
  ASSERT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({box}));
  s.system->SetEnabled(false);
  // Checked before any frame runs: switching the manager off must itself detach the list.
  EXPECT_TRUE(s.camera->commandLists(CameraStage::BeforeOpaque).empty());
  s.runner().Step(3);
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
  // Disable is still false from Show, so the box comes back after one frame without touching the
  // switch again.
  s.system->SetEnabled(true);
  s.runner().Step();
  EXPECT_EQ(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()), Renderers({box}));
}

TEST_F(Outlines, SwitchOnWritesTheObjectsOwnValuesAndPlayPulsesBetweenKnownWidths) {
  OutlineObj* normal = s.AddOutlined("Normal", Vec3(-2, 0, 0));
  OutlineObj* scaled = s.AddOutlined("Scaled", Vec3(2, 0, 0));
  // The fields are set while the component is off, and the checks below run without a frame in
  // between, so the values can only arrive through SetEnabled(true).
  scaled->SetEnabled(false);
  scaled->useScaleShader = true;
  scaled->color = Vec4(0, 1, 0, 1);
  scaled->outlineWidth = 1;
  scaled->SetEnabled(true);
  EXPECT_EQ(ColourOut(normal), Vec4(1, 1, 1, 1));
  EXPECT_EQ(Width(normal), 1.0f);
  EXPECT_EQ(normal->Render->overrides().Find("_UseScale")->integer, 0);
  EXPECT_EQ(scaled->Render->overrides().Find("_UseScale")->integer, 1);
  EXPECT_EQ(ColourOut(scaled), Vec4(0, 1, 0, 1));

  s.system->Amplitude = 0.1f;
  s.system->Speed = 2 * std::numbers::pi_v<float>;  // one pulse per second
  // A quarter of a second at 2π radians per second moves the sine by a quarter turn each frame, so
  // four steps visit its top, middle, bottom and middle.
  s.runner().SetDelta(0.25f);
  struct Case {
    // The expected widths fit 1 + k · (sin + 1) / 2, with k = 1 for the normal object and k =
    // Amplitude = 0.1 for the scaled one. At sin = 0 that gives 1.5 and 1.05.
    float time, normalWidth, scaledWidth;
  };
  // sin(t · 2π) = 1, 0, -1, 0: top, middle, bottom, middle of the pulse.
  for (Case c : {Case{0.25f, 2.0f, 1.1f}, Case{0.5f, 1.5f, 1.05f}, Case{0.75f, 1.0f, 1.0f}, Case{1.0f, 1.5f, 1.05f}}) {
    s.runner().Step();
    // Ties each row to the clock. If the time were off, the widths below would be compared at the
    // wrong point of the pulse, so the test stops here.
    ASSERT_FLOAT_EQ(Time::time(), c.time);
    EXPECT_NEAR(Width(normal), c.normalWidth, 1e-5f) << c.time;
    EXPECT_NEAR(Width(scaled), c.scaledWidth, 1e-5f) << c.time;
    EXPECT_EQ(ColourOut(normal), s.system->Color);  // the manager's colour in play
  }

  // Outside play the objects keep their own colour and width.
  Application::SetPlaying(false);
  auto* edited = s.AddOutlined("Edited", Vec3(0, 2, 0));
  edited->color = Vec4(1, 0, 0, 1);
  edited->outlineWidth = 3;
  edited->SetEnabled(false);
  edited->SetEnabled(true);
  s.runner().Step(2);
  // Play is switched by a static call, so it is turned back on before the test ends. No frame
  // follows, so the checks still read what the two frames outside play left behind.
  Application::SetPlaying(true);
  EXPECT_EQ(Width(edited), 3.0f);
  EXPECT_EQ(ColourOut(edited), Vec4(1, 0, 0, 1));
}

TEST(OutlineFaults, WithoutALiveManagerThePulseIsSkipped) {
  effectstest::OutlineScene s;
  // The manager goes with the camera's object, so neither s.camera nor s.system is used after
  // this.
  Object::DestroyImmediate(&s.camera->object());  // no manager, no camera
  EXPECT_EQ(OutlineSystem::Instance(), nullptr);
  LogCapture log;
  OutlineObj* box = s.AddOutlined("Box", Vec3(0));
  box->outlineWidth = 2;
  box->SetEnabled(false);
  box->SetEnabled(true);
  // With the switch cleared, the missing manager is the only thing left that can hold back the
  // pulse.
  OutlineSystem::Disable = false;
  s.runner().Step(5);
  EXPECT_EQ(Width(box), 2.0f);
  EXPECT_EQ(ColourOut(box), Vec4(1, 1, 1, 1));
  // A camera with nobody to build lists: reports are dropped, nothing piles up or draws.
  Camera* cam = s.scene().AddCamera();
  s.runner().Step(2);
  EXPECT_TRUE(cam->commandLists(CameraStage::BeforeOpaque).empty());
  EXPECT_FALSE(OutlineSystem::BufferOf(*cam));
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
}

TEST(OutlineFaults, OutlineWithoutARendererDoesNothingAndSaysSoOnce) {
  effectstest::OutlineScene s;
  LogCapture log;
  Object* empty = Object::Create("No renderer");
  auto* o = empty->AddComponent<OutlineObj>();
  o->SetEnabled(false);
  // By now the component has been switched on twice, and three frames follow, yet the log must
  // hold a single message.
  o->SetEnabled(true);
  OutlineSystem::Disable = false;
  s.runner().Step(3);
  EXPECT_FALSE(o->Render);
  EXPECT_EQ(log.Count("OutlineObj on 'No renderer': no renderer"), 1) << log.Joined();
  EXPECT_EQ(log.Count("Exception"), 0) << log.Joined();
  EXPECT_TRUE(OutlineScene::Drawn(*s.camera, OutlineSystem::writePass()).empty());
}

TEST(OutlineScenes, EverySceneStartSwitchesOutlinesOffAndTheFieldsRead) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("effects-outline-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // on disk before the scene is loaded.
  std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Game"]})";
  std::ofstream(dir / "scenes" / "Game.json") << R"({"kind": "Scene", "format": 1, "name": "Game", "objects": [
      { "id": 1, "name": "Main Camera", "components": [ { "kind": "Camera", "id": 2 },
          { "kind": "OutlineSystem", "id": 3, "fields": { "Color": [1, 0.5, 0, 1], "Speed": 4, "Amplitude": 0.1 } } ] },
      { "id": 4, "name": "Crate", "position": [0, 0, 5], "components": [
          { "kind": "MeshFilter", "id": 5, "fields": { "sharedMesh": "builtin:box" } },
          { "kind": "MeshRenderer", "id": 6 },
          { "kind": "OutlineObj", "id": 7, "fields": { "useScaleShader": true, "color": [0, 1, 0, 1], "outlineWidth": 1.08 } } ] } ] })";
  OutlineSystem::ResetStatics();
  // The kinds must be registered before the load, or the scene's OutlineSystem and OutlineObj
  // entries could not be created from their names.
  RegisterEffectsKinds();
  {
    // The runner lives in this inner scope so that it is destroyed before the statics are reset
    // and the folder is deleted.
    RuntimeOptions options;
    options.assetsPath = dir.string();
    options.modules.push_back(SceneLoader::Module());
    options.modules.push_back(RenderModule(RenderOptions{}));
    HeadlessRunner runner(options);
    Shader::AddSearchPath(GAME_ASSETS_DIR "/shaders");
    LogCapture log;
    // Reads the build.json written above, which makes index 0 stand for scenes/Game.
    SceneLoader::ReloadBuildList();
    ASSERT_NE(SceneLoader::LoadSceneNow(0), nullptr);
    OutlineSystem* manager = OutlineSystem::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Color, Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(manager->Speed, 4.0f);
    EXPECT_EQ(manager->Amplitude, 0.1f);
    auto* crate = Object::Find("Crate")->GetComponent<OutlineObj>();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->useScaleShader);
    EXPECT_EQ(crate->color, Vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(crate->outlineWidth, 1.08f);
    EXPECT_TRUE(OutlineSystem::Disable);

    OutlineSystem::Disable = false;  // as the loss offer does for the unbreakable run
    runner.Step();
    EXPECT_EQ(OutlineScene::Drawn(*Camera::main(), OutlineSystem::writePass()).size(), 1u);
    // The reload replaces the scene's objects, so manager and crate are not used past this point.
    SceneLoader::ReloadActiveScene();
    runner.Step();
    EXPECT_TRUE(OutlineSystem::Disable);  // the reloaded scene starts without outlines
    EXPECT_TRUE(OutlineScene::Drawn(*Camera::main(), OutlineSystem::writePass()).empty());
    EXPECT_EQ(log.Count("error"), 0) << log.Joined();
    EXPECT_EQ(log.Count("unknown"), 0) << log.Joined();
  }
  OutlineSystem::ResetStatics();
  Resources::UnloadAll();
  fs::remove_all(dir);
}

}  // namespace
