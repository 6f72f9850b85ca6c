#pragma once
// The compact JSON text the publisher analytics service receives: no blanks; texts escape the
// quotation mark, backslash, backspace, form feed, newline, carriage return and tab as usual,
// and every other character outside 32..126 as \u with four lower-case hex digits (characters
// beyond the 16-bit range as two, a surrogate pair); integers in decimal; single
// and double numbers in the shortest decimal form that reads back to the same value, with a
// point; flags as true or false; none as null; maps as objects, lists as arrays.
//
// Decisions where the format is silent: a number that is not finite (NaN, infinities), which
// JSON cannot hold, is written null; bytes that are not valid UTF-8 are written \ufffd, one for
// each maximal ill-formed run (the Unicode replacement practice), so the text is always valid.
#include <string>
#include <string_view>

#include "game/services/publisher/AnalyticsValue.h"

class CompactJson {
 public:
  static std::string Write(const AnalyticsValue& value);
  /// A map as an object.
  static std::string Write(const AnalyticsParams& map);
  /// A text as a JSON string (quotes included).
  static std::string WriteString(std::string_view text);
  /// A double (or single, `isFloat`) number's shortest decimal form; "null" when not finite.
  static std::string WriteNumber(double value, bool isFloat = false);

 private:
  static void Append(std::string& out, const AnalyticsValue& value);
  static void AppendString(std::string& out, std::string_view text);
};
