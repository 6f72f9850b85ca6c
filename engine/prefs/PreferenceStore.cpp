/*
 * Builds the type names and quoted keys that preference log lines use.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cstdio>

namespace engine {

const char* TypeName(PreferenceType type) {
  switch (type) {
    case PreferenceType::Int: return "int";
    case PreferenceType::Float: return "float";
    case PreferenceType::String: return "text";
  }
  return "?";
}

std::string QuotedKey(const std::string& key) {
  std::string out = "\"";
  for (char c : key) {
    // Unsigned, so UTF-8 bytes from 0x80 up can't turn negative and be escaped as control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      // Byte 0x1b becomes \x1b: four characters plus the terminator, within buf.
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else out += c;
  }
  out += '"';
  return out;
}

}  // namespace engine
