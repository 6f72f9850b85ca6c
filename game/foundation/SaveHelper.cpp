/*
 * Moves list text between JSON and the stored preferences for the templates in the header; a
 * stored value that cannot be used ends in one warning and a false result.
 */
#include "game/foundation/SaveHelper.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

using engine::Preferences;

std::string SaveHelper::Dump(const Json& j) {
  // Compact, UTF-8 as it stands; bytes that are not UTF-8 become U+FFFD instead of throwing.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SaveHelper::StoreText(const std::string& key, const std::string& text) { Preferences::SetString(key, text); }

bool SaveHelper::ReadText(const std::string& key, std::string& text) {
  auto type = Preferences::TypeOf(key);
  // A key that was never set counts as success with empty text, so Load appends nothing.
  if (!type) {
    text.clear();
    return true;
  }
  // Checked before reading, so a number under this key is reported instead of being taken as text.
  if (*type != engine::PreferenceType::String)
    return Malformed(key, std::string("it holds ") + engine::TypeName(*type) + ", not text");
  text = Preferences::GetString(key);
  return true;
}

bool SaveHelper::Parse(const std::string& text, Json& out, std::string& error) {
  // The false turns exceptions off: bad input gives a discarded value, tested next.
  out = Json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  error = "not JSON";
  return false;
}

// The result is false in every case, so callers can log and fail in one return.
bool SaveHelper::Malformed(const std::string& key, const std::string& why) {
  engine::Log::Warning(
      engine::Format("SaveHelper: stored list {0} is malformed ({1}); nothing loaded", engine::QuotedKey(key), why));
  return false;
}
