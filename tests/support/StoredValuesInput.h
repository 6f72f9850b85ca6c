#pragma once
// Stored preferences written from one input of the construction fuzz target (and the hostile
// files kept in that form): a flags byte (bit 0: the target opens the build screen a second
// time, restoring what the first restore saved), then one value per line,
// `key<TAB><type><value>` with type `i` (a 32-bit integer), `f` (a float) or `s` (text to the
// end of the line). Lines of no known form are skipped.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/Preferences.h"

/// Stores every value the input names and returns its flags byte (0 for an empty input).
inline uint8_t StoreValuesFromInput(std::string_view input) {
  if (input.empty()) return 0;
  const auto flags = static_cast<uint8_t>(input[0]);
  std::string_view rest = input.substr(1);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab + 1 >= line.size()) continue;
    std::string key(line.substr(0, tab));
    std::string_view value = line.substr(tab + 2);
    switch (line[tab + 1]) {
      case 'i': {
        int v = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), v);
        if (r.ec == std::errc()) engine::Preferences::SetInt(key, v);
        break;
      }
      case 'f': {
        float v = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), v);
        if (r.ec == std::errc()) engine::Preferences::SetFloat(key, v);
        break;
      }
      case 's': engine::Preferences::SetString(key, std::string(value)); break;
      default: break;
    }
  }
  return flags;
}
