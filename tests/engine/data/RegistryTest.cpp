// The component registry: kinds by name, fields to and from JSON, operations by name.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

TEST(Registry, CreatesComponentsByKindNameAndReportsRegisteredNames) {
  DataRunner r;
  Object* o = Object::Create("Holder");
  Component* c = Registry::AddComponent(*o, "Probe");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dynamic_cast<Probe*>(c), nullptr);
  EXPECT_EQ(c->kindName(), "Probe");
  EXPECT_EQ(Probe::created, 1) << "an active object's new component is set up at once";
  LogCapture log;
  EXPECT_EQ(Registry::AddComponent(*o, "Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Nope"));
  // Component kinds and record kinds share the registry, but Create makes only components, so a
  // known record name still gives null.
  EXPECT_EQ(Registry::Create("Settings"), nullptr) << "a record kind is not a component";
}

TEST(Registry, ValuesAreCompactJsonInDeclarationOrder) {
  DataRunner r;
  Object* o = Object::Create("Holder");
  auto* m = o->AddComponent<Mover>();
  m->speed = 0.1f;
  // The float is written in its short form. Widened to double, 0.1f would print as
  // 0.10000000149011612.
  EXPECT_EQ(Registry::GetValues(*m), R"({"speed":0.1,"target":null})");
}

TEST(Registry, OverwriteKeepsMembersNotPresentAndReplaceRestoresDefaults) {
  DataRunner r;
  Object* o = Object::Create("Holder");
  auto* p = o->AddComponent<Probe>();
  p->speed = 9;
  p->label = "mine";
  p->stats.level = 4;
  p->stats.power = 3;
  p->levels = {7, 8};

  // Without a read context of its own, SetValues overwrites: only members named in the text
  // change, inside the nested stats too.
  ASSERT_TRUE(Registry::SetValues(*p, R"({"hits": 5, "stats": {"level": 6}})"));
  EXPECT_EQ(p->hits, 5);
  EXPECT_EQ(p->speed, 9) << "absent members keep their values";
  EXPECT_EQ(p->label, "mine");
  EXPECT_EQ(p->stats.level, 6);
  EXPECT_EQ(p->stats.power, 3) << "a nested record is overwritten member by member";
  EXPECT_EQ(p->levels, (std::vector<int>{7, 8}));

  ReadContext ctx("replace", ReadMode::Replace);
  // Replace resets what the text leaves out. The level drops from 6 to its default 1, although
  // stats itself is named.
  Registry::FromJson(*p, Json::parse(R"({"hits": 2, "stats": {"power": 1}})"), ctx);
  EXPECT_EQ(p->hits, 2);
  EXPECT_EQ(p->speed, 1.5f) << "replace gives absent members the kind's defaults";
  EXPECT_EQ(p->label, "probe");
  EXPECT_EQ(p->stats.level, 1);
  EXPECT_EQ(p->stats.power, 1);
  EXPECT_TRUE(p->levels.empty());
  EXPECT_EQ(ctx.errors(), 0);
}

TEST(Registry, CopyingValuesBetweenComponentsKeepsReferencesToLiveObjects) {
  DataRunner r;
  Object* a = Object::Create("A");
  Object* target = Object::Create("Target");
  auto* from = a->AddComponent<Mover>();
  from->speed = 3;
  from->target = target;
  auto* to = Object::Create("B")->AddComponent<Mover>();
  // The target passes through JSON text and has to come back as the same live object, with no
  // scene file to look it up in.
  ASSERT_TRUE(Registry::SetValues(*to, Registry::GetValues(*from)));
  EXPECT_EQ(to->speed, 3);
  EXPECT_EQ(to->target.get(), target);
}

TEST(Registry, MalformedValuesChangeNothing) {
  DataRunner r;
  auto* m = Object::Create("A")->AddComponent<Mover>();
  m->speed = 2;
  LogCapture log;
  // The text breaks off after a complete speed member. Speed stays 2, so parsing has to succeed
  // before the first field is written.
  EXPECT_FALSE(Registry::SetValues(*m, R"({"speed": 5,)", "stamp"));
  EXPECT_EQ(m->speed, 2);
  EXPECT_EQ(log.Count("stamp"), 1);
}

