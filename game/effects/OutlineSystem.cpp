#include "game/effects/OutlineSystem.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "game/effects/OutlineObj.h"

namespace {

const void* const kPreRenderKey = &kPreRenderKey;

struct Reports {
  engine::Ref<engine::Camera> camera;
  /// In first-report order; a repeated report is dropped when the list is built.
  std::vector<engine::Ref<OutlineObj>> objects;
};

struct Attached {
  engine::Ref<engine::Camera> camera;
  engine::CommandListPtr list;
};

struct Sorted {
  OutlineObj* object;
  float distance;
};

// Class-wide, like the switch: shared by every manager of the process. Keys are camera
// instance ids (never reused), so a destroyed camera's entry is recognised and dropped.
struct State {
  bool disabled = true;  // the copy of Disable taken at the manager's update
  bool destroyed = false;
  engine::Ref<OutlineSystem> instance;
  engine::MaterialPtr writePass;
  engine::MaterialPtr clearPass;
  std::unordered_map<uint64_t, Reports> outlines;
  std::unordered_map<uint64_t, Attached> buffers;
  std::unordered_map<uint64_t, bool> inited;
  /// One list per camera, refilled each frame, so a frame allocates nothing once warm.
  std::unordered_map<uint64_t, engine::CommandListPtr> pool;
  std::vector<Sorted> scratch;
  uint64_t buildMark = 0;
};
State& S() {
  static State s;
  return s;
}

// Takes the camera's current list off it; a camera that no longer exists loses its entries.
void Detach(uint64_t id) {
  State& s = S();
  auto init = s.inited.find(id);
  auto buffer = s.buffers.find(id);
  if (init == s.inited.end() || !init->second || buffer == s.buffers.end()) return;
  if (engine::Camera* cam = buffer->second.camera.get()) {
    cam->RemoveCommandList(engine::CameraStage::BeforeOpaque, buffer->second.list);
  } else {
    s.inited.erase(init);
    s.buffers.erase(buffer);
    s.pool.erase(id);
  }
}

void DetachAll() {
  State& s = S();
  std::vector<uint64_t> ids;
  ids.reserve(s.buffers.size());
  for (const auto& [id, entry] : s.buffers) ids.push_back(id);
  for (uint64_t id : ids) Detach(id);
}

}  // namespace

OutlineSystem* OutlineSystem::Instance() { return S().instance.get(); }
const engine::MaterialPtr& OutlineSystem::writePass() { return S().writePass; }
const engine::MaterialPtr& OutlineSystem::clearPass() { return S().clearPass; }

engine::CommandListPtr OutlineSystem::BufferOf(const engine::Camera& camera) {
  auto it = S().buffers.find(camera.instanceId());
  return it == S().buffers.end() ? nullptr : it->second.list;
}

void OutlineSystem::ResetStatics() {
  DetachAll();
  S() = State{};
  Disable = true;
}

void OutlineSystem::OnCreate() {
  S().instance = this;
  S().destroyed = false;
  Disable = true;
}

void OutlineSystem::OnEnable() {
  S().clearPass = engine::Material::Create("Custom/ClearPass");
  S().writePass = engine::Material::Create("Custom/ObjOutline");
  engine::Camera::onPreRender().Add(this, kPreRenderKey, [this](engine::Camera& cam) { OnCameraPreRender(cam); });
}

void OutlineSystem::OnFrame() {
  State& s = S();
  for (auto it = s.outlines.begin(); it != s.outlines.end();) {
    if (!it->second.camera) {
      it = s.outlines.erase(it);
    } else {
      it->second.objects.clear();  // keeps its room for the next frame
      ++it;
    }
  }
  s.disabled = Disable;
  for (auto& [id, entry] : s.buffers) {
    if (engine::Camera* cam = entry.camera.get()) {
      cam->RemoveCommandList(engine::CameraStage::BeforeOpaque, entry.list);
    } else {
      s.inited.erase(id);
      s.pool.erase(id);
    }
  }
  s.buffers.clear();
}

void OutlineSystem::OnDisable() {
  engine::Camera::onPreRender().Remove(this, kPreRenderKey);
  DetachAll();
}

void OutlineSystem::OnTeardown() { S().destroyed = true; }

void OutlineSystem::Add(OutlineObj* outlineObj, engine::Camera& camera) {
  // Nothing empties the registrations without a running manager, and nothing would draw them.
  OutlineSystem* manager = S().instance.get();
  if (!outlineObj || !manager || !manager->isActiveAndEnabled()) return;
  Reports& r = S().outlines[camera.instanceId()];
  if (!r.camera) r.camera = &camera;
  r.objects.emplace_back(outlineObj);
}

void OutlineSystem::Remove(OutlineObj* outlineObj, engine::Camera& camera) {
  auto it = S().outlines.find(camera.instanceId());
  if (it != S().outlines.end())
    std::erase_if(it->second.objects, [outlineObj](const engine::Ref<OutlineObj>& o) { return o.address() == outlineObj; });
  Rebuild(camera);
}

void OutlineSystem::OnCameraPreRender(engine::Camera& camera) {
  auto it = S().outlines.find(camera.instanceId());
  if (it != S().outlines.end() && !it->second.objects.empty()) Rebuild(camera);
}

void OutlineSystem::Rebuild(engine::Camera& camera) {
  State& s = S();
  if ((s.destroyed && engine::Application::isPlaying()) || s.disabled) return;
  const uint64_t id = camera.instanceId();
  Detach(id);
  auto reports = s.outlines.find(id);
  if (reports == s.outlines.end()) return;

  // Far to near: a stable sort near to far, reversed, so objects at one distance come in the
  // reverse of the order they first reported in.
  const engine::Vec3 eye = camera.transform().position();
  const uint64_t mark = ++s.buildMark;
  s.scratch.clear();
  for (const engine::Ref<OutlineObj>& ref : reports->second.objects) {
    OutlineObj* o = ref.get();
    if (!o || o->buildMark_ == mark) continue;
    o->buildMark_ = mark;
    s.scratch.push_back({o, glm::distance(o->transform().position(), eye)});
  }
  std::stable_sort(s.scratch.begin(), s.scratch.end(),
                   [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
  std::reverse(s.scratch.begin(), s.scratch.end());

  engine::CommandListPtr& list = s.pool[id];
  if (!list) list = std::make_shared<engine::CommandList>("Outline Buffer");
  list->Clear();
  for (const engine::MaterialPtr* pass : {&s.writePass, &s.clearPass})
    for (const Sorted& entry : s.scratch)
      if (engine::Renderer* r = entry.object->Render.get())
        for (int i = 0; i < entry.object->SubMeshCount; ++i) list->DrawRenderer(r, *pass, i);
  camera.AddCommandList(engine::CameraStage::BeforeOpaque, list);
  s.buffers[id] = {engine::Ref<engine::Camera>(&camera), list};
  s.inited[id] = true;
}

void OutlineSystem::Register() {
  engine::Kind<OutlineSystem>("OutlineSystem")
      .Field("Color", &OutlineSystem::Color)
      .Field("Speed", &OutlineSystem::Speed)
      .Field("Amplitude", &OutlineSystem::Amplitude);
}
