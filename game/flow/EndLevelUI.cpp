/*
 * Runs the level-end screen as one routine, with flags that let each outcome happen once.
 * `LevelEnd` starts `Sequence`, which records the stars, fixes `AddedMoney` and promises it to the
 * wallet before the first wait, so the amount is settled while the stars still animate.
 * `UI_NextLevel` credits the plain amount and `OnReward` the multiplied one; `_rewardPaid` keeps
 * the two from both paying. Both routes meet in `NextLevel`, which clears the promise and raises
 * `OnNextLevel`.
 */
#include "game/flow/EndLevelUI.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/economy/CollectingEffect.h"
#include "game/flow/economy/MoneyUI.h"
#include "game/levels/Level.h"
#include "game/services/QorKestrovaHelper.h"
#include "game/services/RewardController.h"

using engine::Preferences;

void EndLevelUI::OnCreate() {
  GameManager::OnLevelEnd.Add(this, &EndLevelUI::LevelEnd);
  MoneyAnim = 0;
  AddedMoney = 0;
}

void EndLevelUI::OnTeardown() {
  GameManager::OnLevelEnd.Remove(this, &EndLevelUI::LevelEnd);
  StopListeningToClose();
  // The event is static and outlives this screen. Clearing it drops other objects' listeners too,
  // so they have to subscribe again after this teardown.
  OnNextLevel.Clear();
}

void EndLevelUI::LevelEnd(int starCount) {
  if (_sequenceStarted) return;
  _sequenceStarted = true;
  // Read now: the manager has already asked for the level's object to go at the end of this
  // frame, and the sequence goes on across frames.
  const Level* level = GameManager::CurrentLevel.get();
  // A missing level counts as money 0, which ends in the plain continue button.
  engine::StartRoutine(this, Sequence(std::clamp(starCount, 0, 3), GameManager::CurrentLevelID, level ? level->Money : 0));
}

engine::Routine EndLevelUI::Sequence(int starCount, int levelId, int money) {
  AddedMoney = 0;
  if (engine::ParticleSystem* confetti = confettiParticle.get()) confetti->Play();
  if (engine::Object* o = window.get()) o->SetActive(true);
  if (engine::Object* o = noThanks.get()) o->SetActive(false);
  Preferences::SetInt(kRockRewardKey, -1);

  const std::string starsKey = engine::Format(kLastStarsKeyFormat, levelId);
  int last = Preferences::GetInt(starsKey, 0);
  // The divisor further down relies on this range: with 3 stars, a stored -1 would make it 4 - 4 =
  // 0, and a stored -5 would make it negative.
  if (last < 0 || last > 3) {
    engine::Log::Warning("EndLevelUI: stored \"" + starsKey + "\" is " + std::to_string(last) + "; read as " +
                         std::to_string(std::clamp(last, 0, 3)));
    last = std::clamp(last, 0, 3);
  }
  // `last` keeps the old best after this write, because the payment and the star loop below still
  // compare against it.
  if (starCount > last) Preferences::SetInt(starsKey, starCount);

  const GameManager* manager = GameManager::Instance.get();
  if (!manager || !manager->UseMap) {
    // Without the map every completion pays the level's money, once, when the screen is left.
    AddedMoney = money;
    MoneyUI::PromiseMoney(AddedMoney, object().scene());
  } else {
    // One new star pays a third of the level's money, two a half, three all of it.
    AddedMoney = starCount > last
                     ? engine::math::RoundToInt(static_cast<float>(money) / static_cast<float>(4 - (starCount - last)))
                     : 0;
    MoneyUI::PromiseMoney(AddedMoney, object().scene());
    // With a best of 1 and 3 stars now, star 0 is set to full size at once, and stars 1 and 2 play
    // one after the other. Stars past `starCount` are left as they are.
    for (int i = 0; i < 3; ++i) {
      engine::Animation* star = static_cast<size_t>(i) < stars.size() ? stars[static_cast<size_t>(i)].get() : nullptr;
      if (i < last) {
        if (star) star->object().transform().SetLocalScale(engine::Vec3(1));
        continue;
      }
      if (i >= starCount) break;
      float wait = 0;
      if (star) {
        star->Play();
        wait = star->clipLength() - 0.1f;
      }
      // Unscaled time keeps the stars appearing even if the game's time scale is 0. The wait ends
      // 0.1 s before the clip does; a missing star animation waits 0 but still raises the event
      // and adds to the count.
      co_await engine::WaitSecondsUnscaled{wait};
      OnStarPlaced.Raise();
      MoneyAnim += static_cast<float>(money) / 3.0f;
      CollectingEffect* effect = CollectingEffect::Instance.get();
      auto* rect = star ? star->object().GetComponent<engine::RectTransform>() : nullptr;
      if (effect && rect) {
        const engine::Vec3 centre = rect->worldCenter();
        effect->EffectScreenPos(engine::Vec2(centre.x, centre.y), kCoinsPerStar);
      }
    }
  }

  // Nothing is paid when no star is new or the level has no money, so the money group with its
  // offer gives way to the plain button.
  if (AddedMoney == 0) {
    if (engine::Object* o = moneyStuff.get()) o->SetActive(false);
    if (engine::Object* o = continueButton.get()) o->SetActive(true);
  }
  co_await engine::WaitSecondsUnscaled{kNoThanksDelay};
  if (engine::Object* o = noThanks.get()) o->SetActive(true);
}

