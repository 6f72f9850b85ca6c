/*
 * Teaches the data system to read and write the rendering components and the resources they name.
 * RegisterRenderKinds hands SharedAssets one loader per resource type and declares a Kind for each
 * component, whose fields are member pointers or getter and setter pairs. A loader gets a resource
 * path and a `why` string for the reason of a failure. Nested values go through Codec, which
 * reports problems to the ReadContext; since Read returns nothing, the code here compares the
 * context's error count before and after a read to learn whether it worked.
 */
#include "engine/render/RenderKinds.h"

#include <filesystem>

#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCollision.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

// Lets a burst be written as an object such as {"time": 0.5, "count": 20}. The "bursts" field of
// ParticleSystem relies on it, so the specialisation has to stand before RegisterRenderKinds uses
// that field.
template <>
struct RecordFields<ParticleSystem::Burst> {
  static void Describe(FieldList<ParticleSystem::Burst>& f) {
    f.Field("time", &ParticleSystem::Burst::time).Field("count", &ParticleSystem::Burst::count);
  }
};

// Per-renderer overrides: {"_Color": "#FF8000", "_Glossiness": 0.5, "_MainTex": "textures/Wood"}.
// Read by the JSON's type (integer: int, number: float, array or "#...": colour, other text: a
// texture path); the renderer's setter then fits numbers to what its material's shader declares.
template <>
struct Codec<ShaderValues> {
  // A shader value carries a vector, a number, an integer or a texture, and none of these is
  // rewritten by Remap, whose body is therefore empty.
  static constexpr bool kHasRefs = false;
  static Json Write(const ShaderValues& values, WriteContext& ctx, const FieldPath* at) {
    Json o = Json::object();
    for (const auto& [name, v] : values.entries()) {
      // Links the property name to the caller's path by pointer, so the chain is valid only while
      // this call runs.
      FieldPath p{at, name};
      switch (v.type) {
        // Both types are written as the same four numbers, so the file does not record which it
        // was. Reading such an array gives a Color, and SetOverrides turns it back into a Vector
        // when the material's shader declares one.
        case ShaderValueType::Color:
        case ShaderValueType::Vector: o[name] = Codec<Vec4>::Write(v.vector, ctx, &p); break;
        case ShaderValueType::Float: o[name] = Codec<float>::Write(v.number, ctx, &p); break;
        case ShaderValueType::Int: o[name] = v.integer; break;
        case ShaderValueType::Texture: o[name] = Codec<TexturePtr>::Write(v.texture, ctx, &p); break;
      }
    }
    return o;
  }
  static void Read(ShaderValues& values, const Json& j, ReadContext& ctx, const FieldPath* at) {
    if (!j.is_object()) return ctx.WrongType(at, "object of shader properties", j);
    // Values gather here and replace the old ones in one move at the end. JSON of the wrong type
    // thus leaves `values` as it was, while an object replaces the whole set, so a property it
    // does not mention is gone afterwards.
    ShaderValues out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      FieldPath p{at, it.key()};
      const Json& v = it.value();
      // Must come before the is_number() test, which is true for integers as well: 2 is stored as
      // an Int and 2.0 as a Float.
      if (v.is_number_integer()) {
        int i = 0;
        Codec<int>::Read(i, v, ctx, &p);
        out.Set(it.key(), ShaderValue::Int(i));
      } else if (v.is_number()) {
        float f = 0;
        int before = ctx.errors();
        Codec<float>::Read(f, v, ctx, &p);
        // If the error count rose, the property is left out, so a failed read does not become an
        // override of 0.
        if (ctx.errors() == before) out.Set(it.key(), ShaderValue::Float(f));
      } else if (v.is_boolean()) {
        // Booleans are stored as Int, true as 1 and false as 0.
        out.Set(it.key(), ShaderValue::Int(v.get<bool>() ? 1 : 0));
      } else if (v.is_array() || (v.is_string() && v.get_ref<const std::string&>().starts_with("#"))) {
        // Each component starts at 1, so one that the codec does not write stays 1, alpha
        // included.
        struct Rgba {
          float r = 1, g = 1, b = 1, a = 1;
        } c;
        int before = ctx.errors();
        Codec<Rgba>::Read(c, v, ctx, &p);
        if (ctx.errors() == before) out.Set(it.key(), ShaderValue::Color(Vec4(c.r, c.g, c.b, c.a)));
      } else if (v.is_string() || v.is_null()) {
        TexturePtr t;
        Codec<TexturePtr>::Read(t, v, ctx, &p);
        // An empty texture is kept only when the file says null, which is a deliberate override
        // with no texture. A path that yielded no texture is dropped instead.
        if (t || v.is_null()) out.Set(it.key(), ShaderValue::Tex(t));
      } else {
        ctx.WrongType(&p, "number, colour or texture path", v);
      }
    }
    values = std::move(out);
  }
  static void Remap(ShaderValues&, const RemapContext&) {}
};

namespace {

namespace fs = std::filesystem;

// Marks a mesh path that names a generated primitive rather than a file.
constexpr std::string_view kBuiltin = "builtin:";

// The file of a resource path with one of `extensions` (tried in order when the path has none).
std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions, std::string& why,
                     const std::string& what) {
  std::string base = SafeAssetFile(path);
  if (base.empty()) {
    why = "unsafe " + what + " path '" + path + "'";
    return {};
  }
  // The path's own extension counts only if it is in the list. "meshes/Wheel.glb" is looked up as
  // it stands, but "meshes/Wheel.v2" has the extension ".v2", matches nothing and goes on to the
  // second loop as "Wheel.v2.glb".
  std::string ext = fs::path(base).extension().string();
  std::string tried;
  for (const char* e : extensions) {
    if (ext == e) {
      if (fs::is_regular_file(base)) return base;
      // A filled `tried` also tells the code below that an extension was given, so a missing
      // "Wheel.glb" is not searched again as "Wheel.glb.glb" or "Wheel.glb.gltf".
      tried = base;
      break;
    }
  }
  if (tried.empty()) {
    for (const char* e : extensions) {
      std::string file = base + e;
      if (fs::is_regular_file(file)) return file;
      // Collects the candidates for the message, for example "Wheel.glb or Wheel.gltf" with their
      // folders.
      tried += (tried.empty() ? "" : " or ") + file;
    }
  }
  why = "no " + what + " '" + path + "' (" + tried + ")";
  return {};
}

MeshPtr LoadMesh(const std::string& path, std::string& why) {
  // A path with this prefix is never looked up on disk: a name that is not in the table ends in an
  // error. The comparison is exact, so "builtin:Box" is not found while "builtin:box" is.
  if (path.starts_with(kBuiltin)) {
    static const std::pair<const char*, PrimitiveType> kPrimitives[] = {
        {"box", PrimitiveType::Box},         {"sphere", PrimitiveType::Sphere}, {"cylinder", PrimitiveType::Cylinder},
        {"capsule", PrimitiveType::Capsule}, {"plane", PrimitiveType::Plane},   {"quad", PrimitiveType::Quad}};
    std::string_view name = std::string_view(path).substr(kBuiltin.size());
    for (const auto& [n, type] : kPrimitives)
      if (name == n) {
        MeshPtr m = primitives::Create(type);
        // The name keeps the prefix, so it is the same text that a data file uses to ask for the
        // mesh.
        m->name = path;
        return m;
      }
    why = "no built-in mesh '" + path + "' (box, sphere, cylinder, capsule, plane, quad)";
    return nullptr;
  }
  std::string file = FindFile(path, {".glb", ".gltf"}, why, "mesh");
  if (file.empty()) return nullptr;
  MeshPtr m = meshfile::Load(file);
  if (!m) why = "mesh '" + path + "' could not be read";
  return m;
}

// The texture's name is the path as it was asked for, not the file found: "textures/Wood" loads
// Wood.png and is named "textures/Wood".
TexturePtr LoadTexture(const std::string& path, std::string& why) {
  std::string file = FindFile(path, {".png"}, why, "texture");
  if (file.empty()) return nullptr;
  TexturePtr t = Texture::Load(file);
  if (!t) why = "texture '" + path + "' could not be read";
  else t->name = path;
  return t;
}

