#include "game/services/publisher/AnalyticsValue.h"

#include "game/services/publisher/CompactJson.h"

// Picks the text by the type held, at compile time. Only maps and lists reach the last branch,
// which hands the whole value to the JSON writer.
std::string AnalyticsValue::LogText() const {
  return std::visit(
      [this](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Floats take their own call because 0.1f written as a double would read
        // 0.10000000149011612.
        if constexpr (std::is_same_v<V, std::monostate>) return "";
        else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>) return std::to_string(v);
        else if constexpr (std::is_same_v<V, float>) return CompactJson::WriteNumber(v, true);
        else if constexpr (std::is_same_v<V, double>) return CompactJson::WriteNumber(v);
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else return CompactJson::Write(*this);
      },
      _value);
}

const AnalyticsValue* Find(const AnalyticsParams& params, const std::string& key) {
  for (const auto& [k, v] : params)
    if (k == key) return &v;
  // Null means the key is absent; a key holding none still gives a pointer.
  return nullptr;
}