void EndLevelUI::UI_NextLevel() {
  if (_left) return;
  // After the multiplied reward the plain amount is not paid on top.
  if (!_rewardPaid) MoneyUI::AddPromisedMoney(AddedMoney);
  NextLevel();
}

void EndLevelUI::UI_Reward() {
  if (_left) return;
  // Once per screen, however often the offer is pressed: each copy would move on again.
  if (!_listeningToClose) {
    // Subscribed before the offer is requested, so a close raised during that call is heard as
    // well.
    QorKestrovaHelper::OnRewardClosed.Add(this, &EndLevelUI::NextLevel);
    _listeningToClose = true;
  }
  RewardController::ShowReward(kRewardPlacement, engine::Delegate<bool>(this, &EndLevelUI::OnReward));
}

void EndLevelUI::OnReward(bool paidByTicket) {
  // A reward reported after the screen was left, or reported a second time, credits nothing.
  if (_left || _rewardPaid) return;
  _rewardPaid = true;
  // The product is taken in 64 bits and capped: 1,000,000,000 × 3 would not fit an int, so
  // 2,147,483,647 is credited. A negative amount counts as 0.
  const int64_t reward = int64_t{kRewardMultiplier} * std::max(AddedMoney, 0);
  MoneyUI::AddPromisedMoney(static_cast<int>(std::min<int64_t>(reward, std::numeric_limits<int>::max())));
  // A ticket moves on at once; otherwise the screen waits for `OnRewardClosed` to call
  // `NextLevel`.
  if (paidByTicket) NextLevel();
}

void EndLevelUI::NextLevel() {
  if (_left) return;
  // Set before the event is raised, so a listener that calls back into this screen returns early.
  // The stored promise is also zeroed first, so a scene loaded by a listener does not find it.
  _left = true;
  Preferences::SetInt(MoneyUI::kAddedMoneyKey, 0);
  StopListeningToClose();
  OnNextLevel.Raise();
}

// The flag lets both `NextLevel` and the teardown call this, in either order.
void EndLevelUI::StopListeningToClose() {
  if (!_listeningToClose) return;
  QorKestrovaHelper::OnRewardClosed.Remove(this, &EndLevelUI::NextLevel);
  _listeningToClose = false;
}

void EndLevelUI::Register() {
  engine::Kind<EndLevelUI>("EndLevelUI")
      .Field("window", &EndLevelUI::window)
      .Field("confettiParticle", &EndLevelUI::confettiParticle)
      .Field("stars", &EndLevelUI::stars)
      .Field("noThanks", &EndLevelUI::noThanks)
      .Field("moneyStuff", &EndLevelUI::moneyStuff)
      .Field("continueButton", &EndLevelUI::continueButton)
      .Operation("UI_NextLevel", &EndLevelUI::UI_NextLevel)
      .Operation("UI_Reward", &EndLevelUI::UI_Reward)
      .Operation("NextLevel", &EndLevelUI::NextLevel)
      .Operation("LevelEnd", &EndLevelUI::LevelEnd);
}

// Resets only the statics; a live screen keeps its own flags, so one already left stays left.
void EndLevelUI::ResetStatics() {
  AddedMoney = 0;
  MoneyAnim = 0;
  OnNextLevel.Clear();
  OnStarPlaced.Clear();
}
