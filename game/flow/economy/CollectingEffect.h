#pragma once
// The coin burst that goes with a credit: coin icons appear at a screen point, scatter for a
// moment and then travel one after another to the wallet counter, where they vanish. The icons
// live on a screen-space overlay canvas (world position = screen pixels, depth 0) and are pooled:
// a burst creates icons only when the idle pool is short, and the pool keeps them afterwards.
//
// The burst itself is inline, so the level-end screen starts one through this header alone,
// without linking the economy module.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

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

inline void CollectingEffect::AddPoolCount(int count) {
  engine::Object* tpl = effect.get();
  if (!tpl) {
    if (count > 0)
      engine::Log::Warning("CollectingEffect on '" + object().name() + "': no icon template; no icons made");
    return;
  }
  engine::Object* container = parent ? parent.get() : &object();
  for (int i = 0; i < count; ++i) {
    // Copies start switched off, as the template is.
    engine::Object* icon = engine::Object::Instantiate(*tpl, container);
    _pool.emplace_back(icon);
  }
}

inline engine::Ref<engine::Object> CollectingEffect::Pop() {
  while (!_pool.empty()) {
    engine::Ref<engine::Object> icon = _pool.back();
    _pool.pop_back();
    if (icon) return icon;
  }
  return {};
}

inline std::vector<engine::Ref<engine::Object>> CollectingEffect::GetInitedSubPool(engine::Vec2 startPos, int count) {
  std::vector<engine::Ref<engine::Object>> icons;
  if (count <= 0) return icons;
  icons.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::Ref<engine::Object> icon = Pop();
    if (!icon) {
      AddPoolCount(count - i + 1);
      icon = Pop();
      // No template to grow the pool from: the burst is as large as the icons there were.
      if (!icon) {
        icons.resize(static_cast<size_t>(i));
        break;
      }
    }
    // A new icon was never laid out, and a first layout places an element from its anchors
    // alone: placed once now, the layout takes the move below (and the tweens') over instead.
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->Apply(rect->parentRect());
    icon->transform().SetPosition(engine::Vec3(startPos.x, startPos.y, 0));
    icons[static_cast<size_t>(i)] = icon;
  }
  return icons;
}

inline void CollectingEffect::EffectScreenPos(engine::Vec2 screenPos, int count) {
  std::vector<engine::Ref<engine::Object>> icons = GetInitedSubPool(screenPos, count);
  const engine::Ref<CollectingEffect> self(this);
  for (size_t t = 0; t < icons.size(); ++t) {
    engine::Object& icon = *icons[t];
    icon.SetActive(true);
    const engine::Vec2 r = engine::Random::InsideUnitCircle();
    const engine::Vec3 scatter = icon.transform().position() + engine::Vec3(r.x, r.y, 0) * noiseForce * 100.0f;
    // A short burst that lands on the scatter point and stays there until its travel starts.
    engine::Tween::Move(icon, scatter, kScatterSeconds)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([self, iconRef = icons[t], index = static_cast<int>(t)] {
          if (CollectingEffect* effect = self.get()) effect->Travel(iconRef, index);
        });
  }
}

inline void CollectingEffect::Travel(const engine::Ref<engine::Object>& iconRef, int index) {
  engine::Object* icon = iconRef.get();
  if (!icon) return;
  // The counter's position as it stands now: it may have moved since the burst began.
  const engine::Vec3 target = endPoint ? endPoint->transform().position() : icon->transform().position();
  const engine::Ref<CollectingEffect> self(this);
  engine::Tween::Move(*icon, target, duration)
      .SetDelay(splicing * static_cast<float>(index) / 10.0f)
      .OnComplete([self, iconRef] {
        engine::Object* done = iconRef.get();
        if (!done) return;
        done->SetActive(false);
        if (CollectingEffect* effect = self.get()) effect->_pool.push_back(iconRef);
      });
}

inline void CollectingEffect::Effect(engine::Vec3 startWorldPos, int count) {
  engine::Camera* cam = _mainCam.get();
  // Set up before the scene's cameras, the burst may have found none then: the one in use now.
  if (!cam) cam = engine::Camera::main();
  if (!cam) {
    engine::Log::Warning("CollectingEffect on '" + object().name() + "': no main camera; burst skipped");
    return;
  }
  const engine::Vec3 screen = cam->WorldToScreenPoint(startWorldPos);
  EffectScreenPos(engine::Vec2(screen.x, screen.y), count);
}
