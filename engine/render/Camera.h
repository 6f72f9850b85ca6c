#pragma once
// A camera on a scene object: it looks along its object's +z with its +y up. The projection
// matrix alone turns the left-handed world into OpenGL's clip space. Screen points are pixels
// from the bottom-left with z the distance along the camera's forward axis.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/CommandList.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ProjectionType { Perspective, Orthographic };
/// Skybox clears like Color, then fills the view with the `skybox` material (a full-screen pass
/// before everything else; without a material it is plain Color).
enum class ClearMode { Color, DepthOnly, Nothing, Skybox };

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  Camera() = default;
  /// A copy keeps the designer fields; events and command lists start empty.
  Camera(const Camera& other);

  // Designer fields
  ProjectionType projection = ProjectionType::Perspective;
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  /// Half the vertical size of the view in world units (orthographic).
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ClearMode clearMode = ClearMode::Color;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Drawn over the whole view first with clear mode Skybox. Its shader gets the camera's
  /// `_MatrixVP` and `_WorldSpaceCameraPos`, and the quad's positions in clip space.
  MaterialPtr skybox;
  /// Layers drawn (bit i = layer i).
  uint32_t cullingMask = 0xFFFFFFFFu;
  /// Cameras draw in increasing depth; ties keep the order they were enabled in.
  float depth = 0;
  /// Part of the screen drawn into, in 0..1 from the bottom-left (x, y, width, height).
  Vec4 viewportRect{0, 0, 1, 1};

  /// The enabled camera tagged "MainCamera"; with none tagged, the enabled camera of lowest
  /// depth; none without cameras.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();
  /// Raised for every camera, every frame, before it culls (class-wide).
  static Event<Camera&>& onPreCull();
  /// Raised for every camera, every frame, after its culling and every about-to-draw event of
  /// its renderers, before it reads its command lists (class-wide): the place to build command
  /// lists from what reported this frame.
  static Event<Camera&>& onPreRender();

  /// After this camera has drawn into its own offscreen image (handed over here), listeners draw
  /// into the final target with Graphics::Blit. With no blit the image is copied through.
  Event<Camera&, const TexturePtr&> onRenderImage;

  // Geometry
  int pixelWidth() const;
  int pixelHeight() const;
  /// Pixel rectangle on the screen (x, y, width, height).
  Vec4 pixelRect() const;
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point under screen pixel (x, y) at distance z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// 0..1 across the camera's rectangle, z as for screen points.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  // Command lists
  void AddCommandList(CameraStage stage, CommandListPtr list);
  void RemoveCommandList(CameraStage stage, const CommandListPtr& list);
  void RemoveCommandLists(CameraStage stage);
  const std::vector<CommandListPtr>& commandLists(CameraStage stage) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 ViewToWorld(Vec3 view) const;
  std::map<CameraStage, std::vector<CommandListPtr>> commandLists_;
};

}  // namespace engine
