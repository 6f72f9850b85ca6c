// The wallet over the real stored-preferences store and its balance labels in real scenes: the
// balance read at every label's set-up, the pending level-end credit taken once per scene load
// and cleared in the same commit that pays it, credits and spends with their events in order,
// the money events dropped once when the scene goes (not when one label goes), and the coin
// burst's pool and flight.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/data/Json.h"
#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/flow/economy/CollectingEffect.h"
#include "tests/game/flow/economy/EconomyFixture.h"

using namespace engine;

namespace {

class Wallet : public EconomyFixture {
 protected:
  Wallet() {
    canvas = MakeCanvas();
    Listen();
  }
  /// Hears the three events in order as "add N", "balance N", "spend N".
  void Listen() {
    MoneyUI::OnAddMoney.Add([this](int a) { heard.push_back("add " + std::to_string(a)); });
    MoneyUI::MoneyChange.Add([this](int b) { heard.push_back("balance " + std::to_string(b)); });
    MoneyUI::MoneySpend.Add([this](int a, Object*) { heard.push_back("spend " + std::to_string(a)); });
  }
  Object* Label(Object* parent = nullptr) { return Place("prefabs/economy/MoneyLabel", parent ? parent : canvas); }
  static std::string Shown(Object* label) { return label->FindChild("Amount")->GetComponent<Text>()->text; }

  Object* canvas = nullptr;
  std::vector<std::string> heard;
};

struct SetUpCase {
  const char* name;
  std::optional<int> money;
  std::optional<int> pending;
  int balance;
  std::vector<std::string> heard;
  std::optional<PreferenceValue> storedMoney;  // committed after the set-up
};

TEST_F(Wallet, ALabelsSetUpReadsTheBalanceAndTakesThePendingCreditOnceInTheCommitThatClearsIt) {
  const std::vector<SetUpCase> rows = {
      {"a first start", std::nullopt, std::nullopt, 36, {"add 0", "balance 36"}, PreferenceValue(36)},
      {"a stored balance", 120, std::nullopt, 120, {"add 0", "balance 120"}, PreferenceValue(120)},
      {"a negative stored balance reads 5000; the zero credit stores it", -1, std::nullopt, 5000,
       {"add 0", "balance 5000"}, PreferenceValue(5000)},
      {"a pending 40 is credited", 36, 40, 76, {"add 40", "balance 76"}, PreferenceValue(76)},
      {"a negative pending amount (an edited store) pays nothing", 36, -7, 36, {}, PreferenceValue(36)},
  };
  for (const SetUpCase& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row is a new start: fresh statics (no listeners left from the row before).
    MoneyUI::ResetStatics();
    Preferences::DeleteAll();
    Preferences::Flush();
    if (row.money) Preferences::SetInt(MoneyUI::kMoneyKey, *row.money);
    if (row.pending) Preferences::SetInt(MoneyUI::kAddedMoneyKey, *row.pending);
    Preferences::Flush();
    LoadNewScene([&] { canvas = MakeCanvas(); });
    Listen();
    heard.clear();
    LogCapture logs;
    Object* label = Label();
    EXPECT_EQ(MoneyUI::Money(), row.balance);
    EXPECT_EQ(heard, row.heard);
    EXPECT_EQ(logs.Count("AddedMoney"), row.pending && *row.pending < 0 ? 1 : 0) << logs.Joined();
    Step();
    EXPECT_EQ(Shown(label), std::to_string(row.balance)) << "the label shows the balance from its first late frame";
    EXPECT_EQ(Committed(MoneyUI::kMoneyKey), row.storedMoney);
    EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0) << "the promise is cleared in the same commit";

    // A second label of the same load, and one set up later in it, credit nothing more.
    heard.clear();
    Label();
    Step();
    Label();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(MoneyUI::Money(), row.balance);
  }
}

