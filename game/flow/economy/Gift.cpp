/*
 * Runs a map gift from its set-up to its payment and removal. Initialize decides whether the gift
 * opens, and a delay leads to Open, whose tweens lead to Opened and then ShowWindow. From there
 * the gift window takes over: its collect calls Effect through the shared Instance, and its
 * OnClose event ends in Destroy. Input is blocked from the set-up until the window is due.
 */
#include "game/flow/economy/Gift.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/CollectingEffect.h"
#include "game/flow/economy/GiftSettingsWrapper.h"
#include "game/flow/economy/GiftUI.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/flow/ui/BlockInteractable.h"
#include "game/foundation/TimerExtension.h"

std::string Gift::GiftAddedKey(int levelId) { return engine::Format(kGiftAddedKeyFormat, levelId); }

bool Gift::Collected(int levelId) { return engine::Preferences::GetInt(GiftAddedKey(levelId), 0) == 1; }

// The stored highest level picks the case. With 12 stored, gift 12 opens if it is uncollected and
// is hidden otherwise, gift 6 is hidden, and gift 18 is left as placed.
void Gift::Initialize(int levelId) {
  _levelId = levelId;
  const int max = engine::Preferences::GetInt(GameManager::kMaxLevelKey, 0);
  if (levelId == max && !Collected(levelId)) {
    BlockInteractable::AddBlock(*this);
    Instance = this;
    MoneyAdded = GiftSettingsWrapper::Settings().GetMoneyReward(levelId);
    // Clears the bonus an earlier gift may have left, since Effect adds it to the payment.
    GiftUI::RewardedMoney = 0;
    // Raised after MoneyAdded is set, because the labels read that value when they refresh.
    OnMoneyChanges.Raise();
    TimerExtension::Delay(kOpenDelay, TimerExtension::Action(this, &Gift::Open));
    return;
  }
  if (max >= levelId) object().SetActive(false);
}

void Gift::Open() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    // Nothing to travel to: the window comes at once.
    engine::Log::Warning("Gift of level " + std::to_string(_levelId) + ": no main camera; the window opens at once");
    BlockInteractable::RemoveBlock(*this);
    ShowWindow();
    return;
  }
  GiftUI::OnClose.Add(this, &Gift::Destroy);
  // An Open started through the registered operation has no block from Initialize, so one is taken
  // here as well.
  BlockInteractable::AddBlock(*this);
  engine::Object& self = object();
  engine::Object& camObject = camera->object();
  _camera = &camObject;
  self.SetParent(&camObject, true);
  // Half the width and the height divided by 1.8: a 1080 x 1920 screen gives x 540 and y about
  // 1067.
  const engine::Vec3 screen{static_cast<float>(engine::Graphics::screenWidth() / 2),
                            static_cast<float>(engine::Graphics::screenHeight()) / 1.8f, distanceFromCamera};
  // The gift is now a child of the camera object, so the target must be in the camera's local
  // space for MoveLocal; the gift then keeps its course even if the camera moves.
  _targetPoint = camObject.transform().InverseTransformPoint(camera->ScreenToWorldPoint(screen));
  // The callback holds a Ref and tests it, so a gift that is gone by then is skipped.
  engine::Tween::MoveLocal(self, _targetPoint, approachTime).SetEase(approachEase).OnComplete([ref = engine::Ref<Gift>(this)] {
    if (Gift* g = ref.get()) g->Opened();
  });
  engine::Tween::RotateLocal(self, engine::math::Euler(-20, 45, -20), approachTime).SetEase(approachEase);
}

void Gift::Opened() {
  if (engine::Object* lid = head.get()) {
    const engine::Vec3 up = lid->transform().localPosition() + engine::Vec3(0, upOffset, 0);
    engine::Tween::MoveLocal(*lid, up, duration).SetEase(ease).OnComplete([ref = engine::Ref<Gift>(this)] {
      if (Gift* g = ref.get()) BlockInteractable::RemoveBlock(*g);
    });
    engine::Tween::Rotate(*lid, engine::math::Euler(0, targetRotation, 0), duration).SetEase(ease);
    // Delay and length add up to `duration`, so the shrink ends with the rise: 0.1 + 0.4 = 0.5
    // seconds by default. A `duration` must therefore be longer than kShrinkDelay.
    engine::Tween::Scale(*lid, engine::Vec3(0), duration - kShrinkDelay).SetDelay(kShrinkDelay);
  } else {
    BlockInteractable::RemoveBlock(*this);  // no lid to rise
  }
  // Counted from the start of the lid's animation and not from its end: by default the window
  // comes after 0.2 seconds, while the lid moves for 0.5.
  TimerExtension::Delay(kShowDelay, TimerExtension::Action(this, &Gift::ShowWindow));
}

void Gift::ShowWindow() {
  if (engine::ParticleSystem* p = poof.get()) p->Play();
  BlockInteractable::RemoveBlock(*this);
  if (GiftUI* ui = GiftUI::Instance.get()) {
    ui->Show();
  } else {
    // No window to collect with: the gift stays uncollected and opens again at the next visit.
    engine::Log::Warning("Gift of level " + std::to_string(_levelId) + ": no gift window in the scene");
  }
}

// The flag makes the credit happen once, however often this is called. A gift that was never
// initialised keeps level -1 and stores no key.
void Gift::Effect() {
  if (_paid) return;
  _paid = true;
  if (engine::Object* coins = moneysObjects.get()) coins->SetActive(false);
  // Stored as collected together with the credit, never before: a gift cut short opens again.
  if (_levelId >= 0) engine::Preferences::SetInt(GiftAddedKey(_levelId), 1);
  // RewardedMoney holds only the extra part: a gift of 50 with a multiplier of 3 pays 50 + 100.
  MoneyUI::AddMoney(MoneyAdded + GiftUI::RewardedMoney);
  if (CollectingEffect* burst = CollectingEffect::Instance.get()) burst->Effect(object().transform().position(), kBurstCount);
}

void Gift::Destroy() {
  GiftUI::OnClose.Remove(this, &Gift::Destroy);
  engine::Object::Destroy(&object());
}

// Its blocks go with it (they are held in its name), and so do its delays and tweens.
void Gift::OnTeardown() { GiftUI::OnClose.Remove(this, &Gift::Destroy); }

void Gift::ResetStatics() {
  Instance.Reset();
  MoneyAdded = 0;
  OnMoneyChanges.Clear();
}

void Gift::Register() {
  engine::Kind<Gift>("Gift")
      .Field("head", &Gift::head)
      .Field("poof", &Gift::poof)
      .Field("distanceFromCamera", &Gift::distanceFromCamera)
      .Field("approachTime", &Gift::approachTime)
      .Field("approachEase", &Gift::approachEase)
      .Field("duration", &Gift::duration)
      .Field("upOffset", &Gift::upOffset)
      .Field("targetRotation", &Gift::targetRotation)
      .Field("ease", &Gift::ease)
      .Field("moneysObjects", &Gift::moneysObjects)
      .Operation("Open", &Gift::Open)
      .Operation("Destroy", &Gift::Destroy);
}
