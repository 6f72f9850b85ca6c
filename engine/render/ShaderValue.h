#pragma once
// One typed value a shader reads: the unit of material properties, per-renderer overrides and
// global shader values.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderValueType { Color, Vector, Float, Int, Texture };

const char* ToString(ShaderValueType type);

struct ShaderValue {
  ShaderValueType type = ShaderValueType::Float;
  Vec4 vector{0};  // colour or vector
  float number = 0;
  int integer = 0;
  TexturePtr texture;

  static ShaderValue Color(Vec4 c) { return {ShaderValueType::Color, c, 0, 0, nullptr}; }
  static ShaderValue Vector(Vec4 v) { return {ShaderValueType::Vector, v, 0, 0, nullptr}; }
  static ShaderValue Float(float f) { return {ShaderValueType::Float, Vec4(0), f, 0, nullptr}; }
  static ShaderValue Int(int i) { return {ShaderValueType::Int, Vec4(0), 0, i, nullptr}; }
  static ShaderValue Tex(TexturePtr t) { return {ShaderValueType::Texture, Vec4(0), 0, 0, std::move(t)}; }
  bool operator==(const ShaderValue&) const = default;
};

/// A small name → value map kept in insertion order (a handful of entries, so a flat list).
class ShaderValues {
 public:
  void Set(const std::string& name, ShaderValue value);
  const ShaderValue* Find(const std::string& name) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  bool Remove(const std::string& name);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, ShaderValue>>& entries() const { return entries_; }
  bool operator==(const ShaderValues&) const = default;

 private:
  std::vector<std::pair<std::string, ShaderValue>> entries_;
};

}  // namespace engine
