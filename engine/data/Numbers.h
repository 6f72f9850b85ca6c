#pragma once
// The rules by which a JSON number becomes a field or stored value of a numeric type. Every
// value is range-checked before it is converted (casting 1e30 to an integer, or 1e300 to a
// float, is undefined), so anything the type cannot hold is refused, never wrapped, truncated
// or turned into infinity.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/data/Json.h"

namespace engine {

/// Why a JSON value was refused for a numeric type.
enum class NumberFault { None, WrongType, OutOfRange };

/// An integer of type T: a JSON integer, or a whole number written with a decimal point ("3.0").
template <class T>
NumberFault ReadInteger(const Json& j, T& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (!std::in_range<T>(u)) return NumberFault::OutOfRange;
    out = static_cast<T>(u);
    return NumberFault::None;
  }
  if (j.is_number_integer()) {
    auto s = j.get<int64_t>();
    if (!std::in_range<T>(s)) return NumberFault::OutOfRange;
    out = static_cast<T>(s);
    return NumberFault::None;
  }
  if (!j.is_number_float()) return NumberFault::WrongType;
  double d = j.get<double>();
  if (!std::isfinite(d) || d != std::trunc(d)) return NumberFault::WrongType;
  // [-2^63, 2^64) is where one of the two 64-bit conversions is defined.
  if (d < -0x1p63 || d >= 0x1p64) return NumberFault::OutOfRange;
  if (d >= 0) {
    auto u = static_cast<uint64_t>(d);
    if (!std::in_range<T>(u)) return NumberFault::OutOfRange;
    out = static_cast<T>(u);
  } else {
    auto s = static_cast<int64_t>(d);
    if (!std::in_range<T>(s)) return NumberFault::OutOfRange;
    out = static_cast<T>(s);
  }
  return NumberFault::None;
}

/// A float or double from any JSON number; a finite number beyond a float's range is refused.
template <class T>
NumberFault ReadFloating(const Json& j, T& out) {
  if (!j.is_number()) return NumberFault::WrongType;
  double d = j.get<double>();
  if constexpr (!std::is_same_v<T, double>) {
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return NumberFault::OutOfRange;
  }
  out = static_cast<T>(d);
  return NumberFault::None;
}

/// One number by the rules of its type.
template <class T>
NumberFault ReadNumber(const Json& j, T& out) {
  if constexpr (std::is_integral_v<T>) return ReadInteger(j, out);
  else return ReadFloating(j, out);
}

}  // namespace engine
