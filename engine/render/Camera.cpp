/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen pixels.
 * OnEnable and OnDisable maintain the list, from which main() picks and over which each frame is
 * drawn. World-to-screen work and its inverse both rest on pixelRect(), read afresh at each call,
 * so a new window size takes effect without any cached matrix to refresh. Command lists are only
 * stored here, by stage.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// onRenderImage and commandLists_ are left out on purpose, so they start empty. A new designer
// field must be added to this list, or copies silently take its default.
Camera::Camera(const Camera& o)
    : Component(o),
      projection(o.projection),
      fieldOfView(o.fieldOfView),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      clearMode(o.clearMode),
      backgroundColor(o.backgroundColor),
      skybox(o.skybox),
      cullingMask(o.cullingMask),
      depth(o.depth),
      viewportRect(o.viewportRect) {}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras())
    if (c->object().CompareTag("MainCamera")) return c;
  // The strict comparison keeps the camera enabled first when several share the lowest depth.
  for (Camera* c : Cameras())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

Event<Camera&>& Camera::onPreRender() {
  static Event<Camera&> e;
  return e;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Event<Camera&>& Camera::onPreCull() {
  static Event<Camera&> e;
  return e;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Vec4 Camera::pixelRect() const {
  float w = static_cast<float>(Graphics::screenWidth()), h = static_cast<float>(Graphics::screenHeight());
  Vec4 r = glm::clamp(viewportRect, Vec4(0), Vec4(1));
  // Width and height are at least one pixel, so aspect() and the screen conversions never divide
  // by zero, even with an empty viewport.
  return Vec4(r.x * w, r.y * h, std::max(1.0f, r.z * w), std::max(1.0f, r.w * h));
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().z); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().w); }
float Camera::aspect() const {
  Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Scale on the camera object does not scale the view.
  return glm::inverse(math::TRS(transform().position(), transform().rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
  // Keeps the near plane positive and the far plane beyond it, as the matrices divide by their
  // difference: near 0.3 with far 0 gives far 0.301.
  float n = std::max(1e-4f, nearClipPlane), f = std::max(n + 1e-3f, farClipPlane);
  if (projection == ProjectionType::Orthographic) {
    float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(math::Clamp(fieldOfView, 1e-2f, 179.0f) * math::kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = math::MultiplyPoint(worldToCameraMatrix(), world);
  Vec4 clip = projectionMatrix() * Vec4(view, 1);
  // In perspective clip.w is the view depth, which is zero for a point level with the camera; a
  // tiny divisor gives huge coordinates there instead of a division by zero.
  float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return Vec3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec4 r = pixelRect();
  return Vec3(r.x + v.x * r.z, r.y + v.y * r.w, v.z);
}

Vec3 Camera::ViewToWorld(Vec3 view) const { return transform().position() + transform().rotation() * view; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec4 r = pixelRect();
  Vec2 ndc((screen.x - r.x) / r.z * 2 - 1, (screen.y - r.y) / r.w * 2 - 1);
  // Half the view's height at distance z. It is constant in orthographic and grows with z in
  // perspective: 60 degrees at z = 10 gives tan(30°) * 10, about 5.77. The clamp must match the
  // one in projectionMatrix(), or this stops being the inverse of WorldToScreenPoint.
  float halfH = projection == ProjectionType::Orthographic
                    ? orthographicSize
                    : std::tan(math::Clamp(fieldOfView, 1e-2f, 179.0f) * 0.5f * math::kDeg2Rad) * screen.z;
  return ViewToWorld(Vec3(ndc.x * halfH * aspect(), ndc.y * halfH, screen.z));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 nearPoint = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
  if (projection == ProjectionType::Orthographic) return {nearPoint, transform().forward()};
  return {nearPoint, math::Normalized(nearPoint - transform().position())};
}

void Camera::AddCommandList(CameraStage stage, CommandListPtr list) {
  if (list) commandLists_[stage].push_back(std::move(list));
}
void Camera::RemoveCommandList(CameraStage stage, const CommandListPtr& list) {
  auto it = commandLists_.find(stage);
  if (it == commandLists_.end()) return;
  auto& v = it->second;
  // Removes the first match only, so a list added twice still runs once.
  if (auto pos = std::find(v.begin(), v.end(), list); pos != v.end()) v.erase(pos);
}
void Camera::RemoveCommandLists(CameraStage stage) { commandLists_.erase(stage); }
const std::vector<CommandListPtr>& Camera::commandLists(CameraStage stage) const {
  // A shared empty vector lets a const lookup return a reference without adding an entry for the
  // stage.
  static const std::vector<CommandListPtr> none;
  auto it = commandLists_.find(stage);
  return it == commandLists_.end() ? none : it->second;
}

}  // namespace engine
