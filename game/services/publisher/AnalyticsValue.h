#pragma once
// A value of an analytics event's parameters: none, a flag, an integer, a single or double
// number, a text, a map or a list. Maps keep their keys in the order they were added (events
// list their parameters in a fixed order).
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class AnalyticsValue;
/// An event's parameters, or a map value: text keys (distinct) in insertion order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
using AnalyticsList = std::vector<AnalyticsValue>;

class AnalyticsValue {
 public:
  using Variant =
      std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string, AnalyticsParams, AnalyticsList>;

  AnalyticsValue() = default;
  AnalyticsValue(std::nullptr_t) {}
  AnalyticsValue(bool v) : _value(v) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  AnalyticsValue(I v) {
    if constexpr (std::is_signed_v<I>) _value = static_cast<int64_t>(v);
    else _value = static_cast<uint64_t>(v);
  }
  AnalyticsValue(float v) : _value(v) {}
  AnalyticsValue(double v) : _value(v) {}
  AnalyticsValue(std::string v) : _value(std::move(v)) {}
  AnalyticsValue(const char* v) : _value(std::string(v ? v : "")) {}
  AnalyticsValue(AnalyticsParams v) : _value(std::move(v)) {}
  AnalyticsValue(AnalyticsList v) : _value(std::move(v)) {}

  const Variant& value() const { return _value; }
  bool operator==(const AnalyticsValue& o) const { return _value == o._value; }

  /// The value as a log line shows it: numbers in decimal (the shortest form that reads back
  /// for single and double numbers), texts as they are, flags as True or False, none as
  /// nothing, maps and lists as compact JSON.
  std::string LogText() const;

 private:
  Variant _value;
};

/// The value of `key` in `params`, or none.
const AnalyticsValue* Find(const AnalyticsParams& params, const std::string& key);
