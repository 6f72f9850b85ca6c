#pragma once
// The wallet: one balance shared by every balance label, stored under "Money" at every change.
// The balance, its events and the promised level-end credit are inline statics, so other
// modules (the level objects' coins, the level-end screen, the part shop) credit and spend money
// through this header alone, without linking the economy module. The component itself is the
// balance label (a `Text` on the same object).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"

namespace engine {
class Text;
}

class MoneyUI : public engine::Component {
 public:
  static constexpr const char* kMoneyKey = "Money";
  /// A level-end amount that was promised but not yet credited (int, default 0).
  static constexpr const char* kAddedMoneyKey = "AddedMoney";
  /// Balance of a first start.
  static constexpr int kDefaultMoney = 36;
  /// What a negative stored balance reads as.
  static constexpr int kNegativeStoredMoney = 5000;

  /// Raised after every change of the balance, with the new balance.
  static inline engine::Event<int> MoneyChange;
  /// Raised after every credit, with the credited amount (before `MoneyChange`).
  static inline engine::Event<int> OnAddMoney;
  /// Raised by a successful spend, before the amount is taken off, with the object that asked.
  static inline engine::Event<int, engine::Object*> MoneySpend;

  /// The balance. Read from the store on first use, so a credit made before any balance label
  /// was set up adds to the stored balance instead of replacing it.
  static int Money() {
    LoadIfNeeded();
    return _money;
  }

  /// Reads the stored balance ("Money", default 36; a negative value reads as 5000, the store is
  /// not rewritten until the next change). Every balance label does this at its set-up.
  static void LoadBalance() {
    int stored = engine::Preferences::GetInt(kMoneyKey, kDefaultMoney);
    _money = stored < 0 ? kNegativeStoredMoney : stored;
    _loaded = true;
  }

  /// Credits `amount`; a negative amount is ignored (nothing changes, nothing is raised). The
  /// balance stops at the largest int instead of wrapping round to a negative one.
  static void AddMoney(int amount) {
    if (amount < 0) return;
    Credit(amount);
    OnAddMoney.Raise(amount);
    MoneyChange.Raise(_money);
  }

  /// Spends `amount` when the balance covers it: raises `MoneySpend(amount, target)`, takes it
  /// off, stores the balance and raises `MoneyChange`. False, with nothing changed or raised,
  /// when the balance is short or the amount is negative (a negative spend would be a credit).
  static bool TryGetMoney(int amount, engine::Object* target) {
    if (amount < 0 || Money() < amount) return false;
    MoneySpend.Raise(amount, target);
    _money -= amount;
    engine::Preferences::SetInt(kMoneyKey, _money);
    MoneyChange.Raise(_money);
    return true;
  }

  /// Credits an amount that was promised under "AddedMoney" and clears the promise in the same
  /// change (both keys are written before any listener runs, so they reach the store in one
  /// commit): a crash can neither pay the promise twice nor lose it. Then raises `OnAddMoney`
  /// and `MoneyChange` as `AddMoney` does. A negative amount only clears the promise.
  static void AddPromisedMoney(int amount) {
    if (amount < 0) {
      engine::Preferences::SetInt(kAddedMoneyKey, 0);
      return;
    }
    Credit(amount);
    engine::Preferences::SetInt(kAddedMoneyKey, 0);
    OnAddMoney.Raise(amount);
    MoneyChange.Raise(_money);
  }

  /// Stores `amount` as the promise of the scene load `scene` (the level-end screen's). A
  /// promise left from an earlier load that no label of this load has taken yet is credited
  /// first, so the new one never overwrites it; and no label set up later in this load takes
  /// the new one (the screen pays it when it is left).
  static void PromiseMoney(int amount, const engine::Scene* scene) {
    TakePendingMoney(scene);
    engine::Preferences::SetInt(kAddedMoneyKey, std::max(amount, 0));
  }

  /// The pending credit of the scene load `scene`: taken (credited and cleared) the first time
  /// it is asked in that load, nothing afterwards. Every balance label asks at its set-up.
  static void TakePendingMoney(const engine::Scene* scene) {
    if (_pendingTakenIn == scene) return;
    _pendingTakenIn = const_cast<engine::Scene*>(scene);
    const int pending = engine::Preferences::GetInt(kAddedMoneyKey, 0);
    if (pending < 0)
      engine::Log::Warning("MoneyUI: stored \"" + std::string(kAddedMoneyKey) + "\" is " + std::to_string(pending) +
                           "; nothing credited, cleared");
    AddPromisedMoney(pending);
  }

  /// Label set-up: reads the balance, finds the label and takes the pending credit.
  void OnCreate() override;
  /// Shows the balance as plain decimal digits.
  void OnLateFrame() override;
  /// Drops every listener of the money events when the label's scene is being unloaded (once
  /// per scene), so every listener subscribes again after a reload; a label destroyed on its own
  /// leaves the other listeners alone.
  void OnTeardown() override;

  static void Register();

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics() {
    _money = 0;
    _loaded = false;
    _pendingTakenIn.Reset();
    _eventsClearedFor.Reset();
    MoneyChange.Clear();
    OnAddMoney.Clear();
    MoneySpend.Clear();
  }

 private:
  static void LoadIfNeeded() {
    if (!_loaded) LoadBalance();
  }

  /// Adds a non-negative amount, saturating, and stores the balance.
  static void Credit(int amount) {
    LoadIfNeeded();
    const int64_t sum = int64_t{_money} + amount;
    _money = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
    engine::Preferences::SetInt(kMoneyKey, _money);
  }

  static inline int _money = 0;
  static inline bool _loaded = false;
  /// The scene load whose pending credit has been taken (none: not yet in this load).
  static inline engine::Ref<engine::Scene> _pendingTakenIn;
  /// The scene whose unloading already cleared the money events.
  static inline engine::Ref<engine::Scene> _eventsClearedFor;

  /// The label on the same object, found at set-up.
  engine::Ref<engine::Text> _text;
};
