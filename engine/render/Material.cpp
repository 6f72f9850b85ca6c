/*
 * Stores property values beside a shader and checks each new value against the type that shader
 * declares. Set runs the check, which remembers reported properties so that a repeated mismatch
 * logs once. The getters read only values stored here and return zero or null for the rest.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}

// A null shader becomes the error shader, and the name is taken from whichever was chosen.
Material::Material(ShaderPtr shader) : shader_(shader ? std::move(shader) : Shader::Error()), id_(nextMaterialId++) {
  name = shader_->name();
}

// The copy gets a new id and an empty reported_, so it logs its own mismatches.
Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), values_(other.values_), renderQueue_(other.renderQueue_), id_(nextMaterialId++) {}

void Material::SetShader(ShaderPtr shader) { shader_ = shader ? std::move(shader) : Shader::Error(); }

bool Material::CheckType(const Shader& shader, const std::string& property, const ShaderValue& value,
                         const std::string& owner, std::set<std::string>& reported) {
  ShaderValueType declared;
  // An undeclared property passes, as there is no type to compare with.
  if (!shader.FindProperty(property, declared) || Shader::Compatible(declared, value.type)) return true;
  // insert().second is true only the first time a property is added.
  if (reported.insert(property).second)
    Log::Warning(Format("{0}: property '{1}' is a {2} in shader '{3}', not a {4}; ignored", owner, property,
                        ToString(declared), shader.name(), ToString(value.type)));
  return false;
}

bool Material::Set(const std::string& property, ShaderValue value) {
  if (!CheckType(*shader_, property, value, "Material '" + name + "'", reported_)) return false;
  values_.Set(property, std::move(value));
  return true;
}

Vec4 Material::GetColor(const std::string& property) const {
  const ShaderValue* v = values_.Find(property);
  return v ? v->vector : Vec4(0);
}
float Material::GetFloat(const std::string& property) const {
  const ShaderValue* v = values_.Find(property);
  return v ? v->number : 0.0f;
}
int Material::GetInt(const std::string& property) const {
  const ShaderValue* v = values_.Find(property);
  return v ? v->integer : 0;
}
TexturePtr Material::GetTexture(const std::string& property) const {
  const ShaderValue* v = values_.Find(property);
  return v ? v->texture : nullptr;
}
bool Material::HasProperty(const std::string& property) const {
  ShaderValueType t;
  // True for a declared property even when no value is stored.
  return values_.Has(property) || shader_->FindProperty(property, t);
}

}  // namespace engine
