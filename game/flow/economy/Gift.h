#pragma once
// A gift box on the level map. The gift of the newest unlocked level opens by itself once the
// map is built: it travels in front of the camera, its lid pops off and the gift window shows
// the amount. The gift is stored as collected only when the window's collect pays it, so
// quitting during the opening loses nothing: the gift opens again at the next visit. Its
// delays, tweens and input blocks belong to it and end with it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleSystem.h"

#include <string>

class Gift : public engine::Component {
 public:
  static constexpr const char* kGiftAddedKeyFormat = "GiftAdded{0}";
  /// Coin icons of the burst that goes with the collect.
  static constexpr int kBurstCount = 25;
  /// Seconds from the set-up of the gift to be opened to the start of its opening.
  static constexpr float kOpenDelay = 0.5f;
  /// Seconds from the end of the travel to the window.
  static constexpr float kShowDelay = 0.2f;
  /// Seconds after the lid's start at which it starts to shrink.
  static constexpr float kShrinkDelay = 0.1f;

  // --- Designer fields ---
  /// The lid.
  engine::Ref<engine::Object> head;
  /// Played when the lid is gone.
  engine::Ref<engine::ParticleSystem> poof;
  /// Depth in front of the camera where the gift stops.
  float distanceFromCamera = 40;
  /// Seconds and ease of the travel (and turn) to the camera.
  float approachTime = 0.5f;
  engine::Ease approachEase = engine::Ease::OutQuad;
  /// Seconds of the lid's animation.
  float duration = 0.5f;
  /// How far the lid rises (local units).
  float upOffset = 5;
  /// The lid's final angle about the vertical axis, in degrees.
  float targetRotation = 1000;
  engine::Ease ease = engine::Ease::InOutSine;
  /// The coins shown inside the opened gift.
  engine::Ref<engine::Object> moneysObjects;

  /// The gift being opened (none once it is gone).
  static inline engine::Ref<Gift> Instance;
  /// Its amount.
  static inline int MoneyAdded = 0;
  /// Raised when the amount is set.
  static inline engine::Event<> OnMoneyChanges;

  static std::string GiftAddedKey(int levelId);
  /// Whether the gift of `levelId` was collected.
  static bool Collected(int levelId);

  Gift() = default;
  /// A copy keeps the designer fields; it is no gift of a level until initialised.
  Gift(const Gift& o)
      : Component(o),
        head(o.head),
        poof(o.poof),
        distanceFromCamera(o.distanceFromCamera),
        approachTime(o.approachTime),
        approachEase(o.approachEase),
        duration(o.duration),
        upOffset(o.upOffset),
        targetRotation(o.targetRotation),
        ease(o.ease),
        moneysObjects(o.moneysObjects) {}

  /// The gift of the newest unlocked level that was never collected starts to open; a gift of
  /// a level behind is hidden; a gift of a level ahead stays closed.
  void Initialize(int levelId);
  /// The travel to the camera and the lid's animation, then the window.
  void Open();
  /// The collect: the coins inside go, a coin burst, the gift is stored as collected and paid.
  void Effect();
  /// Removes the gift (when the window has closed).
  void Destroy();

  void OnTeardown() override;

  int levelId() const { return _levelId; }
  /// The gift's final position in the camera's local space.
  engine::Vec3 targetPoint() const { return _targetPoint; }

  /// Back to the state of a new process (tests).
  static void ResetStatics();

  static void Register();

 private:
  void Opened();
  void ShowWindow();

  int _levelId = -1;
  bool _paid = false;
  engine::Vec3 _targetPoint{0};
  engine::Ref<engine::Object> _camera;
};
