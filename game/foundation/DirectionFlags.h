#pragma once
#include <cstdint>

/// The sides on which a part may join; the flag of an IndexDirection d is 1 << d.
enum class DirectionFlags : uint8_t { None = 0, Up = 1, Right = 2, Down = 4, Left = 8 };

constexpr DirectionFlags operator|(DirectionFlags a, DirectionFlags b) {
  return static_cast<DirectionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr DirectionFlags operator&(DirectionFlags a, DirectionFlags b) {
  return static_cast<DirectionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
