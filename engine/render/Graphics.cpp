/*
 * Collects renderers, queued meshes and overlays, builds a culled and sorted draw list for each
 * enabled camera and passes it to a windowed or headless back end. DrawMesh and DrawOverlay only
 * queue work; RenderFrame draws it, camera by camera in depth order, then the overlays on top.
 * Everything lives in one static State. The renderer registry is independent of the back end and
 * survives Close(), so renderers need not register again after another Open().
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Backend.h"

namespace engine {

namespace {

// Queues above this draw after the opaque geometry, back to front.
constexpr int kTransparentFrom = 2500;

// forOneCamera is stored apart from the Ref, so a mesh queued for a camera that has since been
// destroyed is drawn by no camera, instead of looking like a mesh meant for all of them.
struct QueuedMesh {
  MeshPtr mesh;
  Mat4 matrix;
  MaterialPtr material;
  int layer;
  bool forOneCamera;
  Ref<Camera> camera;
  int subMesh;
};

struct State {
  std::unique_ptr<detail::Backend> backend;
  // The screen size reported while no back end is open, and the size given to a headless one.
  Vec2i nullSize{1280, 720};
  std::vector<Renderer*> renderers;
  std::vector<QueuedMesh> queue;
  std::map<uint64_t, DrawList> lastLists;
  std::vector<RawWindowEvent> events;
  std::vector<const ImDrawList*> overlays;
  bool blitted = false;
};
State& S() {
  static State s;
  return s;
}

using Planes = std::array<Vec4, 6>;

// A point is inside when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus row 0,
// dotted with the point, is w + x, which is negative beyond the left plane. The planes are not
// normalised, so only the sign of a result means anything, not its size as a distance.
Planes FrustumPlanes(const Mat4& vp) {
  Mat4 t = glm::transpose(vp);  // rows of vp
  Planes p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  return p;
}

bool InFrustum(const Planes& planes, const Bounds& b) {
  for (const Vec4& p : planes) {
    Vec3 n(p);
    // The box's reach along the plane normal. The box is rejected only if it lies wholly behind
    // one plane: for x >= 0 and half size 1, a centre at -2 gives -1 and is out, while -0.5 gives
    // 0.5 and stays. A box near a frustum corner may pass though it is not visible, which only
    // costs a draw.
    float r = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w + r < 0) return false;
  }
  return true;
}

const Material& ErrorMaterial() {
  // Held for the life of the process, because draw items keep raw pointers to it.
  static MaterialPtr m = std::make_shared<Material>(Shader::Error());
  return *m;
}

// The skybox pass covers the view with a quad whose positions are clip-space x and y.
const Mesh* FullScreenQuad() {
  // Size 2, as clip space runs from -1 to 1 on both axes.
  static MeshPtr quad = primitives::Quad(Vec2(2));
  return quad.get();
}

// Queue 2500 itself still counts as opaque; 2501 is the first transparent one.
void Push(DrawList& out, DrawItem item) {
  (item.queue > kTransparentFrom ? out.transparent : out.opaque).push_back(item);
}

}  // namespace

bool Graphics::Open(const RenderOptions& options, std::string* error) {
  Close();
  if (options.headless) {
    S().backend = detail::CreateNullBackend(S().nullSize);
    return true;
  }
  std::string why;
  S().backend = detail::CreateGlBackend(options, why);
  if (!S().backend) {
    if (error) *error = why;
    return false;
  }
  return true;
}

void Graphics::Close() {
  S().queue.clear();
  S().overlays.clear();
  S().lastLists.clear();
  S().events.clear();
  S().backend.reset();
}

bool Graphics::isOpen() { return S().backend != nullptr; }
bool Graphics::isHeadless() { return !S().backend || S().backend->headless(); }

int Graphics::screenWidth() { return S().backend ? S().backend->drawableSize().x : S().nullSize.x; }
int Graphics::screenHeight() { return S().backend ? S().backend->drawableSize().y : S().nullSize.y; }

void Graphics::SetScreenSize(int width, int height) {
  S().nullSize = Vec2i(std::max(1, width), std::max(1, height));
  // The headless back end gets its size at creation, so a resize replaces it. An open window is
  // left as it is.
  if (S().backend && S().backend->headless()) S().backend = detail::CreateNullBackend(S().nullSize);
}

void Graphics::DrawMesh(MeshPtr mesh, const Mat4& matrix, MaterialPtr material, int layer, Camera* camera, int subMesh) {
  if (!mesh) return;
  S().queue.push_back({std::move(mesh), matrix, std::move(material), layer, camera != nullptr, Ref<Camera>(camera), subMesh});
}

// Only the pointer is kept, so the list must stay alive until RenderFrame has drawn it.
void Graphics::DrawOverlay(const ImDrawList* list) {
  if (list) S().overlays.push_back(list);
}

void Graphics::Blit(const MaterialPtr& material) {
  if (!S().backend || !material) return;
  S().backend->Blit(*material);
  S().blitted = true;
}

// The stored index makes a second registration harmless and lets Unregister find the slot without
// a search.
void Graphics::Register(Renderer* r) {
  if (r->registryIndex_ >= 0) return;
  r->registryIndex_ = static_cast<int>(S().renderers.size());
  S().renderers.push_back(r);
}

void Graphics::Unregister(Renderer* r) {
  int i = r->registryIndex_;
  auto& v = S().renderers;
  if (i < 0 || static_cast<size_t>(i) >= v.size() || v[static_cast<size_t>(i)] != r) return;
  // Swap-remove; the draw order does not depend on registry order beyond ties in depth.
  v[static_cast<size_t>(i)] = v.back();
  // Removing A from A, B, C moves C into slot 0, so C's index must follow. When r is itself the
  // last entry this writes r's own index, which is why the reset to -1 comes afterwards.
  v[static_cast<size_t>(i)]->registryIndex_ = i;
  v.pop_back();
  r->registryIndex_ = -1;
}

const std::vector<Renderer*>& Graphics::renderers() { return S().renderers; }

void Graphics::BuildDrawList(Camera& camera, DrawList& out) {
  out.Clear();
  const Planes planes = FrustumPlanes(camera.viewProjectionMatrix());
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  const uint32_t mask = camera.cullingMask;
  // The range check comes first because shifting a 32-bit value by a negative amount or by 32 or
  // more is undefined.
  auto inMask = [mask](int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; };

  for (Renderer* r : S().renderers) {
    if (!r->visible_ || !inMask(r->object().layer())) continue;
    // Called before the mesh and matrix are read, so any change it makes to them counts for this
    // camera's culling and drawing.
    r->PrepareForCamera(camera);
    const Mesh* mesh = r->drawMesh();
    if (!mesh || mesh->subMeshes.empty()) continue;
    const Mat4 m = r->drawMatrix();
    const Bounds wb = mesh->bounds().Transformed(m);
    if (!InFrustum(planes, wb)) continue;
    out.visible.push_back(r);
    const float d = glm::dot(wb.center - eye, forward);
    const auto& mats = r->materials_;
    // With no materials at all, each sub-mesh gets the error material, as does an empty slot.
    // Sub-meshes beyond a non-empty list are not drawn: three sub-meshes with two materials draw
    // only 0 and 1.
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      const Material* mat;
      if (mats.empty()) mat = &ErrorMaterial();
      else if (static_cast<size_t>(s) >= mats.size()) break;
      else mat = mats[static_cast<size_t>(s)] ? mats[static_cast<size_t>(s)].get() : &ErrorMaterial();
      Push(out, {r, mesh, s, mat, m, &r->overrides_, mat->renderQueue(), d});
    }
  }

  // After culling, before the lists are read: listeners may record command lists here.
  std::vector<Ref<Renderer>> visible(out.visible.begin(), out.visible.end());
  // Each Ref is looked up just before its event, since an earlier listener may have destroyed that
  // renderer.
  for (const Ref<Renderer>& r : visible)
    if (Renderer* live = r.get()) live->onWillRender.Raise(camera);
  Camera::onPreRender().Raise(camera);

  if (camera.clearMode == ClearMode::Skybox && camera.skybox)
    out.background.push_back({nullptr, FullScreenQuad(), 0, camera.skybox.get(), Mat4(1.0f), nullptr,
                              camera.skybox->renderQueue(), 0});

  // Recorded draws skip the frustum and layer tests and are never sorted, so they run in the order
  // they were recorded.
  for (const CommandListPtr& list : camera.commandLists(CameraStage::BeforeOpaque)) {
    for (const auto& c : list->commands()) {
      Renderer* r = c.renderer.get();
      if (!r || !c.material) continue;
      const Mesh* mesh = r->drawMesh();
      if (!mesh || c.subMesh < 0 || c.subMesh >= mesh->subMeshCount()) continue;
      out.beforeOpaque.push_back({r, mesh, c.subMesh, c.material.get(), r->drawMatrix(), &r->overrides_,
                                  c.material->renderQueue(), glm::dot(r->worldBounds().center - eye, forward)});
    }
  }

  for (const QueuedMesh& q : S().queue) {
    // A mesh queued for one camera ignores that camera's culling mask; the layer matters only for
    // meshes offered to all cameras.
    if (q.forOneCamera ? q.camera.get() != &camera : !inMask(q.layer)) continue;
    if (q.subMesh < 0 || q.subMesh >= q.mesh->subMeshCount()) continue;
    const Bounds wb = q.mesh->bounds().Transformed(q.matrix);
    if (!InFrustum(planes, wb)) continue;
    const Material* mat = q.material ? q.material.get() : &ErrorMaterial();
    Push(out, {nullptr, q.mesh.get(), q.subMesh, mat, q.matrix, nullptr, mat->renderQueue(),
               glm::dot(wb.center - eye, forward)});
  }

  // Near surfaces go first so that the depth test can reject what they hide. The sort is stable,
  // so full ties keep their order of insertion and do not flicker between frames.
  std::stable_sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.depth < b.depth;
  });
  // Farthest first within a queue, so that nearer surfaces blend over those behind them.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
  });
}

// Null for a camera that took no part in the last rendered frame.
const DrawList* Graphics::LastDrawList(const Camera& camera) {
  auto it = S().lastLists.find(camera.instanceId());
  return it == S().lastLists.end() ? nullptr : &it->second;
}

void Graphics::RenderFrame() {
  auto& s = S();
  if (!s.backend) {
    s.overlays.clear();
    return;
  }
  s.backend->BeginFrame();
  std::vector<Camera*> order = Camera::allCameras();
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Listeners may enable, disable or destroy cameras during the loop, so it walks a sorted copy
  // made of Refs and not the live list.
  std::vector<Ref<Camera>> cameras(order.begin(), order.end());
  std::map<uint64_t, DrawList> lists;
  for (const Ref<Camera>& ref : cameras) {
    if (!ref) continue;
    Camera::onPreCull().Raise(*ref.get());
    // Looked up again because a pre-cull listener may have destroyed or disabled this very camera.
    Camera* cam = ref.get();
    if (!cam || !cam->isActiveAndEnabled()) continue;
    DrawList& list = lists[cam->instanceId()];
    BuildDrawList(*cam, list);
    // Tested after the list is built, so a listener added during onPreRender already counts this
    // frame.
    const bool post = !cam->onRenderImage.Empty();
    s.backend->RenderCamera(*cam, list, post);
    if (post) {
      // Reset for each camera, so that a blit made for an earlier one does not suppress the copy
      // of this camera's image.
      s.blitted = false;
      cam->onRenderImage.Raise(*cam, s.backend->cameraImage());
      if (!s.blitted) s.backend->CopyCameraImage(*cam);
    }
  }
  for (const ImDrawList* overlay : s.overlays) s.backend->DrawOverlay(*overlay);
  s.overlays.clear();
  s.backend->EndFrame();
  s.lastLists = std::move(lists);
  // Emptied only after the loop, because each camera reads the whole queue and its draw items
  // point at the queued meshes.
  s.queue.clear();
}

TexturePtr Graphics::ReadScreen() { return S().backend ? S().backend->ReadScreen() : nullptr; }

bool Graphics::CaptureScreenshot(const std::string& path) {
  TexturePtr image = ReadScreen();
  if (!image) {
    Log::Warning(Format("Screenshot '{0}': no rendered image (the renderer is headless or closed)", path));
    return false;
  }
  return image->SavePng(path);
}

void Graphics::PumpEvents() {
  S().events.clear();
  if (!S().backend) return;
  bool quit = false;
  // Stays -1 when focus did not change; 1 means gained and 0 lost.
  int focus = -1;
  S().backend->PumpEvents(S().events, quit, focus);
  if (focus >= 0) Application::OnFocusChanged().Raise(focus == 1);
  if (quit) Application::Quit();
}

const std::vector<RawWindowEvent>& Graphics::events() { return S().events; }

}  // namespace engine
