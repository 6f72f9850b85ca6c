/*
 * Builds JSON text by appending to one string. Write starts an empty string, and Append picks the
 * form from the type the value holds, calling itself for the members of maps and lists. Texts go
 * through AppendString, which decodes UTF-8 one code point at a time and escapes what is not
 * printable ASCII.
 */
#include "game/services/publisher/CompactJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `text` at `i` (advanced past what was read). An ill-formed run gives the
// replacement character and stops before the first byte that cannot continue it.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
    // A smaller second byte would be an overlong form of a code point that fits in two bytes.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    // A stray continuation byte or an impossible lead is used up alone, so the caller still moves
    // forward.
    return kReplacement;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= text.size()) return kReplacement;
    const unsigned char c = byte(i);
    // The byte that does not fit is left unread and becomes the next lead: E2 82 41 gives one
    // replacement character and then the letter A.
    if (c < lo || c > hi) return kReplacement;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
    // Only the first continuation byte has a narrowed range; the later ones take the full 80 to
    // BF.
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}

void AppendUnit(std::string& out, unsigned unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Takes four bits at a time from the top, so leading zeros stay: E9 gives 00e9.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

template <class N>
void AppendInteger(std::string& out, N v) {
  // The longest 64-bit integer takes 20 characters, sign included. The result has no terminator,
  // so it is appended by its end pointer.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

void CompactJson::AppendString(std::string& out, std::string_view text) {
  out += '"';
  // No step here: NextCodePoint advances the index by at least one byte on each call.
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    switch (cp) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp <= 0xFFFF) {
      AppendUnit(out, static_cast<unsigned>(cp));
    } else {
      // U+1F600 leaves F600 here; its upper bits give D83D and its low ten bits DE00.
      const char32_t v = cp - 0x10000;
      AppendUnit(out, 0xD800 + static_cast<unsigned>(v >> 10));
      AppendUnit(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
    }
  }
  out += '"';
}

std::string CompactJson::WriteNumber(double value, bool isFloat) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  // Narrowing back to float matters: 0.1f printed as a double would come out as
  // 0.10000000149011612 instead of 0.1.
  auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                   : std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

void CompactJson::Append(std::string& out, const AnalyticsValue& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<V, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, uint64_t>) {
          AppendInteger(out, v);
        } else if constexpr (std::is_same_v<V, float>) {
          out += WriteNumber(v, true);
        } else if constexpr (std::is_same_v<V, double>) {
          out += WriteNumber(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          AppendString(out, v);
        } else if constexpr (std::is_same_v<V, AnalyticsParams>) {
          out += '{';
          // Members keep the order of the list, and a repeated key is written each time it occurs.
          for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            AppendString(out, v[i].first);
            out += ':';
            Append(out, v[i].second);
          }
          out += '}';
        } else {
          out += '[';
          for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            Append(out, v[i]);
          }
          out += ']';
        }
      },
      value.value());
}

std::string CompactJson::Write(const AnalyticsValue& value) {
  std::string out;
  Append(out, value);
  return out;
}

std::string CompactJson::Write(const AnalyticsParams& map) {
  std::string out;
  Append(out, AnalyticsValue(map));
  return out;
}

std::string CompactJson::WriteString(std::string_view text) {
  std::string out;
  AppendString(out, text);
  return out;
}