// A property's value from its JSON, typed by the shader's declaration when it has one, else by
// the JSON: numbers are floats, arrays and "#RRGGBB" colours, other text a texture path.
bool ReadProperty(const std::string& name, const Json& j, const Shader& shader, ShaderValue& out, ReadContext& ctx,
                  const FieldPath* at) {
  // FindProperty writes `type` only when it returns true, so each branch below must either assign
  // it or return before the switch reads it.
  ShaderValueType type;
  if (!shader.FindProperty(name, type)) {
    // Without a declaration a whole number such as 2 becomes a Float here, unlike in the override
    // codec above, which keeps it as an Int until the material is known.
    if (j.is_number()) type = ShaderValueType::Float;
    else if (j.is_array() || (j.is_string() && j.get_ref<const std::string&>().starts_with("#"))) type = ShaderValueType::Color;
    else if (j.is_string()) type = ShaderValueType::Texture;
    else return ctx.WrongType(at, "number, colour or texture path", j), false;
  }
  switch (type) {
    case ShaderValueType::Float: {
      float f = 0;
      int before = ctx.errors();
      Codec<float>::Read(f, j, ctx, at);
      // `out` is assigned even after a failed read; the caller may use it only when the function
      // returns true.
      out = ShaderValue::Float(f);
      return ctx.errors() == before;
    }
    case ShaderValueType::Int: {
      int i = 0;
      int before = ctx.errors();
      // The shader parser files GLSL bool uniforms under Int, so true and false have to be
      // accepted for this type, as 1 and 0.
      if (j.is_boolean()) i = j.get<bool>() ? 1 : 0;
      else Codec<int>::Read(i, j, ctx, at);
      out = ShaderValue::Int(i);
      return ctx.errors() == before;
    }
    // Both types go through the same four components, so a Vector property accepts whatever a
    // Color one does; only the tag of the result differs.
    case ShaderValueType::Color:
    case ShaderValueType::Vector: {
      struct Rgba {
        float r = 1, g = 1, b = 1, a = 1;
      } c;
      int before = ctx.errors();
      Codec<Rgba>::Read(c, j, ctx, at);
      Vec4 v(c.r, c.g, c.b, c.a);
      out = type == ShaderValueType::Color ? ShaderValue::Color(v) : ShaderValue::Vector(v);
      return ctx.errors() == before;
    }
    case ShaderValueType::Texture: {
      TexturePtr t;
      int before = ctx.errors();
      Codec<TexturePtr>::Read(t, j, ctx, at);
      out = ShaderValue::Tex(t);
      // An empty texture counts as not read even when no error was reported, so null in a material
      // file leaves the property unset. In the overrides of a renderer null is kept.
      return ctx.errors() == before && t;
    }
  }
  return false;
}

// Failures come in two grades. A refused path, an unreadable file or a document that is not a
// material gives null and fills `why`. A bad field inside a valid material is only reported
// through the ReadContext, and the material is returned with the fields that could be read.
MaterialPtr LoadMaterial(const std::string& path, std::string& why) {
  std::string file = Resources::FileOf(path);
  if (file.empty()) {
    why = "unsafe material path '" + path + "'";
    return nullptr;
  }
  Json doc;
  std::string error;
  if (!Resources::ReadJsonFile(file, doc, error)) {
    // Depends on the exact text "missing file" from Resources::ReadJsonFile; if that wording
    // changes, a missing material gets the general message instead.
    why = error == "missing file" ? "no material '" + path + "' (" + file + ")" : file + ": " + error;
    return nullptr;
  }
  // The object test has to come first, because value() throws when called on JSON of another type.
  if (!doc.is_object() || doc.value("kind", std::string()) != "Material") {
    why = file + ": not a material (field 'kind' must be \"Material\")";
    return nullptr;
  }
  ReadContext ctx(file);
  ctx.SetOwner("material");
  std::string shader = "Lit";
  if (auto it = doc.find("shader"); it != doc.end()) {
    FieldPath at{nullptr, "shader"};
    Codec<std::string>::Read(shader, *it, ctx, &at);
  }
  // The shader must be settled before the properties are read, since ReadProperty asks it for the
  // declared type of each one.
  auto m = Material::Create(shader);
  m->name = path;
  if (auto it = doc.find("renderQueue"); it != doc.end()) {
    FieldPath at{nullptr, "renderQueue"};
    int queue = -1;
    Codec<int>::Read(queue, *it, ctx, &at);
    m->SetRenderQueue(queue);
  }
  if (auto it = doc.find("properties"); it != doc.end()) {
    FieldPath props{nullptr, "properties"};
    if (!it->is_object()) {
      ctx.WrongType(&props, "object", *it);
    } else {
      for (auto p = it->begin(); p != it->end(); ++p) {
        FieldPath at{&props, p.key()};
        ShaderValue v;
        if (ReadProperty(p.key(), p.value(), *m->shader(), v, ctx, &at)) m->Set(p.key(), v);
      }
    }
  }
  // Catches misspelt keys, which would otherwise be ignored without a word. A new top-level field
  // must be added to this condition as well as read above, or files that use it are reported.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "kind" && it.key() != "shader" && it.key() != "renderQueue" && it.key() != "properties") {
      FieldPath at{nullptr, it.key()};
      ctx.Report(&at, "no such field");
    }
  return m;
}