TEST_F(Wallet, ThePendingCreditOfAReloadIsPaidOnceAndNotAgainByLaterLoads) {
  Preferences::SetInt(MoneyUI::kMoneyKey, 100);
  Preferences::SetInt(MoneyUI::kAddedMoneyKey, 40);
  Label();
  EXPECT_EQ(MoneyUI::Money(), 140);
  for (int reload = 0; reload < 3; ++reload) {
    LoadNewScene([&] { canvas = MakeCanvas(); });
    Label();
    Label();
    EXPECT_EQ(MoneyUI::Money(), 140) << "reload " << reload;
  }
  EXPECT_EQ(CommittedInt(MoneyUI::kMoneyKey), 140);
}

TEST_F(Wallet, APromiseMadeInThisLoadIsNotTakenByALabelSetUpAfterIt) {
  // The level-end screen promises 60 while the game runs; a balance label switched on later in
  // the same load (a window opening) must not pay it: the screen pays it when it is left.
  Preferences::SetInt(MoneyUI::kMoneyKey, 10);
  Object* window = Object::Create("Window", canvas);
  window->SetActive(false);
  Label(window);
  MoneyUI::PromiseMoney(60, canvas->scene());
  window->SetActive(true);
  EXPECT_EQ(MoneyUI::Money(), 10);
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 60);
  // The next load pays it, once.
  LoadNewScene([&] { canvas = MakeCanvas(); });
  Label();
  EXPECT_EQ(MoneyUI::Money(), 70);
}

TEST_F(Wallet, APromiseOverAnUntakenOneFromAnEarlierLoadCreditsTheOldOneFirst) {
  Preferences::SetInt(MoneyUI::kMoneyKey, 10);
  Preferences::SetInt(MoneyUI::kAddedMoneyKey, 25);
  // No label was set up in this load yet: the old promise is paid before the new one is stored.
  MoneyUI::PromiseMoney(60, SceneManager::ActiveScene());
  EXPECT_EQ(MoneyUI::Money(), 35);
  EXPECT_EQ(heard, (std::vector<std::string>{"add 25", "balance 35"}));
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 60);
}

struct ChangeCase {
  const char* name;
  int start;
  std::function<bool()> change;
  bool result;
  int balance;
  std::vector<std::string> heard;
};

TEST_F(Wallet, CreditsAndSpendsChangeStoreAndAnnounceInOrderAndRefuseWhatIsNotSound) {
  const std::vector<ChangeCase> rows = {
      {"a credit", 36, [] { MoneyUI::AddMoney(14); return true; }, true, 50, {"add 14", "balance 50"}},
      {"a credit of 0 still announces", 36, [] { MoneyUI::AddMoney(0); return true; }, true, 36, {"add 0", "balance 36"}},
      {"a negative credit is ignored", 36, [] { MoneyUI::AddMoney(-5); return true; }, true, 36, {}},
      {"the balance stops at the largest int", INT_MAX - 5, [] { MoneyUI::AddMoney(10); return true; }, true, INT_MAX,
       {"add 10", "balance " + std::to_string(INT_MAX)}},
      {"a spend of exactly the balance leaves 0", 36, [] { return MoneyUI::TryGetMoney(36, nullptr); }, true, 0,
       {"spend 36", "balance 0"}},
      {"one more than the balance is refused", 36, [] { return MoneyUI::TryGetMoney(37, nullptr); }, false, 36, {}},
      {"a negative spend is refused, not credited", 36, [] { return MoneyUI::TryGetMoney(-20, nullptr); }, false, 36, {}},
      {"a promised amount is credited and cleared", 36, [] { MoneyUI::AddPromisedMoney(64); return true; }, true, 100,
       {"add 64", "balance 100"}},
  };
  for (const ChangeCase& row : rows) {
    SCOPED_TRACE(row.name);
    Preferences::SetInt(MoneyUI::kMoneyKey, row.start);
    Preferences::SetInt(MoneyUI::kAddedMoneyKey, 64);
    MoneyUI::LoadBalance();
    heard.clear();
    EXPECT_EQ(row.change(), row.result);
    EXPECT_EQ(MoneyUI::Money(), row.balance);
    EXPECT_EQ(heard, row.heard);
    EXPECT_EQ(CommittedInt(MoneyUI::kMoneyKey), row.balance);
  }
  EXPECT_EQ(CommittedInt(MoneyUI::kAddedMoneyKey), 0) << "the last row cleared the promise";
}

