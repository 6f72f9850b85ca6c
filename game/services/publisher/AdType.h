#pragma once
// The kind of advertisement in every advertisement call and event. Flags: a settings field
// may hold several kinds.
#include <string>

enum class AdType : int { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };

constexpr AdType operator|(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr AdType operator&(AdType a, AdType b) { return static_cast<AdType>(static_cast<int>(a) & static_cast<int>(b)); }
/// True when every flag of `flag` is set in `flags` (None: always).
constexpr bool HasFlag(AdType flags, AdType flag) { return (flags & flag) == flag; }

/// "RewardedVideo", "None"; several flags joined by ", " ("RewardedVideo, Banner"); a value
/// with other bits as its number.
std::string AdTypeName(AdType type);
