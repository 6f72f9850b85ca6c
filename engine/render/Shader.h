#pragma once
// Shaders are GLSL files looked up by name: "Unlit/Transparent" is
// `assets/shaders/Unlit/Transparent.glsl`. One file holds both stages, the vertex stage under
// `#ifdef VERTEX` and the fragment stage under `#ifdef FRAGMENT`; the back end adds the version
// line. Render state comes from pragmas the compiler ignores:
//   #pragma queue transparent|geometry|<number>   #pragma blend alpha|additive|off
//   #pragma zwrite on|off   #pragma ztest less|lequal|always   #pragma cull back|front|off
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
  BlendMode blend() const { return blend_; }
  CullMode cull() const { return cull_; }
  DepthTest depthTest() const { return ztest_; }
  bool depthWrite() const { return zwrite_; }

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
  BlendMode blend_ = BlendMode::Off;
  CullMode cull_ = CullMode::Back;
  DepthTest ztest_ = DepthTest::LessEqual;
  bool zwrite_ = true;
  std::map<std::string, ShaderValueType> properties_;
  std::map<std::string, Vec4> defaults_;
};

using ShaderPtr = std::shared_ptr<Shader>;

}  // namespace engine
