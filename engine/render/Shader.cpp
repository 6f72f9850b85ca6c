/*
 * Finds GLSL shader files by name, expands their includes and parses them into passes, properties
 * and render state. Find asks the cache first, then the folders, and constructs a Shader, whose
 * constructor runs Parse; a name that cannot be loaded gives the shared error shader. One static
 * Cache holds the loaded shaders, the extra folders, the names already reported and the global
 * values, whose version number rises with each change.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Bright magenta, so a missing shader is seen at once and never mistaken for art.
const char* kErrorSource = R"(#pragma queue geometry
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

struct Cache {
  std::map<std::string, ShaderPtr> loaded;
  std::vector<std::string> extraFolders;
  std::set<std::string> reportedMissing;
  ShaderValues globals;
  // Lets a reader that remembers the last number it saw skip unchanged globals. It starts at 1, so
  // a remembered 0 counts as out of date.
  uint64_t globalsVersion = 1;
};
// A function-local static is built on first use, so it also works when called while other statics
// are being initialised.
Cache& C() {
  static Cache c;
  return c;
}

// A file that cannot be opened and an empty file both give an empty string, and ReadShaderFile
// treats either as absent and tries the next folder.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void SetGlobal(const std::string& name, ShaderValue v) {
  C().globals.Set(name, std::move(v));
  ++C().globalsVersion;
}

}  // namespace

Shader::Shader(std::string name, std::string source) : name_(std::move(name)), source_(std::move(source)) { Parse(); }

namespace {

// Applies the render-state pragma `words` (after "#pragma") to `st`; false when it is not one.
bool ApplyPragma(std::istringstream& words, const std::string& w1, RenderState& st) {
  std::string w2;
  words >> w2;
  // Unknown words do not fail but pick the last choice in each chain: "blend foo" turns blending
  // off, and "zwrite foo" leaves depth writing on.
  if (w1 == "blend") st.blend = w2 == "alpha" ? BlendMode::Alpha : w2 == "additive" ? BlendMode::Additive : BlendMode::Off;
  else if (w1 == "zwrite") st.depthWrite = w2 != "off";
  else if (w1 == "colormask") st.colorWrite = w2 != "off";
  else if (w1 == "ztest") st.depthTest = w2 == "always" ? DepthTest::Always : w2 == "less" ? DepthTest::Less : DepthTest::LessEqual;
  else if (w1 == "cull") st.cull = w2 == "off" ? CullMode::Off : w2 == "front" ? CullMode::Front : CullMode::Back;
  else if (w1 == "stencil") {
    if (st.stencilCompare == StencilCompare::Off) st.stencilCompare = StencilCompare::Always;
    std::vector<std::string> t{w2};
    for (std::string w; words >> w;) t.push_back(w);
    // Reads key and value pairs: "ref 300 comp equal pass replace" gives reference 255 after
    // clamping, Equal and Replace. A last word without a partner is ignored.
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
      const std::string &key = t[i], &value = t[i + 1];
      if (key == "ref") st.stencilRef = std::clamp(std::atoi(value.c_str()), 0, 255);
      else if (key == "comp")
        st.stencilCompare = value == "equal"      ? StencilCompare::Equal
                            : value == "notequal" ? StencilCompare::NotEqual
                            : value == "never"    ? StencilCompare::Never
                            : value == "off"      ? StencilCompare::Off
                                                  : StencilCompare::Always;
      else if (key == "pass")
        st.stencilPass = value == "replace" ? StencilOp::Replace
                         : value == "zero"  ? StencilOp::Zero
                         : value == "incr"  ? StencilOp::Increment
                                            : StencilOp::Keep;
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

void Shader::Parse() {
  // Split into the shared part and the passes.
  std::vector<std::string> parts(1);
  {
    std::istringstream in(source_);
    std::string line;
    while (std::getline(in, line)) {
      // Only a "#pass" at the very start of a line splits the text, and the rest of that line is
      // dropped. What precedes the first one is the part shared by the passes.
      if (line.rfind("#pass", 0) == 0) {
        parts.emplace_back();
        continue;
      }
      parts.back() += line + "\n";
    }
  }
  RenderState shared;
  auto scan = [&](const std::string& text, RenderState& st) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string w0, w1;
      words >> w0 >> w1;
      if (w0 == "#pragma") {
        if (w1 == "queue") {
          std::string w2;
          words >> w2;
          if (w2 == "transparent") queue_ = renderqueue::kTransparent;
          else if (w2 == "geometry") queue_ = renderqueue::kGeometry;
          else if (w2 == "background") queue_ = renderqueue::kBackground;
          else if (!w2.empty() && std::isdigit(static_cast<unsigned char>(w2[0]))) queue_ = std::atoi(w2.c_str());
        } else {
          ApplyPragma(words, w1, st);
        }
      } else if (w0 == "uniform") {
        std::string w2;
        words >> w2;
        // Cuts the name at a semicolon or bracket, so "_Weights[4];" is filed as "_Weights".
        std::string name = w2.substr(0, w2.find_first_of(";[ "));
        ShaderValueType t;
        if (w1 == "vec4") t = ShaderValueType::Color;
        else if (w1 == "vec3" || w1 == "vec2") t = ShaderValueType::Vector;
        else if (w1 == "float") t = ShaderValueType::Float;
        else if (w1 == "int" || w1 == "bool") t = ShaderValueType::Int;
        else if (w1 == "sampler2D") t = ShaderValueType::Texture;
        else continue;  // matrices and the like are the engine's own
        // The engine sets these per draw itself; as properties they would be overwritten by
        // their defaults.
        if (name.empty() || name == "_WorldSpaceCameraPos" || name == "_Time" || name == "_ScreenParams") continue;
        properties_[name] = t;
        if (size_t at = line.find("// default"); at != std::string::npos) {
          // Skips the ten characters of "// default" and reads up to four numbers: "// default
          // 0.5" gives (0.5, 0, 0, 0).
          std::istringstream nums(line.substr(at + 10));
          Vec4 d(0);
          for (int k = 0; k < 4 && (nums >> d[k]); ++k) {
          }
          defaults_[name] = d;
        }
      }
    }
  };
  scan(parts[0], shared);
  if (parts.size() == 1) {
    passes_.push_back({parts[0], shared});
    return;
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    RenderState st = shared;
    scan(parts[i], st);
    // The #line directive restarts the compiler's line count at the pass's own text, so its
    // messages do not count the shared part.
    passes_.push_back({parts[0] + "#line 1\n" + parts[i], st});
  }
}

bool Shader::FindProperty(const std::string& name, ShaderValueType& type) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return false;
  type = it->second;
  return true;
}

// An undeclared name is treated as a Float. Without a "// default" note a Color is all ones and
// other numbers are 0.
ShaderValue Shader::DefaultValue(const std::string& name) const {
  ShaderValueType t = ShaderValueType::Float;
  FindProperty(name, t);
  auto it = defaults_.find(name);
  Vec4 d = it != defaults_.end() ? it->second : (t == ShaderValueType::Color ? Vec4(1) : Vec4(0));
  switch (t) {
    case ShaderValueType::Color: return ShaderValue::Color(d);
    case ShaderValueType::Vector: return ShaderValue::Vector(d);
    case ShaderValueType::Float: return ShaderValue::Float(d.x);
    case ShaderValueType::Int: return ShaderValue::Int(static_cast<int>(d.x));
    case ShaderValueType::Texture: return ShaderValue::Tex(nullptr);
  }
  return ShaderValue::Float(0);
}

bool Shader::Compatible(ShaderValueType declared, ShaderValueType type) {
  auto vec = [](ShaderValueType t) { return t == ShaderValueType::Color || t == ShaderValueType::Vector; };
  // Color and Vector both hold four floats and may stand in for each other. Int and Float may not,
  // which is why SetOverrides converts them beforehand.
  return declared == type || (vec(declared) && vec(type));
}

ShaderPtr Shader::Error() {
  // Built once and kept outside the Cache, so ResetCache does not drop it.
  static ShaderPtr error = [] {
    auto s = std::make_shared<Shader>("Hidden/Error", kErrorSource);
    s->error_ = true;
    return s;
  }();
  return error;
}

namespace {

// Rejects an empty name, one containing ".." and one starting with a slash; a name with a
// subfolder, such as "fx/Glow", passes. ReadShaderFile answers a rejected name as if the file were
// absent.
bool SafeName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

// The text of the shader file `name` from the first folder that has it (empty when none does).
std::string ReadShaderFile(const std::vector<std::filesystem::path>& folders, const std::string& name) {
  if (!SafeName(name)) return {};
  for (const auto& folder : folders)
    if (std::string src = ReadFile(folder / (name + ".glsl")); !src.empty()) return src;
  return {};
}

// Replaces every line `#include "Name"` with the text of the shader file Name (looked up as
// shaders are), so shaders share functions and uniform declarations. False, with `why` set, for
// an include that is missing or nests too deep.
bool ExpandIncludes(std::string& src, const std::vector<std::filesystem::path>& folders, int depth, std::string& why) {
  std::istringstream in(src);
  std::string out, line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string directive, quoted;
    words >> directive >> quoted;
    if (directive != "#include") {
      out += line + "\n";
      continue;
    }
    // A name without double quotes around it becomes empty, which is then reported as a missing
    // include.
    std::string included = quoted.size() > 2 && quoted.front() == '"' && quoted.back() == '"' ? quoted.substr(1, quoted.size() - 2) : "";
    std::string text = ReadShaderFile(folders, included);
    if (text.empty()) {
      why = "cannot be read: its include " + quoted + " is missing";
      return false;
    }
    // Find starts at depth 0, so a chain of eight includes works and a ninth fails. This also ends
    // the recursion when a file includes itself.
    if (depth >= 8) {
      why = "cannot be read: its includes nest too deep";
      return false;
    }
    if (!ExpandIncludes(text, folders, depth + 1, why)) return false;
    out += text;
  }
  // `src` is replaced only once all its includes have been expanded.
  src = std::move(out);
  return true;
}

}  // namespace

ShaderPtr Shader::Find(const std::string& name) {
  auto& c = C();
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
  std::vector<std::filesystem::path> folders;
  if (!Application::assetsPath().empty()) folders.push_back(std::filesystem::path(Application::assetsPath()) / "shaders");
  // Added folders come after the assets folder, so a shader there wins over one of the same name
  // elsewhere.
  for (const auto& f : c.extraFolders) folders.emplace_back(f);
  std::string src = ReadShaderFile(folders, name), why;
  if (src.empty()) {
    why = "not found";
  } else if (ExpandIncludes(src, folders, 0, why)) {
    auto s = std::make_shared<Shader>(name, std::move(src));
    c.loaded[name] = s;
    return s;
  }
  // A failed name is not cached, so the next Find searches the folders again, but it is logged
  // only once until ResetCache.
  if (c.reportedMissing.insert(name).second)
    Log::Error(Format("Shader '{0}' {1}; drawing with the error shader", name, why));
  return Error();
}

void Shader::AddSearchPath(std::string folder) { C().extraFolders.push_back(std::move(folder)); }

// Shaders still held through a ShaderPtr stay alive, and a later Find loads a fresh one. Global
// values are untouched; ClearGlobals empties those.
void Shader::ResetCache() {
  C().loaded.clear();
  C().extraFolders.clear();
  C().reportedMissing.clear();
}

void Shader::SetGlobalColor(const std::string& name, Vec4 color) { SetGlobal(name, ShaderValue::Color(color)); }
void Shader::SetGlobalVector(const std::string& name, Vec4 vector) { SetGlobal(name, ShaderValue::Vector(vector)); }
void Shader::SetGlobalFloat(const std::string& name, float value) { SetGlobal(name, ShaderValue::Float(value)); }
void Shader::SetGlobalInt(const std::string& name, int value) { SetGlobal(name, ShaderValue::Int(value)); }
void Shader::SetGlobalTexture(const std::string& name, TexturePtr texture) { SetGlobal(name, ShaderValue::Tex(std::move(texture))); }

Vec4 Shader::GetGlobalColor(const std::string& name) {
  const ShaderValue* v = C().globals.Find(name);
  return v ? v->vector : Vec4(0);
}
// Colours and vectors are stored in the same member, so one lookup serves both.
Vec4 Shader::GetGlobalVector(const std::string& name) { return GetGlobalColor(name); }
float Shader::GetGlobalFloat(const std::string& name) {
  const ShaderValue* v = C().globals.Find(name);
  return v ? v->number : 0.0f;
}
const ShaderValues& Shader::globals() { return C().globals; }
void Shader::ClearGlobals() {
  C().globals.Clear();
  // Clearing counts as a change too, so a reader comparing versions notices that the values are
  // gone.
  ++C().globalsVersion;
}
uint64_t Shader::globalsVersion() { return C().globalsVersion; }

}  // namespace engine
