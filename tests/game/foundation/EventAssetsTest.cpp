/*
 * Checks how event assets pass a raise on to their listeners. Many cases build an EventHandler
 * through the Handler helper, raise the asset and compare the log of names, whose order is the
 * order of the calls. The asset and the log are fixture members, so every case starts with fresh
 * ones. The later cases cover loading by name, the bus that carries a sender and a payload, and a
 * listener that removes itself in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "game/foundation/EventHandler.h"
#include "game/foundation/ScriptableEvent.h"
#include "game/foundation/ScriptableEventBus.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {

class EventAssets : public FoundationFixture {
 protected:
  // A handler on its own object that appends `name` to `log` whenever it forwards.
  EventHandler* Handler(ScriptableEvent* asset, const std::string& name, bool active = true) {
    // The object stays detached while the event and the listener are set, because a component on a
    // live object is set up as soon as it is added. Adopt takes ownership back from the released
    // pointer.
    Object* o = Object::CreateDetached(name).release();
    o->SetActive(active);
    auto* h = o->AddComponent<EventHandler>();
    h->event = asset;
    h->OnEvent.AddListener(Delegate<>([this, name] { log.push_back(name); }));
    runner->scene().Adopt(std::unique_ptr<Object>(o));
    return h;
  }
  ScriptableEvent asset;
  std::vector<std::string> log;
};

TEST_F(EventAssets, HandlerForwardsOnlyWhileSwitchedOnAndOncePerRaise) {
  EventHandler* h = Handler(&asset, "h");
  asset.Invoke();
  h->SetEnabled(false);
  asset.Invoke();
  h->SetEnabled(true);
  asset.Invoke();
  // An inactive object counts as switched off just as a disabled component does. Of the five
  // raises, the second and fourth fall in such a gap, which leaves three names in the log.
  h->object().SetActive(false);
  asset.Invoke();
  h->object().SetActive(true);
  h->SetEnabled(false);
  h->SetEnabled(true);
  asset.Invoke();
  // Four switch-ons and three switch-offs leave one subscription, not several.
  EXPECT_EQ(log, (std::vector<std::string>{"h", "h", "h"}));
  EXPECT_EQ(asset.listenerCount(), 1u);
}

TEST_F(EventAssets, HandlersRunInTheOrderTheyWereSwitchedOn) {
  EventHandler* a = Handler(&asset, "a", false);
  EventHandler* b = Handler(&asset, "b", false);
  // Both handlers were adopted inactive, so neither has subscribed yet. Activation order decides,
  // not creation order.
  b->object().SetActive(true);
  a->object().SetActive(true);
  asset.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

TEST_F(EventAssets, DestroyedHandlerLeavesTheAsset) {
  EventHandler* h = Handler(&asset, "h");
  Object::Destroy(&h->object());
  asset.Invoke();  // still there until the end of the frame
  Step();
  asset.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"h"}));
  EXPECT_EQ(asset.listenerCount(), 0u);
}

TEST_F(EventAssets, HandlerWithoutAnAssetLogsAndDoesNotFail) {
  // The capture must exist before the handler, since the message is written while the scene adopts
  // the object.
  LogCapture logs;
  Handler(nullptr, "none");
  EXPECT_EQ(logs.Count("EventHandler on 'none': no event asset"), 1);
}

TEST_F(EventAssets, RaisingWithoutListenersDoesNothing) {
  asset.Invoke();
  ScriptableEventBus bus;
  bus.Invoke(nullptr, 0.5f);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventAssets, SceneBindingRaisesTheAssetByName) {
  Handler(&asset, "h");
  EXPECT_TRUE(Registry::Invoke(asset, "Invoke"));
  EXPECT_EQ(log, (std::vector<std::string>{"h"}));
}

TEST_F(EventAssets, LoadReadsFromTheEventsFolderAndSharesOneAsset) {
  ScriptableEvent* fadeEnd = ScriptableEvent::Load("FadeEnd");
  // A fatal check, because the next line dereferences the pointer.
  ASSERT_NE(fadeEnd, nullptr);
  EXPECT_EQ(fadeEnd->path(), "Events/FadeEnd");
  EXPECT_EQ(ScriptableEvent::Load("FadeEnd"), fadeEnd);
  EXPECT_NE(ScriptableEventBus::Load("LevelProgress"), nullptr);
}

TEST_F(EventAssets, LoadOfAMissingOrWrongKindAssetGivesNoneAndOneLine) {
  LogCapture logs;
  EXPECT_EQ(ScriptableEvent::Load("NoSuchEvent"), nullptr);
  EXPECT_EQ(logs.Count("NoSuchEvent"), 1);
  logs.Clear();
  EXPECT_EQ(ScriptableEvent::Load("LevelProgress"), nullptr);  // a bus, not a plain event
  EXPECT_EQ(logs.Count("LevelProgress"), 1);
}

TEST_F(EventAssets, BusCarriesSenderAndPayloadInSubscriptionOrder) {
  ScriptableEventBus bus;
  Object* sender = Object::Create("sender");
  std::vector<std::string> got;
  bus.Subscribe([&](const Trackable* s, const std::any& data) {
    // any_cast throws on another type, so the payload must be raised as a float and not as a
    // double. to_string prints six decimals, which turns 0.25 into "0.250000".
    got.push_back(std::string(s == sender ? "sender" : "other") + ":" + std::to_string(std::any_cast<float>(data)));
  });
  bus.Subscribe([&](const Trackable*, const std::any& data) { got.push_back(data.type() == typeid(float) ? "float" : "?"); });
  bus.Invoke(sender, 0.25f);
  EXPECT_EQ(got, (std::vector<std::string>{"sender:0.250000", "float"}));
  // A scene binding raises it with a float and no sender.
  got.clear();
  EXPECT_TRUE(Registry::Invoke(bus, "Invoke", Argument(0.5f)));
  EXPECT_EQ(got, (std::vector<std::string>{"other:0.500000", "float"}));
}

TEST_F(EventAssets, ListenerMayUnsubscribeItselfDuringTheRaise) {
  std::vector<int> order;
  Delegate<> first;
  // The delegate is declared first and assigned afterwards, so that its body can capture and
  // remove the very delegate that was subscribed.
  first = Delegate<>(nullptr, &order, [&] {
    order.push_back(1);
    asset.Unsubscribe(first);
  });
  asset.Subscribe(first);
  asset.Subscribe([&] { order.push_back(2); });
  asset.Invoke();
  asset.Invoke();
  // The first raise gives 1 and 2, so the removal does not make the raise skip the next listener.
  // The second raise gives only 2.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

}  // namespace
