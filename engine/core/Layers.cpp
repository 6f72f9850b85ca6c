/*
 * Keeps one process-wide table of layer names and resolves names to indices and bit masks by
 * linear search. Define overwrites entries of that table and Reset restores the built-in ones.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
  std::array<std::string, Layers::kCount> a;
  a[0] = "Default";
  a[1] = "TransparentFX";
  a[2] = "Ignore Raycast";
  a[4] = "Water";
  a[5] = "UI";
  return a;
}
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> n = BuiltIn();
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int index) {
  return index >= 0 && index < kCount ? Names()[static_cast<size_t>(index)] : std::string();
}

void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) Names()[static_cast<size_t>(index)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  // With the built-in names, "Water" and "UI" give 16 | 32 = 48. Repeated names set the same bit
  // again.
  for (auto n : names)
    if (int i = NameToLayer(n); i >= 0) m |= 1u << i;
  return m;
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace engine