// Each row writes one member of the wrong type: the field keeps its value and one line names it.
TEST(Registry, WrongTypeKeepsFieldAndNamesIt) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Some rows aim at silent conversions. 4294967296 is 2^32 and would wrap to 0 in 32 bits, and
  // 1e39 is above the largest float, about 3.4e38. The row with two bad axes must still log one
  // line, and an unknown member such as "sped" is reported, not skipped.
  const Case cases[] = {
      {R"({"flag": 1})", "flag"},
      {R"({"hits": 2.5})", "hits"},
      {R"({"hits": 99999999999})", "hits"},
      {R"({"speed": "fast"})", "speed"},
      {R"({"label": 3})", "label"},
      {R"({"offset": [1, 2]})", "offset"},
      {R"({"cell": [1.5, 2]})", "cell"},
      // Numbers are range-checked before they are converted, whatever their form.
      {R"({"hits": 1e30})", "hits"},
      {R"({"hits": -1e19})", "hits"},
      {R"({"hits": 18446744073709551615})", "hits"},
      {R"({"speed": 1e300})", "speed"},
      {R"({"offset": [0, -1e300, 0]})", "offset"},
      {R"({"cell": [3000000000, 0]})", "cell"},
      {R"({"cell": {"x": 0.7}})", "cell"},
      {R"({"cell": {"x": 1e30, "y": 0.5}})", "cell"},
      {R"({"levels": [1, 1e30]})", "levels[1]"},
      {R"({"stats": {"power": 1e39}})", "stats.power"},
      {R"({"mode": 4294967296})", "mode"},
      {R"({"turn": "up"})", "turn"},
      {R"({"tint": "#12"})", "tint"},
      {R"({"mode": "Swim"})", "mode"},
      {R"({"levels": [1, "x"]})", "levels[1]"},
      {R"({"stats": {"level": true}})", "stats.level"},
      {R"({"other": "nowhere"})", "other"},
      {R"({"settings": "NoSuchRecord"})", "settings"},
      {R"({"settings": "prefabs/Coin"})", "settings"},
      {R"({"onDone": [{"operation": "UI_Start"}]})", "onDone[0].target"},
      {R"({"sped": 1})", "sped"},
  };
  DataRunner r;
  for (const Case& c : cases) {
    // A new Probe per row, so a value changed by one case cannot hide or cause a failure in the
    // next.
    auto* p = Object::Create("Holder")->AddComponent<Probe>();
    // Taken before the write as a full snapshot, so a change to some other field would show up
    // too.
    Json before = Registry::ToJson(*p);
    LogCapture log;
    Registry::SetValues(*p, c.json, "case.json");
    EXPECT_EQ(log.lines().size(), 1u) << c.json << "\n" << log.Joined();
    EXPECT_TRUE(log.Contains(std::string("field '") + c.field + "'")) << c.json << "\n" << log.Joined();
    EXPECT_TRUE(log.Contains("case.json")) << c.json;
    // Lists and references are set as a whole (a bad element or target reads as its default).
    const std::string f = c.field;
    // These four may differ from the snapshot. With [1, "x"], for example, the list is replaced
    // and only its bad element falls back to a default.
    if (f != "levels[1]" && f != "onDone[0].target" && f != "other" && f != "settings") {
      EXPECT_EQ(Registry::ToJson(*p), before) << c.json << " changed a value";
    }
  }
}

TEST(Registry, FieldsAcceptTheirAlternativeForms) {
  DataRunner r;
  auto* p = Object::Create("Holder")->AddComponent<Probe>();
  // Uses the second form of each field: an object for a vector, an array for a colour, a number
  // for an enum. 3.0 counts as an integer because it is whole.
  ASSERT_TRUE(Registry::SetValues(*p, R"({"offset": {"x": 4}, "tint": [0, 0.5, 1], "mode": 2, "hits": 3.0,
                                          "turn": [0, 0, 0, 2], "cell": [3.0, -2]})"));
  EXPECT_EQ(p->cell, Vec2i(3, -2)) << "integer vectors take whole numbers as the scalar reader does";
  EXPECT_EQ(p->offset, Vec3(4, 1, 0)) << "an axis not named keeps its value";
  EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
  // Only three colour parts are given, so alpha reads as 1.
  EXPECT_FLOAT_EQ(p->tint.a, 1.0f);
  EXPECT_EQ(p->mode, Mode::Fly);
  EXPECT_EQ(p->hits, 3);
  // The input (0,0,0,2) has length 2, and dividing by it gives w = 1.
  EXPECT_FLOAT_EQ(p->turn.w, 1.0f) << "quaternions are normalised";
  Json j = Registry::ToJson(*p);
  // The mode was read as the number 2 but is written by name, so saved text does not depend on
  // enum numbers.
  EXPECT_EQ(j["mode"], "Fly");
  EXPECT_EQ(j["tint"], Json::parse("[0, 0.5, 1, 1]"));
}

TEST(Registry, InvokeChecksTheArgument) {
  DataRunner r;
  auto* p = Object::Create("Holder")->AddComponent<Probe>();
  EXPECT_TRUE(Registry::Invoke(*p, "SetSpeed", Argument(2)));
  EXPECT_EQ(p->speedArg, 2.0f) << "an int is accepted where a float is wanted";
  LogCapture log;
  // Text is not accepted for this operation. The call returns false before the operation runs,
  // which the unchanged restart count confirms.
  EXPECT_FALSE(Registry::Invoke(*p, "Restart", Argument("yes")));
  EXPECT_FALSE(Registry::Invoke(*p, "Jump"));
  EXPECT_EQ(p->restarts, 0);
  // One line for each refused call. The accepted one above came before the capture.
  EXPECT_EQ(log.lines().size(), 2u);
}

namespace {
class HeavyMover : public Mover {
 public:
  int weight = 10;
  // A const method that changes only a static counter, so the test can see the call and also
  // covers binding const operations.
  void Brake() const { ++brakes; }
  static inline int brakes = 0;
};
}  // namespace

TEST(Registry, DerivedKindTakesOverBaseFieldsAndOperations) {
  DataRunner r;
  // Registration comes before the first HeavyMover is made, and Base carries over Mover's fields
  // and operations so they need not be listed again.
  Kind<HeavyMover>("HeavyMover").Base<Mover>().Field("weight", &HeavyMover::weight).Operation("Brake", &HeavyMover::Brake);
  auto* h = Object::Create("Truck")->AddComponent<HeavyMover>();
  EXPECT_EQ(h->kindName(), "HeavyMover");
  ASSERT_TRUE(Registry::SetValues(*h, R"({"speed": 2, "weight": 3})"));
  EXPECT_EQ(h->speed, 2);
  EXPECT_EQ(h->weight, 3);
  // Base fields come first, then the kind's own. The float speed is written as 2.0 and the integer
  // weight as 3, so the text keeps the two types apart.
  EXPECT_EQ(Registry::GetValues(*h), R"({"speed":2.0,"target":null,"weight":3})");
  EXPECT_TRUE(Registry::Invoke(*h, "Brake"));
  EXPECT_EQ(HeavyMover::brakes, 1);
}
