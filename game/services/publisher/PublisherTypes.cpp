/*
 * Turns the publisher enums into text for log lines and analytics. A value without a name of its
 * own comes out as its decimal number, so an unexpected value stays readable instead of being
 * lost.
 */
#include "game/services/publisher/AdActionResultType.h"
#include "game/services/publisher/AdType.h"
#include "game/services/publisher/InitializationStatus.h"

std::string AdTypeName(AdType type) {
  // The type is a set of flags in the three lowest bits, so a value with a higher bit set, such as
  // 9, is returned as "9" with no flag names.
  const int v = static_cast<int>(type);
  if (v == 0) return "None";
  if (v & ~7) return std::to_string(v);
  std::string out;
  // Names follow the order of this table and not the order in which flags were combined: Banner
  // with RewardedVideo gives "RewardedVideo, Banner".
  for (auto [flag, name] : {std::pair{AdType::RewardedVideo, "RewardedVideo"}, std::pair{AdType::Interstitial, "Interstitial"},
                            std::pair{AdType::Banner, "Banner"}})
    if (HasFlag(type, flag)) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

std::string AdActionResultTypeName(AdActionResultType result) {
  switch (result) {
    case AdActionResultType::Error: return "Error";
    case AdActionResultType::Success: return "Success";
    case AdActionResultType::Skip: return "Skip";
    case AdActionResultType::NoInternet: return "NoInternet";
    case AdActionResultType::NotAvailable: return "NotAvailable";
  }
  // Reached only by a number cast to the enum that matches no case.
  return std::to_string(static_cast<int>(result));
}

std::string InitializationStatusName(InitializationStatus status) {
  switch (status) {
    case InitializationStatus::None: return "None";
    case InitializationStatus::Success: return "Success";
    case InitializationStatus::Failed: return "Failed";
    case InitializationStatus::Warning: return "Warning";
  }
  return std::to_string(static_cast<int>(status));
}
