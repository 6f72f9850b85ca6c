#pragma once
// Shaders are GLSL files looked up by name: "Unlit/Transparent" is
// `assets/shaders/Unlit/Transparent.glsl`. One file holds both stages, the vertex stage under
// `#ifdef VERTEX` and the fragment stage under `#ifdef FRAGMENT`; the back end adds the version
// line. Render state comes from pragmas the compiler ignores:
//   #pragma queue transparent|geometry|<number>   #pragma blend alpha|additive|off
//   #pragma zwrite on|off   #pragma ztest less|lequal|always   #pragma cull back|front|off
//   #pragma stencil ref <0..255> comp always|equal|notequal|never pass keep|replace|zero|incr
//   #pragma colormask on|off
// A file may hold several passes, each starting at a line `#pass`; what comes before the first
// `#pass` (uniforms, pragmas) is shared by all, and a pass's own pragmas override the shared
// ones for that pass. Every draw runs all passes in order.
// The `uniform` lines name the properties a material may set and their types (vec4: colour or
// vector, float, int or bool, sampler2D: texture); a trailing `// default a b c d` gives the
// value drawn when nothing sets it (else white for vec4 and textures, 0 for the rest).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderValue.h"

namespace engine {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };
enum class DepthTest { Less, LessEqual, Always };
enum class StencilCompare { Off, Always, Equal, NotEqual, Never };
enum class StencilOp { Keep, Replace, Zero, Increment };

/// The fixed-function state one pass is drawn with.
struct RenderState {
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  DepthTest depthTest = DepthTest::LessEqual;
  bool depthWrite = true;
  bool colorWrite = true;
  StencilCompare stencilCompare = StencilCompare::Off;
  StencilOp stencilPass = StencilOp::Keep;
  int stencilRef = 0;
};

struct ShaderPass {
  /// The GLSL of this pass (shared part included), without the version line.
  std::string source;
  RenderState state;
};

namespace renderqueue {
inline constexpr int kBackground = 1000;
inline constexpr int kGeometry = 2000;
inline constexpr int kTransparent = 3000;
}  // namespace renderqueue

class Shader {
 public:
  Shader(std::string name, std::string source);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  /// The visible stand-in drawn where a shader could not be found.
  bool isError() const { return error_; }

  int renderQueue() const { return queue_; }
  // The first pass's state.
  BlendMode blend() const { return passes_[0].state.blend; }
  CullMode cull() const { return passes_[0].state.cull; }
  DepthTest depthTest() const { return passes_[0].state.depthTest; }
  bool depthWrite() const { return passes_[0].state.depthWrite; }
  /// At least one.
  const std::vector<ShaderPass>& passes() const { return passes_; }

  /// The declared type of property `name`, or false when the shader does not declare it.
  bool FindProperty(const std::string& name, ShaderValueType& type) const;
  /// True when a value of `type` fits a property declared as `declared` (colour and vector
  /// both fit a vec4).
  static bool Compatible(ShaderValueType declared, ShaderValueType type);
  const std::map<std::string, ShaderValueType>& properties() const { return properties_; }
  /// The value drawn for `name` when neither renderer, material nor global sets it.
  ShaderValue DefaultValue(const std::string& name) const;

  /// The shader named `name` from the search folders (loaded once). A missing or unreadable one
  /// gives the error shader and one log line per name.
  static std::shared_ptr<Shader> Find(const std::string& name);
  static std::shared_ptr<Shader> Error();
  /// Another folder to look in after `assets/shaders` (tests keep their own shaders).
  static void AddSearchPath(std::string folder);
  /// Forgets loaded shaders and extra folders (when the renderer stops).
  static void ResetCache();

  // Global values, visible to every material that declares a uniform of the name and does not
  // set it itself. They persist until overwritten or the renderer stops.
  static void SetGlobalColor(const std::string& name, Vec4 color);
  static void SetGlobalVector(const std::string& name, Vec4 vector);
  static void SetGlobalFloat(const std::string& name, float value);
  static void SetGlobalInt(const std::string& name, int value);
  static void SetGlobalTexture(const std::string& name, TexturePtr texture);
  static Vec4 GetGlobalColor(const std::string& name);
  static Vec4 GetGlobalVector(const std::string& name);
  static float GetGlobalFloat(const std::string& name);
  static const ShaderValues& globals();
  static void ClearGlobals();

  /// Bumped when any global changes, so back ends know when to upload again.
  static uint64_t globalsVersion();

 private:
  void Parse();

  std::string name_;
  std::string source_;
  bool error_ = false;
  int queue_ = renderqueue::kGeometry;
  std::vector<ShaderPass> passes_;
  std::map<std::string, ShaderValueType> properties_;
  std::map<std::string, Vec4> defaults_;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine
