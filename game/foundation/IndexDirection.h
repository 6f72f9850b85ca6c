#pragma once
#include <cstdint>

/// A facing on the construction grid; the values run clockwise, so +1 is a quarter turn right.
enum class IndexDirection : uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };
