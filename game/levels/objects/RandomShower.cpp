/*
 * Chains tweens on its own object: a turn and a growth start together, and the end of the growth
 * queues the turn back and the shrinking. The sideways shift is applied at once, not tweened.
 */
#include "game/levels/objects/RandomShower.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "engine/render/Graphics.h"

void RandomShower::OnEnable() {
  engine::Object& o = object();
  float tilt = engine::Random::Range(-kMaxTilt, kMaxTilt);
  // The extra three turns vanish in the shortest-path rotation; the tilt is what shows.
  engine::Tween::Rotate(o, engine::math::Euler(0, 0, tilt + 1080), showTime).SetEase(shoeEase);
  // The callback runs after this method has returned, so it holds a reference it can check and
  // copies of the settings, and never touches the component.
  engine::Ref<engine::Object> self = &o;
  float showed = showedTime, hide = hideTime;
  engine::Ease hideWith = hideEase;
  engine::Tween::Scale(o, engine::Vec3(1), showTime).SetEase(shoeEase).OnComplete([self, showed, hide, hideWith] {
    engine::Object* target = self.get();
    if (!target) return;
    engine::Tween::Scale(*target, engine::Vec3(0), hide).SetEase(hideWith).SetDelay(showed);
    engine::Tween::Rotate(*target, engine::math::Identity(), hide).SetEase(hideWith).SetDelay(showed);
  });
  // A screen 1000 pixels wide gives 1000 / 100 * 12 = 120, so the shift lies between -120 and 120.
  float w = static_cast<float>(engine::Graphics::screenWidth()) / 100 * kShiftPerHundredPixels;
  engine::Vec3 p = transform().position();
  p.x += engine::Random::Range(-w, w);
  transform().SetPosition(p);
}

void RandomShower::Register() {
  engine::Kind<RandomShower>("RandomShower")
      .Field("showedTime", &RandomShower::showedTime)
      .Field("shoeEase", &RandomShower::shoeEase)
      .Field("showTime", &RandomShower::showTime)
      .Field("hideEase", &RandomShower::hideEase)
      .Field("hideTime", &RandomShower::hideTime);
}
