/*
 * Turns JSON into detached object trees and scenes, and back. One recursive reader builds an
 * object, its components and its children, registering ids as it goes; references are resolved
 * after all trees of a document exist, and only then does a scene adopt them. Writing runs the
 * other way: the context numbers the whole tree first, so that a reference can name an object
 * written later. A separate walk names each object and component by its place, which lets
 * regenerated parts take over earlier file ids.
 */
#include "engine/data/SceneFile.h"

#include <functional>
#include <optional>

#include "engine/core/AtomicFile.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/Codec.h"
#include "engine/data/Registry.h"

namespace engine {

namespace {

// Names the object in fault messages, as in "object 'Car' (id 7)"; a negative id means it has none
// and is left out.
std::string OwnerOf(const Object& o, int64_t id) {
  std::string s = "object '" + o.name() + "'";
  if (id >= 0) s += " (id " + std::to_string(id) + ")";
  return s;
}

// An absent key is no fault and leaves out untouched, so the value the caller puts there
// beforehand is the default.
template <class T>
void ReadMember(const Json& j, const char* key, T& out, ReadContext& ctx, const FieldPath* at) {
  auto it = j.find(key);
  if (it == j.end()) return;
  FieldPath p{at, key};
  Codec<T>::Read(out, *it, ctx, &p);
}

// The cast is unchecked: this function may be registered only for an UnknownKindComponent, as
// ReadOne does.
std::unique_ptr<Component> CloneUnknown(const Component& c) {
  return std::make_unique<UnknownKindComponent>(static_cast<const UnknownKindComponent&>(c));
}

}  // namespace

// Gives an empty string when the kind is absent or not text.
std::string UnknownKindComponent::kind() const {
  auto it = data_.find("kind");
  return it != data_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns the object only for a root, when parent is null. A child belongs to its parent from the
// moment it is created, so the call for a child returns null even when it succeeds.
std::unique_ptr<Object> SceneFile::ReadOne(const Json& j, ReadContext& ctx, Object* parent, const FieldPath* at,
                                           int depth) {
  if (!j.is_object()) {
    ctx.SetOwner("");
    ctx.WrongType(at, "object", j);
    return nullptr;
  }
  std::string name = "Object";
  ctx.SetOwner("");
  ReadMember(j, "name", name, ctx, at);
  int64_t id = -1;
  std::unique_ptr<Object> owned;
  Object* o;
  if (parent) {
    o = Object::Create(name, parent);
  } else {
    owned = Object::CreateDetached(name);
    o = owned.get();
  }
  // A bad id is reported and the object is read on as one without an id, so references to that
  // number will not find it.
  if (auto it = j.find("id"); it != j.end()) {
    FieldPath p{at, "id"};
    if (it->is_number_integer() && it->get<int64_t>() >= 0) id = it->get<int64_t>();
    else ctx.WrongType(&p, "id (integer of 0 or more)", *it);
  }
  ctx.SetOwner(OwnerOf(*o, id));
  if (id >= 0) {
    FieldPath p{at, "id"};
    ctx.AddId(id, o, &p);
    detail::SetFileId(*o, id);
  }

  // Starts from the object's own tag, so a file without one keeps it. The layer number below
  // starts from the current layer for the same reason.
  std::string tag = o->tag();
  ReadMember(j, "tag", tag, ctx, at);
  o->SetTag(tag);
  if (auto it = j.find("layer"); it != j.end()) {
    FieldPath p{at, "layer"};
    if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l >= 0) o->SetLayer(l);
      else ctx.Report(&p, "unknown layer " + it->dump());
    } else {
      int l = o->layer();
      Codec<int>::Read(l, *it, ctx, &p);
      if (l >= 0 && l < Layers::kCount) o->SetLayer(l);
      else ctx.Report(&p, "layer " + std::to_string(l) + " out of range");
    }
  }
  bool active = true;
  ReadMember(j, "active", active, ctx, at);
  Vec3 position(0), scale(1);
  Quat rotation = math::Identity();
  ReadMember(j, "position", position, ctx, at);
  // Notes whether the rotation itself was read without a fault; faults in earlier members must not
  // count against it.
  const int faultsBefore = ctx.errors();
  ReadMember(j, "rotation", rotation, ctx, at);
  const bool rotationRead = ctx.errors() == faultsBefore;
  ReadMember(j, "scale", scale, ctx, at);
  o->transform().SetLocalPositionAndRotation(position, rotation);
  o->transform().SetLocalScale(scale);
  // Keeps the file's own JSON beside the rotation it produced. WriteObject asks for it with the
  // current rotation and falls back to Euler angles when it gets none.
  if (auto it = j.find("rotation"); it != j.end() && rotationRead)
    detail::SetFileRotation(*o, *it, o->transform().localRotation());

