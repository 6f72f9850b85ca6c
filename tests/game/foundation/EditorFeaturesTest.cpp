/*
 * Checks the helpers that build, prune and fill objects: finding or creating children, destroying
 * unused children and components, and reading, writing, copying and resetting component fields by
 * their registered names. Every case runs once in play mode and once in edit mode, because
 * destruction waits for the end of the frame in the first and happens at once in the second. Tests
 * therefore call Settle, or Step when playing, between a removal and the checks on it, and hold
 * the doomed objects in Ref, which turns false once they are gone.
 */
#include "game/foundation/EditorFeatures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {

// A nested record that describes its own fields, so Reset can be seen to reach inside it. Its
// starting values are not zero, which keeps "reset to zero" apart from "reset to the starting
// value".
struct Span {
  float lo = 5;
  float hi = 9;
  static void DescribeFields(FieldList<Span>& f) { f.Field("lo", &Span::lo).Field("hi", &Span::hi); }
};
// One member for each sort of field the helpers must handle. Nearly all start away from their
// type's default, for the same reason as in Span.
struct Probe : Component {
  int count = 1;
  float speed = 2;
  std::string label = "probe";
  Ref<Object> target;
  bool on = true;
  Vec3 offset{1, 2, 3};
  std::vector<int> list{4, 5};
  Span span;
};
struct Other : Component {
  bool flag = false;
};

// A component kind's name and its field values as JSON text, the input of SettingUpObject.
struct Pair {
  std::string Type;
  std::string Data;
};

// Each case runs in play mode (deferred destruction) and in edit mode (immediate).
class EditorFeaturesTest : public FoundationFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // Only fields registered here can be reached by name, so a member added to Probe needs its line
  // here before SetValues, CopyValues or Reset can touch it.
  EditorFeaturesTest() {
    Kind<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("target", &Probe::target)
        .Field("on", &Probe::on)
        .Field("offset", &Probe::offset)
        .Field("list", &Probe::list)
        .Field("span", &Probe::span);
    Kind<Other>("Other").Field("flag", &Other::flag);
    Application::SetPlaying(playing());
  }
  // Play mode is global state; it is put back on so that an edit-mode case does not leak into
  // later tests.
  ~EditorFeaturesTest() override { Application::SetPlaying(true); }
  bool playing() const { return GetParam(); }
  // Ends the frame in play mode, so deferred destruction has happened in either mode.
  void Settle() {
    if (playing()) Step();
  }
};

// The parent is moved, scaled and turned so that a child which kept a world pose would show it:
// the local pose must be the identity. The second call finds the first child instead of adding
// another.
TEST_P(EditorFeaturesTest, FindOrCreateObjectCreatesOneChildWithAnIdentityPose) {
  Object* parent = Object::Create("holder");
  parent->transform().SetPosition(Vec3(5, 0, 0));
  parent->transform().SetLocalScale(Vec3(2));
  parent->transform().SetEulerAngles(Vec3(0, 90, 0));
  Object* a = EditorFeatures::FindOrCreateObject(*parent, "Chunk");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->transform().localPosition(), Vec3(0));
  EXPECT_EQ(a->transform().localScale(), Vec3(1));
  EXPECT_EQ(a->transform().localRotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(EditorFeatures::FindOrCreateObject(*parent, "Chunk"), a);
  EXPECT_EQ(parent->childCount(), 1u);
}

// The slash means a path only while searching. When "a/c" is not found, the new object goes
// directly under the given parent with the slash in its name, not under "a".
TEST_P(EditorFeaturesTest, FindOrCreateObjectFollowsAPathAndNamesANewChildByTheWholeText) {
  Object* parent = Object::Create("holder");
  Object* a = Object::Create("a", parent);
  Object* b = Object::Create("b", a);
  EXPECT_EQ(EditorFeatures::FindOrCreateObject(*parent, "a/b"), b);
  Object* made = EditorFeatures::FindOrCreateObject(*parent, "a/c");
  EXPECT_EQ(made->name(), "a/c");
  EXPECT_EQ(made->parent(), parent);
}

// In play mode a child marked for destruction is still returned by FindOrCreateObject in the same
// frame. Code that clears and rebuilds children within one frame would get back an object that is
// about to vanish.
TEST_P(EditorFeaturesTest, DestroyIsDeferredInPlayAndImmediateInEditMode) {
  Object* parent = Object::Create("holder");
  Ref<Object> child = Object::Create("Chunk", parent);
  EditorFeatures::DestroyAllChildren(*parent);
  if (playing()) {
    // Still there, and still found by name, until the end of the frame.
    EXPECT_TRUE(child);
    EXPECT_EQ(EditorFeatures::FindOrCreateObject(*parent, "Chunk"), child.get());
    Step();
  }
  EXPECT_FALSE(child);
  EXPECT_EQ(parent->childCount(), 0u);
}

// Only direct children are compared with the list. Neither grandchild is listed, yet the one under
// `keep` survives and the one under `drop` goes with its parent.
TEST_P(EditorFeaturesTest, DestroyNotUsedObjectsKeepsTheKeptAndLeavesGrandchildrenToTheirParents) {
  Object* parent = Object::Create("holder");
  Ref<Object> keep = Object::Create("keep", parent);
  Ref<Object> drop = Object::Create("drop", parent);
  Ref<Object> grandKeep = Object::Create("grand", keep.get());
  Ref<Object> grandDrop = Object::Create("grand", drop.get());

  // The first call passes a std::array and the second a std::vector, so the parameter has to
  // accept both.
  std::array<Object*, 2> all = {keep.get(), drop.get()};
  EditorFeatures::DestroyNotUsedObjects(*parent, all);
  Settle();
  EXPECT_TRUE(keep && drop && grandKeep && grandDrop);

  std::vector<Object*> some = {keep.get()};
  EditorFeatures::DestroyNotUsedObjects(*parent, some);
  Settle();
  EXPECT_TRUE(keep && grandKeep);
  EXPECT_FALSE(drop || grandDrop);
}

// The call returns the object it was given. An empty list means that nothing is in use, so every
// remaining component goes.
TEST_P(EditorFeaturesTest, RemoveUnusedComponentsKeepsOnlyTheUsedOnes) {
  Object* o = Object::Create("o");
  Ref<Probe> probe = o->AddComponent<Probe>();
  Ref<Other> other = o->AddComponent<Other>();
  std::vector<Component*> used = {other.get()};
  EXPECT_EQ(&EditorFeatures::RemoveUnusedComponents(*o, used), o);
  Settle();
  EXPECT_FALSE(probe);
  EXPECT_TRUE(other);

  EditorFeatures::RemoveUnusedComponents(*o, std::vector<Component*>{});
  Settle();
  EXPECT_TRUE(o->components().empty());
  EXPECT_EQ(o->transform().localScale(), Vec3(1));  // the transform is not a component to lose
}

// A RectTransform is listed among the components, unlike the plain transform, so it needs an
// exception of its own: with an empty list the Image goes and the rectangle stays.
TEST_P(EditorFeaturesTest, RemoveUnusedComponentsKeepsTheRectangleTransformOfAUiObject) {
  Object* o = Object::Create("ui");
  Ref<RectTransform> rect = o->AddComponent<RectTransform>();
  Ref<Image> image = o->AddComponent<Image>();
  EditorFeatures::RemoveUnusedComponents(*o, std::vector<Component*>{});
  Settle();
  EXPECT_TRUE(rect);
  EXPECT_FALSE(image);
  EXPECT_EQ(o->components().size(), 1u);
}

TEST_P(EditorFeaturesTest, CreateOrGetComponentAddsOnlyWhenMissing) {
  Object* o = Object::Create("o");
  Probe* p = EditorFeatures::CreateOrGetComponent<Probe>(*o);
  EXPECT_EQ(EditorFeatures::CreateOrGetComponent<Probe>(*o), p);
  EXPECT_EQ(o->components().size(), 1u);
}

