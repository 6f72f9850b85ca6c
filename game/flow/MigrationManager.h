#pragma once
// The version migration, run once per process before the first scene loads: a new application
// version drops the saved preset construction's level, so a changed blueprint is laid out anew.
class MigrationManager {
 public:
  /// Stores the application's version text under "GameVersion"; when it differs from the one
  /// stored last (a first start included), deletes "SavedMainLevel".
  static void Initialize();
  /// Registers `Initialize` at its start-up moment.
  static void RegisterStartupHook();

  static constexpr const char* kGameVersionKey = "GameVersion";
};
