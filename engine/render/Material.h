#pragma once
// A shader and the values it is drawn with. Setting a property the shader declares with
// another type is ignored with one log line (per material and property); a property the shader
// does not declare is kept, so a later shader change can use it.
#include <memory>
#include <set>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/ShaderValue.h"

namespace engine {

class Material {
 public:
  /// A material of the shader found by name (the error shader when it is missing).
  explicit Material(const std::string& shaderName);
  explicit Material(ShaderPtr shader);
  /// A copy with its own values (the per-renderer instance a designer edits at run time).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  static std::shared_ptr<Material> Create(const std::string& shaderName) { return std::make_shared<Material>(shaderName); }

  std::string name;

  const ShaderPtr& shader() const { return shader_; }
  void SetShader(ShaderPtr shader);
  /// The shader's queue unless set (-1 = the shader's).
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  void SetColor(const std::string& property, Vec4 color) { Set(property, ShaderValue::Color(color)); }
  void SetVector(const std::string& property, Vec4 vector) { Set(property, ShaderValue::Vector(vector)); }
  void SetFloat(const std::string& property, float value) { Set(property, ShaderValue::Float(value)); }
  void SetInt(const std::string& property, int value) { Set(property, ShaderValue::Int(value)); }
  void SetTexture(const std::string& property, TexturePtr texture) { Set(property, ShaderValue::Tex(std::move(texture))); }
  /// Sets the value after checking it against the shader's declared type.
  bool Set(const std::string& property, ShaderValue value);

  Vec4 GetColor(const std::string& property) const;
  Vec4 GetVector(const std::string& property) const { return GetColor(property); }
  float GetFloat(const std::string& property) const;
  int GetInt(const std::string& property) const;
  TexturePtr GetTexture(const std::string& property) const;
  bool HasProperty(const std::string& property) const;

  const ShaderValues& values() const { return values_; }
  /// Never reused in a process (sort keys and caches).
  uint64_t id() const { return id_; }

  /// Checks `value` for `property` of `shader`; logs once per (`owner`, property) on a mismatch.
  static bool CheckType(const Shader& shader, const std::string& property, const ShaderValue& value,
                        const std::string& owner, std::set<std::string>& reported);

 private:
  ShaderPtr shader_;
  ShaderValues values_;
  int renderQueue_ = -1;
  uint64_t id_;
  std::set<std::string> reported_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