// Asks the shared mesh store, whose loader is LoadMesh, so a collider accepts the same paths as a
// renderer, "builtin:box" included, and a failed load leaves its reason in `why`.
std::shared_ptr<const CollisionMesh> LoadCollisionMesh(const std::string& path, std::string& why) {
  MeshPtr m = SharedAssets<Mesh>::Load(path, &why);
  if (!m) return nullptr;
  return ToCollisionMesh(*m);
}

// Numbers in a file are fitted to the first material's declarations (a whole number where the
// shader declares a float, say); a value that still does not fit is ignored with the renderer's
// own log line.
template <class R>
void SetOverrides(R& r, ShaderValues values) {
  // Clearing first makes the given set complete: an override that is absent from `values` does not
  // survive from before.
  r.ClearOverrides();
  MaterialPtr m = r.sharedMaterial();
  for (const auto& [name, value] : values.entries()) {
    ShaderValue v = value;
    ShaderValueType declared;
    // With no material, or for a name its shader does not declare, the value is passed on as read.
    if (m && m->shader()->FindProperty(name, declared)) {
      // For a declared float, Int 1 becomes 1.0. For a declared int, 2.0 becomes Int 2, but 2.5
      // does not survive the trip through int and back, stays a Float and is refused by
      // SetOverride. A Color for a declared Vector keeps its four numbers and changes only its
      // tag.
      if (declared == ShaderValueType::Float && v.type == ShaderValueType::Int) v = ShaderValue::Float(static_cast<float>(v.integer));
      else if (declared == ShaderValueType::Int && v.type == ShaderValueType::Float && v.number == static_cast<float>(static_cast<int>(v.number)))
        v = ShaderValue::Int(static_cast<int>(v.number));
      else if (declared == ShaderValueType::Vector && v.type == ShaderValueType::Color) v.type = ShaderValueType::Vector;
    }
    r.SetOverride(name, v);
  }
}

// Fields every renderer shares (Renderer itself is abstract, so it is no kind of its own).
template <class R>
void RendererFields(Kind<R>& k) {
  // "materials" stands before "overrides" because SetOverrides fits its values to the first
  // material, which must already be in place. The `template` keyword is required since the type of
  // `k` depends on R.
  k.template Property<std::vector<MaterialPtr>>(
       "materials", [](const R& r) { return r.sharedMaterials(); },
       [](R& r, std::vector<MaterialPtr> v) { r.SetSharedMaterials(std::move(v)); })
      .template Property<ShaderValues>("overrides", [](const R& r) { return r.overrides(); }, &SetOverrides<R>)
      .template Property<bool>(
          "visible", [](const R& r) { return r.isVisible(); }, [](R& r, bool v) { r.SetVisible(v); });
}

}  // namespace

