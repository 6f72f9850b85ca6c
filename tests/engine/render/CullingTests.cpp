// The shared culling and draw-list code, checked with the null back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using testing::RenderFixture;

// Lists draw items by object name in draw order. An item without a renderer, such as a mesh queued
// by DrawMesh, has no object to name and shows as "queued".
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const auto& d : items) out.push_back(d.renderer ? d.renderer->object().name() : "queued");
  return out;
}

TEST(Culling, CameraDrawsOnlyShownRenderersOnItsLayersInsideTheFrustum) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  // All layers but 8, the one OtherLayer is moved to below.
  cam->cullingMask = Layers::kAll & ~(1u << 8);
  auto mat = RenderFixture::Unlit(Vec4(1));
  s.AddBox("Visible", Vec3(0, 0, 0), mat);
  s.AddBox("OtherLayer", Vec3(1, 0, 0), mat)->object().SetLayer(8);
  MeshRenderer* behind = s.AddBox("Behind", Vec3(0, 0, -20), mat);
  s.AddBox("FarLeft", Vec3(-100, 0, 0), mat);
  int culledCalls = 0;
  // Attached to a renderer outside the view, so the count has to stay at 0.
  behind->onWillRender.Add([&culledCalls](Camera&) { ++culledCalls; });
  MeshRenderer* hidden = s.AddBox("Hidden", Vec3(0, 1, 0), mat);
  hidden->SetVisible(false);
  // Partly inside the frustum counts as inside.
  Vec3 leftEdge = cam->ScreenToWorldPoint(Vec3(0, Graphics::screenHeight() * 0.5f, 10));
  // The box is centred on the left edge of the view, so about half of it is outside. Testing only
  // its centre, or demanding that it fit entirely, would be the wrong rule.
  s.AddBox("Edge", leftEdge, mat, Vec3(2));
  s.runner().Step();

  const DrawList* list = Graphics::LastDrawList(*cam);
  ASSERT_TRUE(list);
  EXPECT_EQ(Names(list->opaque), (std::vector<std::string>{"Visible", "Edge"}));
  EXPECT_EQ(culledCalls, 0);  // a culled renderer is not about to be drawn
  // A hidden renderer stays enumerable with its bounds.
  auto& all = Graphics::renderers();
  EXPECT_NE(std::find(all.begin(), all.end(), hidden), all.end());
  EXPECT_EQ(hidden->worldBounds().center, Vec3(0, 1, 0));
}

TEST(Culling, PreCullAndAboutToDrawRunPerCameraInDepthOrderEveryFrame) {
  RenderFixture s;
  Camera* late = s.AddCamera(Vec3(0, 0, -10), "Late");
  // The later camera is created first, so the expected order can only come from depth and not from
  // creation.
  late->depth = 5;
  Camera* early = s.AddCamera(Vec3(0, 0, -12), "Early");
  early->depth = -1;
  MeshRenderer* box = s.AddBox("Box", Vec3(0), RenderFixture::Unlit(Vec4(1)));
  std::vector<std::string> calls;
  Camera::onPreCull().Add([&](Camera& c) { calls.push_back("cull " + c.object().name()); });
  box->onWillRender.Add([&](Camera& c) { calls.push_back("draw " + c.object().name()); });
  // Two frames, so the whole sequence must appear twice: the callbacks are not used up by the
  // first.
  s.runner().Step(2);
  std::vector<std::string> frame = {"cull Early", "draw Early", "cull Late", "draw Late"};
  std::vector<std::string> expected = frame;
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(calls, expected);
  // The event is static and its handler refers to this test's local vector, so it has to be
  // removed before the vector goes.
  Camera::onPreCull().Clear();
}

