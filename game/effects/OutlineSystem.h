#pragma once
// The scene's one outline manager, on a camera object. At its update each frame it forgets last
// frame's outlined objects and takes its lists off the cameras; each camera's culling then
// reports the outlined objects it is about to draw, and once a camera's reports are in (its
// pre-render event) the manager builds that camera's "Outline Buffer": the objects far to near,
// every sub-mesh drawn with the outline material, then again with the clear material, attached
// before the opaque geometry. One build per camera per frame, so the cost is linear in the
// objects seen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CommandList.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
}
class OutlineObj;

class OutlineSystem : public engine::Component {
 public:
  /// True: no outlines. True at start and set again whenever a manager is created, so every
  /// scene starts without outlines; the loss offers clear it while the unbreakable run lasts.
  /// The manager reads it at its per-frame update, so a change shows from that update on.
  static inline bool Disable = true;

  // Designer values (code defaults: transparent black and 0).
  /// The outline colour of every object while the game plays.
  engine::Vec4 Color{0, 0, 0, 0};
  /// Angular speed of the pulse, radians per second of game time.
  float Speed = 0;
  /// Pulse strength.
  float Amplitude = 0;

  OutlineSystem() = default;
  /// A copy keeps the designer values.
  OutlineSystem(const OutlineSystem& o) : Component(o), Color(o.Color), Speed(o.Speed), Amplitude(o.Amplitude) {}

  /// The current manager: the one created last, none once it is torn down.
  static OutlineSystem* Instance();

  /// Registers `outlineObj` as about to be drawn by `camera` this frame (held once). Reports
  /// reach a list only while a manager is switched on.
  static void Add(OutlineObj* outlineObj, engine::Camera& camera);
  /// Unregisters it and builds that camera's list again.
  static void Remove(OutlineObj* outlineObj, engine::Camera& camera);

  /// The list attached to `camera` this frame (none without one).
  static engine::CommandListPtr BufferOf(const engine::Camera& camera);
  /// The materials of the two passes, made anew at every switch-on of a manager.
  static const engine::MaterialPtr& writePass();
  static const engine::MaterialPtr& clearPass();
  /// Forgets every registration, list and material and sets `Disable` again (tests and tools).
  static void ResetStatics();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnTeardown() override;

  static void Register();

 private:
  static void Rebuild(engine::Camera& camera);
  void OnCameraPreRender(engine::Camera& camera);
};
