#include "game/flow/economy/CollectingEffect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"

using engine::Object;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

void CollectingEffect::OnCreate() {
  _mainCam = engine::Camera::main();
  if (Object* tpl = effect.get()) tpl->SetActive(false);
  // Room for a few bursts at once, so the pool seldom reallocates while icons travel.
  _pool.reserve(64);
  AddPoolCount(poolInitCount);
  Instance = this;
}

void CollectingEffect::AddPoolCount(int count) {
  Object* tpl = effect.get();
  if (!tpl) {
    if (count > 0) engine::Log::Warning("CollectingEffect on '" + object().name() + "': no icon template; no icons made");
    return;
  }
  Object* container = parent ? parent.get() : &object();
  for (int i = 0; i < count; ++i) {
    // Copies start switched off, as the template is.
    Object* icon = Object::Instantiate(*tpl, container);
    _pool.emplace_back(icon);
  }
}

Ref<Object> CollectingEffect::Pop() {
  while (!_pool.empty()) {
    Ref<Object> icon = _pool.back();
    _pool.pop_back();
    if (icon) return icon;
  }
  return {};
}

std::vector<Ref<Object>> CollectingEffect::GetInitedSubPool(Vec2 startPos, int count) {
  std::vector<Ref<Object>> icons;
  if (count <= 0) return icons;
  icons.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Ref<Object> icon = Pop();
    if (!icon) {
      AddPoolCount(count - i + 1);
      icon = Pop();
      // No template to grow the pool from: the burst is as large as the icons there were.
      if (!icon) {
        icons.resize(static_cast<size_t>(i));
        break;
      }
    }
    icon->transform().SetPosition(Vec3(startPos.x, startPos.y, 0));
    icons[static_cast<size_t>(i)] = icon;
  }
  return icons;
}

void CollectingEffect::EffectScreenPos(Vec2 screenPos, int count) {
  std::vector<Ref<Object>> icons = GetInitedSubPool(screenPos, count);
  const Ref<CollectingEffect> self(this);
  for (size_t t = 0; t < icons.size(); ++t) {
    Object& icon = *icons[t];
    icon.SetActive(true);
    const Vec2 r = engine::Random::InsideUnitCircle();
    const Vec3 scatter = icon.transform().position() + Vec3(r.x, r.y, 0) * noiseForce * 100.0f;
    // A short burst that lands on the scatter point and stays there until its travel starts.
    engine::Tween::Move(icon, scatter, kScatterSeconds)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([self, iconRef = icons[t], index = static_cast<int>(t)] {
          if (CollectingEffect* effect = self.get()) effect->Travel(iconRef, index);
        });
  }
}

void CollectingEffect::Travel(const Ref<Object>& iconRef, int index) {
  Object* icon = iconRef.get();
  if (!icon) return;
  // The counter's position as it stands now: it may have moved since the burst began.
  const Vec3 target = endPoint ? endPoint->transform().position() : icon->transform().position();
  const Ref<CollectingEffect> self(this);
  engine::Tween::Move(*icon, target, duration)
      .SetDelay(splicing * static_cast<float>(index) / 10.0f)
      .OnComplete([self, iconRef] {
        Object* done = iconRef.get();
        if (!done) return;
        done->SetActive(false);
        if (CollectingEffect* effect = self.get()) effect->_pool.push_back(iconRef);
      });
}

void CollectingEffect::Effect(Vec3 startWorldPos, int count) {
  engine::Camera* cam = _mainCam.get();
  if (!cam) {
    engine::Log::Warning("CollectingEffect on '" + object().name() + "': no main camera at set-up; burst skipped");
    return;
  }
  const Vec3 screen = cam->WorldToScreenPoint(startWorldPos);
  EffectScreenPos(Vec2(screen.x, screen.y), count);
}

void CollectingEffect::Register() {
  engine::Kind<CollectingEffect>("CollectingEffect")
      .Field("effect", &CollectingEffect::effect)
      .Field("endPoint", &CollectingEffect::endPoint)
      .Field("parent", &CollectingEffect::parent)
      .Field("poolInitCount", &CollectingEffect::poolInitCount)
      .Field("duration", &CollectingEffect::duration)
      .Field("noiseForce", &CollectingEffect::noiseForce)
      .Field("splicing", &CollectingEffect::splicing);
}