TEST(Culling, CommandListRecordedWhileAboutToDrawRunsBeforeOpaqueThatFrame) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  MeshRenderer* outlined = s.AddBox("Outlined", Vec3(0), RenderFixture::Unlit(Vec4(1)));
  auto pass = Material::Create("Unlit");
  auto list = std::make_shared<CommandList>("Outline Buffer");
  // The handler runs while the camera's draw list is still being built, early enough for a command
  // list attached here to take effect in the same frame.
  outlined->onWillRender.Add([&](Camera& c) {
    // Emptied and detached before being filled again, so that repeated frames neither pile up
    // commands nor attach the list twice.
    list->Clear();
    c.RemoveCommandLists(CameraStage::BeforeOpaque);
    list->DrawRenderer(outlined, pass, 0);
    list->DrawRenderer(outlined, pass, 3);  // no such sub-mesh: skipped
    c.AddCommandList(CameraStage::BeforeOpaque, list);
  });
  s.runner().Step();
  const DrawList* d = Graphics::LastDrawList(*cam);
  ASSERT_TRUE(d);
  // One entry from two recorded commands: the box has only sub-mesh 0, so the command for sub-mesh
  // 3 adds nothing.
  ASSERT_EQ(Names(d->beforeOpaque), (std::vector<std::string>{"Outlined"}));
  EXPECT_EQ(d->beforeOpaque[0].material, pass.get());
  // Compares addresses: the item points at the renderer's own overrides rather than holding a
  // copy.
  EXPECT_EQ(d->beforeOpaque[0].overrides, &outlined->overrides());
  // The command adds a draw and does not replace the renderer's normal one.
  EXPECT_EQ(Names(d->opaque), (std::vector<std::string>{"Outlined"}));
}

TEST(Culling, PreRenderComesAfterEveryAboutToDrawAndItsListsRunThatFrame) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  MeshRenderer* a = s.AddBox("A", Vec3(-1, 0, 0), RenderFixture::Unlit(Vec4(1)));
  MeshRenderer* b = s.AddBox("B", Vec3(1, 0, 0), RenderFixture::Unlit(Vec4(1)));
  std::vector<std::string> calls;
  for (MeshRenderer* r : {a, b}) r->onWillRender.Add([&calls, r](Camera&) { calls.push_back("draw " + r->object().name()); });
  auto pass = Material::Create("Unlit");
  auto list = std::make_shared<CommandList>("Built once");
  Camera::onPreRender().Add([&](Camera& c) {
    calls.push_back("pre-render " + c.object().name());
    list->Clear();
    // On the first frame the list is not attached yet, so removing it has to be harmless. Unlike
    // RemoveCommandLists, this takes off one list and leaves others at the stage.
    c.RemoveCommandList(CameraStage::BeforeOpaque, list);
    list->DrawRenderer(b, pass, 0);
    c.AddCommandList(CameraStage::BeforeOpaque, list);
  });
  s.runner().Step();
  // The last entry is left out of the sort so that its place is still tested. Had pre-render run
  // second, a "draw" entry would be last and the comparison would fail.
  std::sort(calls.begin(), calls.end() - 1);  // the two about-to-draw calls in either order
  EXPECT_EQ(calls, (std::vector<std::string>{"draw A", "draw B", "pre-render Camera"}));
  EXPECT_EQ(Names(Graphics::LastDrawList(*cam)->beforeOpaque), (std::vector<std::string>{"B"}));
  // The handler refers to locals of this test, so the static event must not keep it.
  Camera::onPreRender().Clear();
}

TEST(Culling, SkyboxCameraDrawsItsMaterialOverTheWholeViewFirst) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  s.AddBox("Box", Vec3(0), RenderFixture::Unlit(Vec4(1)));
  s.runner().Step();
  EXPECT_TRUE(Graphics::LastDrawList(*cam)->background.empty());  // colour clear: no pass
  // Skybox mode alone is not enough: without a material the background stays empty, and the pass
  // appears only once one is set.
  cam->clearMode = ClearMode::Skybox;
  s.runner().Step();
  EXPECT_TRUE(Graphics::LastDrawList(*cam)->background.empty());  // no material: colour clear
  cam->skybox = Material::Create("Unlit");
  s.runner().Step();
  const DrawList* d = Graphics::LastDrawList(*cam);
  ASSERT_EQ(d->background.size(), 1u);
  EXPECT_EQ(d->background[0].material, cam->skybox.get());
  // The background is not drawn for an object in the scene, so its item has a mesh and a material
  // but no renderer.
  EXPECT_EQ(d->background[0].renderer, nullptr);
  ASSERT_NE(d->background[0].mesh, nullptr);
  // The quad spans clip space: x and y from -1 to 1.
  EXPECT_EQ(d->background[0].mesh->bounds().extents.x, 1.0f);
  EXPECT_EQ(d->background[0].mesh->bounds().extents.y, 1.0f);
  EXPECT_EQ(Names(d->opaque), (std::vector<std::string>{"Box"}));
  // size() counts over the stages: one background item and one opaque item.
  EXPECT_EQ(d->size(), 2u);
}

