#pragma once
// The JSON type of designer data: members keep the order they were written in, so files and
// compact texts list fields in declaration order.
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// A float as the double that prints shortest ("0.1", not "0.10000000149011612").
double ShortestDouble(float v);
/// One-word name of a JSON value's type, for log lines ("string", "number", "array"...).
const char* JsonTypeName(const Json& v);

}  // namespace engine