void RegisterRenderKinds() {
  // The strings are what data files contain, so renaming one breaks the files that use it, while
  // the C++ enumerators can change freely.
  RegisterEnum<ProjectionType>({{"Perspective", ProjectionType::Perspective}, {"Orthographic", ProjectionType::Orthographic}});
  RegisterEnum<ClearMode>({{"Color", ClearMode::Color}, {"DepthOnly", ClearMode::DepthOnly}, {"Nothing", ClearMode::Nothing},
                           {"Skybox", ClearMode::Skybox}});
  RegisterEnum<ParticleShape>({{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
  RegisterEnum<TextAlignment>({{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
  SharedAssets<Mesh>::SetLoader("mesh", &LoadMesh);
  SharedAssets<Material>::SetLoader("material", &LoadMaterial);
  SharedAssets<Texture>::SetLoader("texture", &LoadTexture);
  // The word "mesh" serves two stores; the template argument decides which loader runs, this one
  // or LoadMesh.
  SharedAssets<const CollisionMesh>::SetLoader("mesh", &LoadCollisionMesh);

  // Field binds a public member directly, while Property, used further down, goes through a getter
  // and a setter.
  Kind<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);

  // Needs a name, because RendererFields takes the kind by non-const reference and a temporary
  // cannot bind to that.
  Kind<MeshRenderer> meshRenderer("MeshRenderer");
  RendererFields(meshRenderer);

  Kind<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
  RendererFields(skinned);
  // The mesh first: the weights that follow are checked against its blend shapes.
  skinned
      .Property<MeshPtr>(
          "sharedMesh", [](const SkinnedMeshRenderer& r) { return r.sharedMesh(); },
          [](SkinnedMeshRenderer& r, MeshPtr m) {
            // Applying data that names the current mesh again does not run SetSharedMesh a second
            // time.
            if (m != r.sharedMesh()) r.SetSharedMesh(std::move(m));
          })
      .Property<std::vector<float>>(
          "blendShapeWeights",
          [](const SkinnedMeshRenderer& r) {
            // Gives one weight for each blend shape of the current mesh, so the list is empty
            // without a mesh.
            std::vector<float> w;
            if (r.sharedMesh())
              for (size_t i = 0; i < r.sharedMesh()->blendShapes.size(); ++i)
                w.push_back(r.GetBlendShapeWeight(static_cast<int>(i)));
            return w;
          },
          [](SkinnedMeshRenderer& r, std::vector<float> w) {
            // Weights are matched by index. A list shorter than the mesh's shapes leaves the rest
            // alone: two weights on a mesh with three shapes set shapes 0 and 1.
            for (size_t i = 0; i < w.size(); ++i) r.SetBlendShapeWeight(static_cast<int>(i), w[i]);
          });

  Kind<LineRenderer> line("LineRenderer");
  RendererFields(line);
  line.Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);

  Kind<ParticleSystem> particles("ParticleSystem");
  RendererFields(particles);
  // "bursts" is a list of records described by RecordFields at the top of the file, and "shape"
  // takes the names registered for ParticleShape.
  particles.Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("shape", &ParticleSystem::shape)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shapeRotation", &ParticleSystem::shapeRotation)
      .Field("seed", &ParticleSystem::seed)
      .Field("destroyWhenFinished", &ParticleSystem::destroyWhenFinished)
      // Bindings call these with the children included, as the component's defaults do.
      .Operation("Play", [](ParticleSystem& p) { p.Play(); })
      .Operation("Stop", [](ParticleSystem& p) { p.Stop(); })
      .Operation("StopAndClear", [](ParticleSystem& p) { p.Stop(true, StopBehavior::StopEmittingAndClear); })
      .Operation("Clear", [](ParticleSystem& p) { p.Clear(); })
      .Operation("Emit", &ParticleSystem::Emit);

  Kind<TextLabel> text("TextLabel");
  RendererFields(text);
  // SetText is reachable in two ways: as the setter behind the "text" field and as the operation
  // at the end of this chain, which hands over its argument directly.
  text.Property<std::string>(
          "text", [](const TextLabel& t) { return t.text(); }, [](TextLabel& t, std::string s) { t.SetText(std::move(s)); })
      .Property<float>(
          "fontSize", [](const TextLabel& t) { return t.fontSize(); }, [](TextLabel& t, float s) { t.SetFontSize(s); })
      .Property<Vec4>(
          "color", [](const TextLabel& t) { return t.color(); }, [](TextLabel& t, Vec4 c) { t.SetColor(c); })
      .Property<TextAlignment>(
          "alignment", [](const TextLabel& t) { return t.alignment(); },
          [](TextLabel& t, TextAlignment a) { t.SetAlignment(a); })
      .Operation("SetText", &TextLabel::SetText);

  // A temporary is enough for this kind and the next, since neither goes through RendererFields.
  Kind<Camera>("Camera")
      .Field("projection", &Camera::projection)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearMode", &Camera::clearMode)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("skybox", &Camera::skybox)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("viewportRect", &Camera::viewportRect);

  Kind<CameraRig>("CameraRig")
      .Field("follow", &CameraRig::follow)
      .Field("followOffset", &CameraRig::followOffset)
      .Field("damping", &CameraRig::damping)
      .Field("fieldOfView", &CameraRig::fieldOfView)
      .Field("camera", &CameraRig::camera)
      .Operation("Snap", &CameraRig::Snap);
}

}  // namespace engine