TEST_F(Wallet, TheSpendTellsWhoAskedBeforeTheAmountIsTakenOff) {
  Object* shopButton = Object::Create("BuyButton");
  int balanceSeen = -1;
  Object* asker = nullptr;
  MoneyUI::MoneySpend.Add([&](int, Object* target) {
    balanceSeen = MoneyUI::Money();
    asker = target;
  });
  MoneyUI::AddMoney(0);
  ASSERT_TRUE(MoneyUI::TryGetMoney(30, shopButton));
  EXPECT_EQ(balanceSeen, 36);
  EXPECT_EQ(asker, shopButton);
}

// A scene component that listens to the balance from its creation, as the shop buttons do.
class BalanceListener : public Component {
 public:
  static inline int heard = 0;
  void OnCreate() override { MoneyUI::MoneyChange.Add(this, &BalanceListener::OnChange); }
  void OnChange(int) { ++heard; }
};

TEST_F(Wallet, TheMoneyEventsAreDroppedOnceWhenTheSceneGoesNotWhenOneLabelGoes) {
  Kind<BalanceListener>("BalanceListener");
  BalanceListener::heard = 0;
  Object* popupLabel = Label();
  Label();
  Object::Create("Shop")->AddComponent<BalanceListener>();
  heard.clear();
  // A window with its own balance label closes for good: the other listeners keep hearing.
  Object::Destroy(popupLabel);
  Step();
  MoneyUI::AddMoney(5);
  EXPECT_EQ(heard, (std::vector<std::string>{"add 5", "balance 41"}));
  EXPECT_EQ(BalanceListener::heard, 1);

  // The scene reloads: everything that listened is dropped once, before the new scene's
  // listeners subscribe, and those keep hearing.
  LoadNewScene([&] {
    canvas = MakeCanvas();
    Label();
    Object::Create("Shop")->AddComponent<BalanceListener>();
  });
  heard.clear();
  BalanceListener::heard = 0;
  MoneyUI::AddMoney(1);
  EXPECT_TRUE(heard.empty()) << "the old scene's listeners are gone";
  EXPECT_EQ(BalanceListener::heard, 1) << "the new scene's listener subscribed after the drop";
  EXPECT_EQ(MoneyUI::MoneyChange.Count(), 1u);
}

// --- The coin burst ---

class CoinBurst : public Wallet {
 protected:
  CoinBurst() {
    label = Label();
    label->GetComponent<RectTransform>()->anchoredPosition = Vec2(300, 800);
    coin = label->FindChild("Coin");
    burst = Place("prefabs/economy/CoinBurst")->GetComponent<CollectingEffect>();
    burst->endPoint = coin;
    Step();
  }
  size_t Flying() const {
    size_t n = 0;
    Object* container = &burst->object();
    for (size_t i = 0; i < container->childCount(); ++i)
      if (container->child(i)->activeSelf()) ++n;
    return n;
  }
  Object* label = nullptr;
  Object* coin = nullptr;
  CollectingEffect* burst = nullptr;
};

// Asks for a burst at its creation, as anything set up with the scene could.
class EarlyAsker : public Component {
 public:
  static inline bool found = false;
  void OnCreate() override { found = static_cast<bool>(CollectingEffect::Instance); }
};