// SetValues merges: members missing from the text keep their values.
TEST_P(EditorFeaturesTest, SetValuesChangesOnlyTheNamedMembersAndRefusesMalformedText) {
  Object* o = Object::Create("o");
  auto* p = o->AddComponent<Probe>();
  p->label = "kept";
  EXPECT_TRUE(EditorFeatures::SetValues(*p, R"({"count": 7})"));
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->speed, 2.0f);
  EXPECT_EQ(p->label, "kept");

  LogCapture logs;
  // The text breaks off after a readable "count": 9. The count must stay at 7, so nothing may be
  // written before the whole text has parsed, and the refusal logs exactly one line.
  EXPECT_FALSE(EditorFeatures::SetValues(*p, R"({"count": 9, )"));
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_P(EditorFeaturesTest, CopyValuesAndResetGoThroughTheDesignerFields) {
  Object* o = Object::Create("o");
  Object* target = Object::Create("target");
  auto* from = o->AddComponent<Probe>();
  from->count = 4;
  from->label = "copied";
  from->target = target;
  auto* to = Object::Create("p")->AddComponent<Probe>();
  EditorFeatures::CopyValues(*from, *to);
  EXPECT_EQ(to->count, 4);
  EXPECT_EQ(to->label, "copied");
  // The reference is copied as a reference: both components point to the same target object.
  EXPECT_EQ(to->target.get(), target);
  // Comparing the full field values also covers the fields not checked one by one above.
  EXPECT_EQ(EditorFeatures::GetValues(*to), EditorFeatures::GetValues(*from));

  // Every field to its type's own default (zero, false, empty, none), not to the starting
  // values the class gives it; nested records too.
  EditorFeatures::Reset(*to);
  EXPECT_EQ(to->count, 0);
  EXPECT_EQ(to->speed, 0.0f);
  EXPECT_EQ(to->label, "");
  EXPECT_FALSE(to->target);
  EXPECT_FALSE(to->on);
  EXPECT_EQ(to->offset, Vec3(0));
  EXPECT_TRUE(to->list.empty());
  EXPECT_EQ(to->span.lo, 0.0f);
  EXPECT_EQ(to->span.hi, 0.0f);
}

// A component already present is reused, not replaced: `existing` stays valid and takes only the
// count from the text. Kinds that no pair names are removed.
TEST_P(EditorFeaturesTest, SettingUpObjectLeavesExactlyTheNamedComponentsWithTheirValues) {
  Object* o = Object::Create("o");
  auto* existing = o->AddComponent<Probe>();
  existing->label = "before";
  existing->speed = 9;
  Ref<Other> stray = o->AddComponent<Other>();
  const std::vector<Pair> pairs = {{"Probe", R"({"count": 3})"}};
  EditorFeatures::SettingUpObject(*o, pairs);
  Settle();
  EXPECT_FALSE(stray);
  ASSERT_EQ(o->components().size(), 1u);
  EXPECT_EQ(existing->count, 3);
  EXPECT_EQ(existing->speed, 9.0f);  // values not in the text stay
  EXPECT_EQ(existing->label, "before");

  // A missing kind is added and gets the pair's values; an unknown kind is one line.
  LogCapture logs;
  // The empty "{}" keeps Probe on the object without changing it. The unknown kind is logged and
  // skipped, and does not stop the other pairs from being applied.
  const Pair more[] = {{"Probe", "{}"}, {"Other", R"({"flag": true})"}, {"NoSuchKind", "{}"}};
  EditorFeatures::SettingUpObject(*o, more);
  Settle();
  Other* added = o->GetComponent<Other>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->flag);
  EXPECT_EQ(o->components().size(), 2u);
  EXPECT_EQ(logs.Count("NoSuchKind"), 1);
}

// Bool() supplies false and true, so each TEST_P above appears twice, with the suffix Editing or
// Playing.
INSTANTIATE_TEST_SUITE_P(PlayAndEdit, EditorFeaturesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Playing" : "Editing"; });

}  // namespace