TEST(Culling, CommandForARendererDestroyedAfterRecordingIsSkipped) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  MeshRenderer* kept = s.AddBox("Kept", Vec3(0), RenderFixture::Unlit(Vec4(1)));
  MeshRenderer* doomed = s.AddBox("Doomed", Vec3(2, 0, 0), RenderFixture::Unlit(Vec4(1)));
  auto pass = Material::Create("Unlit");
  auto list = std::make_shared<CommandList>("Recorded once");
  // Recorded once and left attached, so the same two commands are replayed on later frames without
  // being written again.
  list->DrawRenderer(doomed, pass, 0);
  list->DrawRenderer(kept, pass, 0);
  cam->AddCommandList(CameraStage::BeforeOpaque, list);
  s.runner().Step();
  EXPECT_EQ(Names(Graphics::LastDrawList(*cam)->beforeOpaque), (std::vector<std::string>{"Doomed", "Kept"}));
  // The list still holds the command for this renderer, so replaying it must notice that the
  // renderer is gone instead of following a stale pointer. The command after it must still run.
  Object::Destroy(&doomed->object());
  s.runner().Step(2);
  EXPECT_EQ(Names(Graphics::LastDrawList(*cam)->beforeOpaque), (std::vector<std::string>{"Kept"}));
}

TEST(Culling, DrawMeshIsQueuedForOneFrameAndOneCameraOrEveryCameraOnItsLayer) {
  RenderFixture s;
  Camera* a = s.AddCamera(Vec3(0, 0, -10), "A");
  Camera* b = s.AddCamera(Vec3(0, 0, -10), "B");
  // Only layer 3, so B does not draw what is queued on layer 0 for all cameras.
  b->cullingMask = 1u << 3;
  MeshPtr tile = primitives::Quad();
  auto mat = RenderFixture::Unlit(Vec4(1));
  // The grid drawer queues its tiles from each camera's pre-cull.
  Camera::onPreCull().Add([&](Camera& c) {
    // Passing the camera limits the mesh to that camera and also bypasses its layer mask: B
    // receives this tile although layer 0 is not in its mask. The frame check stops the second
    // step from queuing again.
    if (Time::frameCount() == 1) Graphics::DrawMesh(tile, math::TRS(Vec3(1, 0, 0), Quat(1, 0, 0, 0), Vec3(1)), mat, 0, &c);
  });
  Graphics::DrawMesh(tile, Mat4(1.0f), mat, 0);  // every camera that draws layer 0
  s.runner().Step();
  // The tile queued for all cameras plus A's own from pre-cull.
  EXPECT_EQ(Graphics::LastDrawList(*a)->opaque.size(), 2u);
  EXPECT_EQ(Graphics::LastDrawList(*b)->opaque.size(), 1u);  // its own tile; layer 0 is not in its mask
  // Column 3 of the matrix is the translation, which tells B's own tile at x = 1 from the shared
  // one at the origin.
  EXPECT_EQ(Graphics::LastDrawList(*b)->opaque[0].matrix[3], Vec4(1, 0, 0, 1));
  s.runner().Step();
  // Nothing was queued in this frame, so the entries of the previous one must be gone.
  EXPECT_EQ(Graphics::LastDrawList(*a)->size(), 0u);
  Camera::onPreCull().Clear();
}

TEST(Culling, OpaqueSortsFrontToBackAndTransparentBackToFront) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  auto opaque = RenderFixture::Unlit(Vec4(1));
  auto glass = Material::Create("Unlit/Transparent");
  // In both pairs the box that should be drawn last is added first, so insertion order would fail.
  // Near solids first let the depth test reject hidden pixels; blending needs the far glass drawn
  // before the near.
  s.AddBox("FarSolid", Vec3(0, 0, 10), opaque);
  s.AddBox("NearSolid", Vec3(0, 0, 0), opaque);
  s.AddBox("NearGlass", Vec3(1, 0, 0), glass);
  s.AddBox("FarGlass", Vec3(1, 0, 10), glass);
  s.runner().Step();
  const DrawList* d = Graphics::LastDrawList(*cam);
  EXPECT_EQ(Names(d->opaque), (std::vector<std::string>{"NearSolid", "FarSolid"}));
  EXPECT_EQ(Names(d->transparent), (std::vector<std::string>{"FarGlass", "NearGlass"}));
}

TEST(Culling, InstantiatedRenderersAreDrawnAndDisabledOnesAreNot) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  MeshRenderer* original = s.AddBox("Original", Vec3(0), RenderFixture::Unlit(Vec4(1)));
  // Set before the copy is made, so the copy has to carry the override along with the shared
  // material.
  original->SetOverrideColor("_Color", Vec4(0, 1, 0, 1));
  Object* copy = Object::Instantiate(original->object(), Vec3(1, 0, 0), Quat(1, 0, 0, 0));
  s.runner().Step();
  EXPECT_EQ(Graphics::LastDrawList(*cam)->opaque.size(), 2u);
  auto* copied = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->overrides().Find("_Color")->vector, Vec4(0, 1, 0, 1));
  EXPECT_EQ(copied->sharedMaterial(), original->sharedMaterial());
  // Two ways to stop drawing: disabling the component and deactivating its object. Both take the
  // renderer out of Graphics::renderers(), whereas SetVisible(false) leaves it there.
  copied->SetEnabled(false);
  original->object().SetActive(false);
  s.runner().Step();
  EXPECT_EQ(Graphics::LastDrawList(*cam)->opaque.size(), 0u);
  EXPECT_TRUE(Graphics::renderers().empty());
}

TEST(Culling, RendererWithoutMaterialDrawsTheErrorMaterial) {
  RenderFixture s;
  Camera* cam = s.AddCamera();
  // The empty list leaves no material slots at all, which goes further than a slot holding null.
  // The box must still be drawn, so that the mistake shows.
  s.AddBox("Bare", Vec3(0), nullptr)->SetSharedMaterials({});
  s.runner().Step();
  const DrawList* d = Graphics::LastDrawList(*cam);
  ASSERT_EQ(d->opaque.size(), 1u);
  EXPECT_TRUE(d->opaque[0].material->shader()->isError());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderModule, AddsTheWindowStepToTheEventsPhaseThatOpensTheFrameAndTheRenderStep) {
  testing::RenderFixture s;
  FrameLoopDescription loop = FrameLoop::GetDefault();
  ASSERT_FALSE(loop.phases.empty());
  EXPECT_EQ(loop.phases.front().name, FrameLoop::kEvents) << "window and focus events come before any game step";
  const FramePhase* events = loop.Find(FrameLoop::kEvents);
  ASSERT_TRUE(events);
  ASSERT_FALSE(events->steps.empty());
  // First within the first phase, so window input is in before other steps of the frame run.
  EXPECT_EQ(events->steps.front().type, "Window");
  // Guards against the step being registered in the update phase as well.
  EXPECT_FALSE(loop.Has(FrameLoop::kUpdate, "Window"));
  EXPECT_TRUE(loop.Has(FrameLoop::kRender, "Render"));
  EXPECT_TRUE(Graphics::isOpen());
  EXPECT_TRUE(Graphics::isHeadless());
  // A headless renderer has no screen image, so callers must expect null here.
  EXPECT_EQ(Graphics::ReadScreen(), nullptr);
}

}  // namespace
}  // namespace engine
