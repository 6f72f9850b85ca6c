/*
 * Names argument kinds and converts an argument to the kind an operation wants.
 */
#include "engine/data/Argument.h"

namespace engine {

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Text: return "text";
    case ArgKind::Object: return "object";
  }
  return "?";
}

bool Argument::As(ArgKind want, Argument& out) const {
  // kind() casts the variant's index, so ArgKind must keep the variant's order.
  ArgKind have = kind();
  if (want == ArgKind::None) {
    // An argument given to an operation that takes none is ignored, as designers expect.
    out = Argument{};
    return true;
  }
  if (have == want) {
    out = *this;
    return true;
  }
  // Int 3 becomes 3.0; a float wanted as int fails and leaves `out` untouched.
  if (want == ArgKind::Float && have == ArgKind::Int) {
    out = Argument(static_cast<float>(std::get<int>(value)));
    return true;
  }
  if (want == ArgKind::Object && have == ArgKind::None) {
    out = Argument(Ref<Object>());
    return true;
  }
  return false;
}

}  // namespace engine
