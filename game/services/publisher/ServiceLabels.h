#pragma once
// The names the SDK gives the outside services in its log lines and analytics.
namespace ServiceLabels {
inline constexpr const char* kMetrics = "Metrics";
inline constexpr const char* kAttribution = "Attribution";
inline constexpr const char* kAppAnalytics = "AppAnalytics";
inline constexpr const char* kGameMetrics = "GameMetrics";
inline constexpr const char* kSocial = "Social";
/// The mediation service's `ServiceName`; the attribution revenue connector knows it.
inline constexpr const char* kMediation = "Mediation";
/// The mediation service's short name, sent as "med".
inline constexpr const char* kMediationShortName = "mediation";
}  // namespace ServiceLabels
