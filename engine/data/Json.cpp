/*
 * Turns floats into doubles that print briefly and names JSON types for messages; neither function
 * keeps state.
 */
#include "engine/data/Json.h"

#include <charconv>
#include <cstdlib>

namespace engine {

double ShortestDouble(float v) {
  if (v == 0) return 0.0;  // no "-0" in files
  char buf[32];
  // to_chars writes no terminator, so the size passed holds back one byte for the '\0' that strtod
  // needs.
  auto r = std::to_chars(buf, buf + sizeof(buf) - 1, v);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}

const char* JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::string: return "text";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "value";
  }
}

}  // namespace engine