  if (auto it = j.find("components"); it != j.end()) {
    FieldPath pc{at, "components"};
    if (!it->is_array()) {
      ctx.WrongType(&pc, "array", *it);
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& cj = (*it)[i];
        FieldPath p{&pc, {}, static_cast<long>(i)};
        // Set anew for each entry, because the previous component left its own name in the owner
        // text.
        ctx.SetOwner(OwnerOf(*o, id));
        if (!cj.is_object() || !cj.contains("kind") || !cj["kind"].is_string()) {
          ctx.Report(&p, "component without a kind name; skipped");
          continue;
        }
        const std::string kind = cj["kind"].get<std::string>();
        const KindInfo* info = Registry::Find(kind);
        // A registered kind that cannot create a component is treated like an unknown one.
        if (!info || !info->createComponent) {
          // Kept as it is: it does nothing here, and a save writes it back unchanged.
          ctx.Report(&p, "unknown component kind '" + kind + "'; kept as it is, not run");
          Component* kept = o->AddComponent(std::make_unique<UnknownKindComponent>(cj), &CloneUnknown);
          kept->SetEnabled(false);
          // The id is registered even though the component does nothing, so that references to it
          // elsewhere in the file can be resolved.
          if (auto ci = cj.find("id"); ci != cj.end() && ci->is_number_integer() && ci->get<int64_t>() >= 0) {
            FieldPath pi{&p, "id"};
            ctx.AddId(ci->get<int64_t>(), kept, &pi);
            detail::SetFileId(*kept, ci->get<int64_t>());
          }
          continue;
        }
        std::unique_ptr<Component> c = info->createComponent();
        if (auto e = cj.find("enabled"); e != cj.end()) {
          bool en = true;
          FieldPath pe{&p, "enabled"};
          Codec<bool>::Read(en, *e, ctx, &pe);
          c->SetEnabled(en);
        }
        // The object takes ownership here; the raw pointer is what the id table and the field
        // reader use from now on.
        Component* raw = o->AddComponent(std::move(c), info->clone);
        int64_t cid = -1;
        if (auto ci = cj.find("id"); ci != cj.end()) {
          FieldPath pi{&p, "id"};
          if (ci->is_number_integer() && ci->get<int64_t>() >= 0) {
            cid = ci->get<int64_t>();
            ctx.AddId(cid, raw, &pi);
            detail::SetFileId(*raw, cid);
          } else {
            ctx.WrongType(&pi, "id (integer of 0 or more)", *ci);
          }
        }
        // Faults in the fields are reported under both the object and the component kind.
        ctx.SetOwner(OwnerOf(*o, id) + ", component " + kind);
        if (auto f = cj.find("fields"); f != cj.end()) {
          // A fresh component holds its defaults, so overwrite is the same as replace here.
          ReadMode was = ctx.mode();
          ctx.SetMode(ReadMode::Overwrite);
          info->read(*raw, *f, ctx);
          ctx.SetMode(was);
        }
      }
    }
  }

  if (auto it = j.find("children"); it != j.end()) {
    FieldPath pc{at, "children"};
    if (!it->is_array()) {
      ctx.SetOwner(OwnerOf(*o, id));
      // The owner text was last set for a component, so the branches that report name the object
      // again first.
      ctx.WrongType(&pc, "array", *it);
    } else if (depth >= kMaxDepth && !it->empty()) {
      ctx.SetOwner(OwnerOf(*o, id));
      ctx.Report(&pc, "tree deeper than " + std::to_string(kMaxDepth) + " levels; children skipped");
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        FieldPath p{&pc, {}, static_cast<long>(i)};
        ReadOne((*it)[i], ctx, o, &p, depth + 1);
      }
    }
  }
  // Last, so that an inactive object's subtree is read like any other.
  if (!active) o->SetActive(false);
  ctx.SetOwner("");
  return owned;
}

std::unique_ptr<Object> SceneFile::ReadTree(const Json& object, ReadContext& ctx) {
  FieldPath at{nullptr, "object"};
  // Null when the JSON is not an object, which has then been reported.
  auto root = ReadOne(object, ctx, nullptr, &at, 0);
  if (root) ctx.AddRoot(root.get());
  ctx.ResolveAll();
  return root;
}

