#pragma once
// The wallet: one balance shared by every balance label, stored under "Money" at every change.
// The balance and its events are inline statics, so lower modules (the level objects' coins)
// credit money through this header alone, without linking the flow module.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"

class MoneyUI : public engine::Component {
 public:
  static constexpr const char* kMoneyKey = "Money";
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

  /// Credits `amount`; a negative amount is ignored (nothing changes, nothing is raised).
  static void AddMoney(int amount) {
    if (amount < 0) return;
    LoadIfNeeded();
    _money += amount;
    engine::Preferences::SetInt(kMoneyKey, _money);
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

  /// Back to the state of a new process (tests, tools).
  static void ResetStatics() {
    _money = 0;
    _loaded = false;
    MoneyChange.Clear();
    OnAddMoney.Clear();
    MoneySpend.Clear();
  }

 private:
  static void LoadIfNeeded() {
    if (!_loaded) LoadBalance();
  }

  static inline int _money = 0;
  static inline bool _loaded = false;
};
