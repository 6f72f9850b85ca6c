#pragma once
// The 32 object layers, named by the project's designer data. Layer masks are bit sets of
// layer indices (bit i = layer i).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  /// Index of the layer named `name`, or -1.
  static int NameToLayer(std::string_view name);
  /// Name of layer `index` ("" when unnamed or out of range).
  static std::string LayerToName(int index);
  /// Names a layer; an index outside 0..31 is ignored.
  static void Define(int index, std::string name);
  /// Mask of the named layers; unknown names are skipped.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  /// Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void Reset();
};

}  // namespace engine
