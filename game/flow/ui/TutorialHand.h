#pragma once
// The tutorial pointer: a hand picture on the overlay canvas that grows in at a target, pulses
// there as if tapping, or glides again and again from one target to a second one, and shrinks
// away when hidden.
//
// The hand is a step runner: one running step that reports when it has finished, and one
// follow-up run once after it. Every operation replaces both at once and continues from the
// hand's present scale (and, unless it places the hand, its present position).
//
// Everything is inline so the build tutorials of the construction module drive the hand through
// this header alone, without linking the flow module.
#include <cmath>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class TutorialHand : public engine::Component {
 public:
  /// A step: called once per frame, true when it has finished.
  using UpdateCycle = std::function<bool()>;

  /// The hand of the current game scene, set at its creation and replaced by the next scene's.
  /// A weak handle: it reads as none once that hand is destroyed.
  static inline engine::Ref<TutorialHand> Instance;

  // --- Designer fields ---
  /// Uniform scale at the low point (x) and the high point (y) of the click pulse.
  engine::Vec2 minMaxAnimateClick{0.85f, 1.0f};
  /// Angular speed of the click pulse, radians per second of game time.
  float animateClickSpeed = 6.0f;

  TutorialHand() = default;
  /// A copy takes the designer fields only: the running step belongs to the original.
  TutorialHand(const TutorialHand& o)
      : Component(o), minMaxAnimateClick(o.minMaxAnimateClick), animateClickSpeed(o.animateClickSpeed) {}

  /// Grow-in and shrink-out approach rate, per second.
  static constexpr float kScaleRate = 5.0f;
  /// The grow-in snaps to full size from this scale.
  static constexpr float kShownScale = 0.95f;
  /// The shrink-out snaps to nothing from this scale.
  static constexpr float kHiddenScale = 0.1f;
  /// Glide approach rate, per second.
  static constexpr float kMoveRate = 5.0f;
  /// The glide has arrived when closer than this in x and in y (screen pixels).
  static constexpr float kArriveDistance = 10.0f;

  /// Pops the hand in at `target`; with `animateClick` the click pulse follows the grow-in.
  /// With a missing target nothing changes except the stored target: the running step goes on.
  void Show(engine::Ref<engine::Object> target, bool animateClick) {
    _target = target;
    if (animateClick) ShowAnimate([this] { _currentUpdate = [this] { return AnimateClick(); }; });
    else ShowAnimate(nullptr);
  }

  /// Loops until replaced: pop in at `target`, glide to `targetTwo`, shrink there, jump back.
  void ShowMove(engine::Ref<engine::Object> target, engine::Ref<engine::Object> targetTwo) {
    _target = target;
    _targetTwo = targetTwo;
    MoveLoop(target, targetTwo);
  }

  /// Shrinks the hand away.
  void Hide() { HideAnimate(nullptr); }

  /// Screen position of a target: the world centre of a UI rectangle, else the main camera's
  /// screen point of its world position (the world position itself without a camera).
  static engine::Vec2 GetPos(const engine::Object& target) {
    if (auto* rect = target.GetComponent<engine::RectTransform>()) {
      engine::Vec3 c = rect->worldCenter();
      return {c.x, c.y};
    }
    engine::Vec3 world = target.transform().position();
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vec3 s = cam->WorldToScreenPoint(world);
      return {s.x, s.y};
    }
    return {world.x, world.y};
  }

  /// True while a step runs (a pulse always runs until replaced).
  bool Running() const { return static_cast<bool>(_currentUpdate); }
  engine::Object* target() const { return _target.get(); }
  engine::Object* targetTwo() const { return _targetTwo.get(); }

  int ExecutionOrder() const override { return -500; }
  void OnCreate() override { Instance = this; }
  /// The step runner: a finished step is cleared, then its follow-up runs once; a step the
  /// follow-up installs first runs on the next frame.
  void OnFrame() override {
    if (!_currentUpdate || !_currentUpdate()) return;
    _currentUpdate = nullptr;
    std::function<void()> next = std::move(_nextDo);
    _nextDo = nullptr;
    if (next) next();
  }

  static void Register();
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics() { Instance.Reset(); }

 private:
  static bool Missing(const engine::Ref<engine::Object>& o) { return !o || o->isDestroying(); }

  float Scale() const { return transform().localScale().x; }
  void SetScale(float s) { transform().SetLocalScale(engine::Vec3(s)); }

  void ShowAnimate(std::function<void()> nextDo) {
    if (Missing(_target)) return;
    engine::Vec2 p = GetPos(*_target);
    transform().SetPosition(engine::Vec3(p.x, p.y, 0));
    _nextDo = std::move(nextDo);
    _currentUpdate = [this] { return UpdateShowAnimate(); };
  }

  void HideAnimate(std::function<void()> nextDo) {
    _nextDo = std::move(nextDo);
    _currentUpdate = [this] { return UpdateHideAnimate(); };
  }

  void MoveLoop(engine::Ref<engine::Object> target, engine::Ref<engine::Object> targetTwo) {
    _target = target;
    ShowAnimate([this, target, targetTwo] { Move(target, targetTwo); });
  }

  void Move(engine::Ref<engine::Object> target, engine::Ref<engine::Object> targetTwo) {
    _target = target;
    _targetTwo = targetTwo;
    _currentUpdate = [this] { return UpdateMove(); };
    _nextDo = [this, target, targetTwo] {
      // A second target that went away ends the loop: there is nothing left to point to.
      if (Missing(targetTwo)) HideAnimate(nullptr);
      else HideAnimate([this, target, targetTwo] { MoveLoop(target, targetTwo); });
    };
  }

  bool UpdateShowAnimate() {
    float s = Scale();
    s += (1.0f - s) * engine::math::Clamp01(engine::Time::deltaTime() * kScaleRate);
    SetScale(s);
    if (Scale() < kShownScale) return false;
    SetScale(1.0f);
    return true;
  }

  bool UpdateHideAnimate() {
    float s = Scale();
    s += (0.0f - s) * engine::math::Clamp01(engine::Time::deltaTime() * kScaleRate);
    SetScale(s);
    if (Scale() > kHiddenScale) return false;
    SetScale(0.0f);
    return true;
  }

  bool UpdateMove() {
    // Read anew every frame so the glide follows a moving target; a destroyed one ends it.
    if (Missing(_targetTwo)) return true;
    engine::Vec2 p = GetPos(*_targetTwo);
    engine::Vec3 pos = transform().position();
    float k = engine::math::Clamp01(engine::Time::deltaTime() * kMoveRate);
    pos += engine::Vec3(p.x - pos.x, p.y - pos.y, 0.0f - pos.z) * k;
    transform().SetPosition(pos);
    return std::abs(pos.x - p.x) < kArriveDistance && std::abs(pos.y - p.y) < kArriveDistance;
  }

  bool AnimateClick() {
    float t = engine::Time::time();
    float k = engine::math::Clamp01((std::sin(animateClickSpeed * t) + 1.0f) * 0.5f);
    SetScale(engine::math::Lerp(minMaxAnimateClick.x, minMaxAnimateClick.y, k));
    return false;
  }

  engine::Ref<engine::Object> _target;
  engine::Ref<engine::Object> _targetTwo;
  UpdateCycle _currentUpdate;
  std::function<void()> _nextDo;
};
