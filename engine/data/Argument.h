#pragma once
// The optional literal argument of a bindable operation: none, bool, int, float, text or an
// object reference.
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ArgKind { None, Bool, Int, Float, Text, Object };

const char* ArgKindName(ArgKind k);

struct Argument {
  std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> value;

  Argument() = default;
  Argument(bool b) : value(b) {}
  Argument(int i) : value(i) {}
  Argument(float f) : value(f) {}
  Argument(std::string s) : value(std::move(s)) {}
  Argument(const char* s) : value(std::string(s)) {}
  Argument(Object* o) : value(Ref<Object>(o)) {}
  Argument(Ref<Object> o) : value(std::move(o)) {}

  ArgKind kind() const { return static_cast<ArgKind>(value.index()); }
  /// The value as `want`; an int is accepted where a float is wanted. False when it does not fit.
  bool As(ArgKind want, Argument& out) const;
};

}  // namespace engine