std::vector<std::unique_ptr<Object>> SceneFile::ReadObjects(const Json& doc, ReadContext& ctx) {
  std::vector<std::unique_ptr<Object>> roots;
  // A document without "objects", or one that is not an object at all, gives an empty list without
  // a fault.
  auto it = doc.find("objects");
  if (it == doc.end()) return roots;
  FieldPath po{nullptr, "objects"};
  if (!it->is_array()) {
    ctx.WrongType(&po, "array", *it);
    return roots;
  }
  roots.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    FieldPath p{&po, {}, static_cast<long>(i)};
    // An entry that is not an object is reported and left out, so the result can be shorter than
    // the array and its positions need not match the file's.
    if (auto r = ReadOne((*it)[i], ctx, nullptr, &p, 0)) {
      ctx.AddRoot(r.get());
      roots.push_back(std::move(r));
    }
  }
  // Runs once after the loop, so an object in the first tree can refer to one in the last.
  ctx.ResolveAll();
  return roots;
}

Scene* SceneFile::BuildScene(const Json& doc, const std::string& file, int buildIndex, const std::string& path,
                             int* faults) {
  ReadContext ctx(file);
  std::string name = path;
  // The default name is the last part of the path: "levels/Track1" gives "Track1", and a path
  // without a slash is used whole. A "name" in the document replaces it.
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  std::vector<std::unique_ptr<Object>> roots;
  if (!doc.is_object()) {
    // A discarded document is a failed parse, which the caller reports; here it just gives an
    // empty scene.
    if (!doc.is_discarded()) ctx.WrongType(nullptr, "scene object", doc);
  } else {
    std::string kind = "Scene";
    ReadMember(doc, "kind", kind, ctx, nullptr);
    if (kind != "Scene") {
      FieldPath at{nullptr, "kind"};
      ctx.Report(&at, "a " + kind + " file is not a scene; its objects are read anyway");
    }
    ReadMember(doc, "name", name, ctx, nullptr);
    roots = ReadObjects(doc, ctx);
  }
  Scene* scene = SceneManager::CreateScene(name, buildIndex, path);
  if (faults) *faults = ctx.errors();
  // All roots join in one call, after their references are resolved, so no object is set up while
  // a sibling tree is still missing.
  scene->AdoptAll(std::move(roots));
  return scene;
}

// Expects a context that has already numbered the tree, as WriteTemplate and WriteScene arrange;
// an object the context has no number for is written without an id.
Json SceneFile::WriteObject(const Object& o, WriteContext& ctx) {
  Json j = Json::object();
  if (int64_t id = ctx.IdOf(&o); id >= 0) j["id"] = id;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  FieldPath at{nullptr, o.name()};
  j["position"] = Codec<Vec3>::Write(o.transform().localPosition(), ctx, &at);
  if (const Json* read = detail::FileRotationOf(o, o.transform().localRotation())) j["rotation"] = *read;
  else j["rotation"] = Codec<Vec3>::Write(o.transform().localEulerAngles(), ctx, &at);
  j["scale"] = Codec<Vec3>::Write(o.transform().localScale(), ctx, &at);
  Json comps = Json::array();
  for (const auto& c : o.components()) {
    if (const auto* kept = dynamic_cast<const UnknownKindComponent*>(c.get())) {
      // Only the id is renewed, to match this document's numbering, and only if the component had
      // one; the rest goes out as it was read.
      Json cj = kept->data();
      if (cj.contains("id")) cj["id"] = ctx.IdOf(c.get());
      comps.push_back(std::move(cj));
      continue;
    }
    const KindInfo* info = Registry::Of(*c);
    // Without registration there is nothing to write the fields with, so the component is missing
    // from the file and the log says so.
    if (!info) {
      Log::Warning((ctx.file().empty() ? std::string("save") : ctx.file()) + ": object '" + o.name() +
                   "': component " + c->kindName() + " is not registered; not saved");
      continue;
    }
    Json cj = Json::object();
    cj["kind"] = info->name;
    if (int64_t id = ctx.IdOf(c.get()); id >= 0) cj["id"] = id;
    cj["enabled"] = c->enabled();
    cj["fields"] = info->write(*c, ctx);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  Json children = Json::array();
  for (size_t i = 0; i < o.childCount(); ++i) children.push_back(WriteObject(*o.child(i), ctx));
  j["children"] = std::move(children);
  return j;
}

Json SceneFile::WriteTemplate(const Object& root) {
  WriteContext ctx;
  // Must precede WriteObject, which takes ids and references from this numbering.
  ctx.Number({&root});
  return Json{{"kind", "Template"}, {"format", kFormat}, {"object", WriteObject(root, ctx)}};
}

Json SceneFile::WriteScene(const Scene& scene) {
  WriteContext ctx(scene.path());
  std::vector<const Object*> roots;
  for (Object* r : scene.roots()) roots.push_back(r);
  // Numbers all roots together, so references between trees get ids that are unique in the file.
  ctx.Number(roots);
  Json objects = Json::array();
  for (const Object* r : roots) objects.push_back(WriteObject(*r, ctx));
  return Json{{"kind", "Scene"}, {"format", kFormat}, {"name", scene.name()}, {"objects", std::move(objects)}};
}

std::string SceneFile::Text(const Json& doc) { return doc.dump(2) + "\n"; }

bool SceneFile::Save(const Json& doc, const std::string& file, bool* changed) {
  const std::string text = Text(doc);
  if (changed) *changed = false;
  // Compares the exact text, so a file with the same data but other spacing is written again.
  if (std::optional<std::string> old = ReadWholeFile(file); old && *old == text) return true;
  std::string error;
  // Set before the attempt, so it is true after a failed write as well; the return value tells the
  // two apart.
  if (changed) *changed = true;
  if (!WriteFileAtomically(file, text, &error)) {
    Log::Error("save: cannot write " + file + " (" + error + "); the old file is unchanged");
    return false;
  }
  return true;
}

namespace {

// Walks a tree giving every object and component its place: names with the index among
// same-named siblings, components by kind name and index among that kind.
void WalkPlaces(const Object& o, const std::string& parent, const std::function<void(const Trackable&, const std::string&)>& fn) {
  // Despite its name, parent is the place of o itself; the places of components and children are
  // built from it.
  fn(o, parent);
  std::unordered_map<std::string, int> kinds;
  for (const auto& c : o.components()) {
    std::string kind = c->kindName();
    // A kept component is counted under the kind its file gives, not under the class that holds
    // it.
    if (const auto* kept = dynamic_cast<const UnknownKindComponent*>(c.get())) kind = kept->kind();
    fn(*c, parent + "#" + kind + "[" + std::to_string(kinds[kind]++) + "]");
  }
  // Counts per name, not per position: children Tree, Rock, Tree become Tree[0], Rock[0], Tree[1].
  std::unordered_map<std::string, int> names;
  for (size_t i = 0; i < o.childCount(); ++i) {
    const Object& child = *o.child(i);
    WalkPlaces(child, parent + "/" + child.name() + "[" + std::to_string(names[child.name()]++) + "]", fn);
  }
}

void WalkRoots(const std::vector<Object*>& roots, const std::function<void(const Trackable&, const std::string&)>& fn) {
  // Roots are numbered like siblings, so two roots called Track start the places "Track[0]" and
  // "Track[1]".
  std::unordered_map<std::string, int> names;
  for (const Object* r : roots) WalkPlaces(*r, r->name() + "[" + std::to_string(names[r->name()]++) + "]", fn);
}

}  // namespace

SceneFile::IdPlaces SceneFile::RecordIds(const std::vector<Object*>& roots) {
  IdPlaces places;
  WalkRoots(roots, [&](const Trackable& t, const std::string& place) {
    // Objects without a file id are not recorded. Should two places spell the same, emplace keeps
    // the first one's id.
    if (int64_t id = detail::FileIdOf(t); id >= 0) places.emplace(place, id);
  });
  return places;
}

void SceneFile::ReuseIds(const std::vector<Object*>& roots, const IdPlaces& places) {
  // Filled by a full pass before any id is given out, since the present holder of an id may come
  // later in the walk than the object that would take it.
  std::unordered_map<int64_t, bool> held;
  WalkRoots(roots, [&](const Trackable& t, const std::string&) {
    if (int64_t id = detail::FileIdOf(t); id >= 0) held[id] = true;
  });
  WalkRoots(roots, [&](const Trackable& t, const std::string& place) {
    if (detail::FileIdOf(t) >= 0) return;
    auto it = places.find(place);
    // Say "Track[0]" was recorded with id 7: a new object there gets 7, unless something else in
    // these trees still has it.
    if (it == places.end() || held.count(it->second)) return;
    // Marked at once, so that no second object can receive the same id in this pass.
    held[it->second] = true;
    detail::SetFileId(t, it->second);
  });
}

}  // namespace engine
