#pragma once
// The coin burst that goes with a credit: coin icons appear at a screen point, scatter for a
// moment and then travel one after another to the wallet counter, where they vanish. The icons
// live on a screen-space overlay canvas (world position = screen pixels, depth 0) and are pooled:
// a burst creates icons only when the idle pool is short, and the pool keeps them afterwards.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CollectingEffect : public engine::Component {
 public:
  // --- Designer fields ---
  /// The coin icon template (an interface image); switched off at set-up.
  engine::Ref<engine::Object> effect;
  /// The wallet counter the icons travel to.
  engine::Ref<engine::Object> endPoint;
  /// Container of the pooled icons; the component's own object when unset.
  engine::Ref<engine::Object> parent;
  /// Icons created at set-up.
  int poolInitCount = 10;
  /// Seconds of the travel from the scatter point to `endPoint`.
  float duration = 0.5f;
  /// Scatter radius factor (radius = noiseForce x 100 screen units).
  float noiseForce = 1.5f;
  /// Stagger factor: icon t starts its travel splicing x t / 10 seconds after its scatter ends.
  float splicing = 1;

  CollectingEffect() = default;
  /// A copy keeps the designer fields and starts with no pool, as at creation.
  CollectingEffect(const CollectingEffect& o)
      : Component(o),
        effect(o.effect),
        endPoint(o.endPoint),
        parent(o.parent),
        poolInitCount(o.poolInitCount),
        duration(o.duration),
        noiseForce(o.noiseForce),
        splicing(o.splicing) {}

  /// The scene's burst, published at set-up (none once its object is gone).
  static inline engine::Ref<CollectingEffect> Instance;

  /// Set up before every other component of the scene, so the instance exists before anyone can
  /// ask for a burst.
  int ExecutionOrder() const override { return -1000; }
  void OnCreate() override;

  /// A burst of `count` icons starting at the world point `startWorldPos`, projected with the
  /// camera taken at set-up.
  void Effect(engine::Vec3 startWorldPos, int count);
  /// A burst of `count` icons starting at the screen point `screenPos` (pixels).
  void EffectScreenPos(engine::Vec2 screenPos, int count);
  /// Creates `count` idle icons under the container.
  void AddPoolCount(int count);
  /// Takes `count` icons from the pool (growing it when short), placed at `startPos`.
  std::vector<engine::Ref<engine::Object>> GetInitedSubPool(engine::Vec2 startPos, int count);

  /// Idle icons (tests and the debug panel).
  size_t idleCount() const { return _pool.size(); }

  static void Register();

  /// Seconds of the scatter.
  static constexpr float kScatterSeconds = 0.1f;

 private:
  /// Pops the next idle icon that still exists; none when the pool is empty.
  engine::Ref<engine::Object> Pop();
  void Travel(const engine::Ref<engine::Object>& icon, int index);

  std::vector<engine::Ref<engine::Object>> _pool;
  engine::Ref<engine::Camera> _mainCam;
};