TEST_F(CoinBurst, TheBurstIsSetUpBeforeEveryOtherComponentOfItsScene) {
  Kind<EarlyAsker>("EarlyAsker");
  EarlyAsker::found = false;
  // A scene whose first object asks, and the burst (as shipped) after it.
  const auto burstFile = ReadWholeFile(std::string(GAME_ASSETS_DIR) + "/prefabs/economy/CoinBurst.json");
  ASSERT_TRUE(burstFile);
  Json scene = {{"kind", "Scene"}, {"format", 1}, {"name", "Game"}};
  scene["objects"] = Json::array({{{"id", 1000}, {"name", "Asker"}, {"components", Json::array({{{"kind", "EarlyAsker"}, {"id", 1001}}})}},
                                  Json::parse(*burstFile)["object"]});
  ASSERT_NE(SceneLoader::LoadSceneDataNow(scene, "burst-order"), nullptr);
  EXPECT_TRUE(EarlyAsker::found) << "order -1000 publishes the instance before order 0 is created";
}

TEST_F(CoinBurst, ABurstLargerThanThePoolGrowsItAndEveryIconFliesToTheCounterAndBack) {
  ASSERT_EQ(burst->idleCount(), 10u) << "the pool's first icons";
  burst->EffectScreenPos(Vec2(540, 600), 25);
  EXPECT_EQ(Flying(), 25u) << "all 25 fly";
  EXPECT_EQ(burst->idleCount(), 1u) << "10 idle, then 16 more made for the last 15 (count - i + 1)";
  // The counter moves while the icons scatter: the travel reads it when the scatter ends.
  label->GetComponent<RectTransform>()->anchoredPosition = Vec2(200, 900);
  Step();
  const Vec3 target = coin->transform().position();
  StepSeconds(CollectingEffect::kScatterSeconds + burst->splicing * 24 / 10.0f + burst->duration + 0.2f);
  EXPECT_EQ(Flying(), 0u);
  EXPECT_EQ(burst->idleCount(), 26u) << "the pool keeps what it made";
  Object* icon = burst->object().child(1);  // child 0 is the template
  EXPECT_NEAR(icon->transform().position().x, target.x, 0.5f);
  EXPECT_NEAR(icon->transform().position().y, target.y, 0.5f);
  // A second burst reuses them: nothing new is made.
  burst->EffectScreenPos(Vec2(540, 600), 25);
  EXPECT_EQ(burst->object().childCount(), 27u) << "the template and 26 icons";
}

TEST_F(CoinBurst, TheIconsScatterWithinTheirRadiusAndLeaveOneAfterAnother) {
  Random::InitState(7);
  burst->EffectScreenPos(Vec2(540, 600), 10);
  StepSeconds(CollectingEffect::kScatterSeconds + 0.02f);
  std::vector<Vec3> scattered;
  for (size_t i = 1; i < burst->object().childCount(); ++i) {
    Object* icon = burst->object().child(i);
    if (!icon->activeSelf()) continue;
    const Vec3 p = icon->transform().position();
    EXPECT_LE(glm::length(Vec2(p.x - 540, p.y - 600)), burst->noiseForce * 100 + 1) << "within the scatter radius";
    scattered.push_back(p);
  }
  ASSERT_EQ(scattered.size(), 10u);
  // Just over half a second later the first icon has arrived while the last still wait.
  StepSeconds(0.55f);
  EXPECT_LT(Flying(), 10u) << "the first icons arrived";
  EXPECT_GT(Flying(), 0u) << "the last ones leave splicing x t / 10 s after their scatter";
}

TEST_F(CoinBurst, ABurstOfNoIconsDoesNothingAndIconsStillFlyingGoWithTheScene) {
  burst->EffectScreenPos(Vec2(540, 600), 0);
  burst->EffectScreenPos(Vec2(540, 600), -3);
  EXPECT_EQ(Flying(), 0u);
  EXPECT_EQ(burst->idleCount(), 10u);
  burst->EffectScreenPos(Vec2(540, 600), 5);
  Step();
  LoadNewScene({});
  EXPECT_FALSE(CollectingEffect::Instance);
  Step();
  EXPECT_EQ(Tween::Count(), 0u) << "the travels went with their icons";
  Step(60);
}

}  // namespace
