#pragma once
// Registers the mediation service once per process, after the first scene's objects are set up
// and before their first frame, when the settings enable mediation.
class MediationAdvertisingConfiguration {
 public:
  /// Makes a persistent object with the mediation service, sets it up from the settings and
  /// adds it to `AdvertisingSettings::ActiveAdvertisingService`. Once per process.
  static void Configure();
  /// Adds `Configure` as an after-first-scene start-up hook (the game calls it before it
  /// starts the runtime).
  static void RegisterStartupHook();
  /// Tests and tools: `Configure` may run again.
  static void Reset() { _configured = false; }

  static constexpr const char* kObjectName = "MediationAdvertisingService";

 private:
  static inline bool _configured = false;
};
