/*
 * Names value types for text and keeps named shader values in a flat list searched from the front.
 * Set replaces in place, so names stay unique and Remove can stop at its first match.
 */
#include "engine/render/ShaderValue.h"

namespace engine {

const char* ToString(ShaderValueType type) {
  switch (type) {
    case ShaderValueType::Color: return "colour";
    case ShaderValueType::Vector: return "vector";
    case ShaderValueType::Float: return "float";
    case ShaderValueType::Int: return "int";
    case ShaderValueType::Texture: return "texture";
  }
  return "?";
}

void ShaderValues::Set(const std::string& name, ShaderValue value) {
  for (auto& [n, v] : entries_) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(name, std::move(value));
}

// The pointer aims into the list, so a later Set of a new name or a Remove may invalidate it.
const ShaderValue* ShaderValues::Find(const std::string& name) const {
  for (const auto& [n, v] : entries_)
    if (n == name) return &v;
  return nullptr;
}

bool ShaderValues::Remove(const std::string& name) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == name) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace engine
