// The preferences file: the input makes a file (its first byte says how, see
// tests/support/PrefsFileInput.h), which the store opens. Whatever the file was, the store that
// opens must take a commit and give it back after a reopen: a store that silently never saves
// is the fault this target looks for.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/PrefsFileInput.h"

namespace {
void RemoveStore(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
  for (const auto& e : std::filesystem::directory_iterator(fuzz::Scratch(), ec))
    if (e.path().filename().string().starts_with("prefs.db.broken")) std::filesystem::remove(e.path(), ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = (fuzz::Scratch() / "prefs.db").string();
  RemoveStore(path);
  if (!MakePreferencesFile(path, data, size)) return 0;
  {
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) __builtin_trap();  // the folder is writable: some store must always open
    store->LoadAll();
    engine::PreferenceBatch batch;
    batch.changes.push_back({"fuzz int", engine::PreferenceValue(7)});
    batch.changes.push_back({"fuzz float", engine::PreferenceValue(0.25f)});
    batch.changes.push_back({"fuzz text", engine::PreferenceValue(std::string("saved"))});
    if (!store->Commit(batch)) __builtin_trap();
  }
  auto again = engine::SqlitePreferenceStore::Open(path);
  if (!again) __builtin_trap();
  auto values = again->LoadAll();
  auto it = values.find("fuzz text");
  if (it == values.end() || it->second != engine::PreferenceValue(std::string("saved"))) __builtin_trap();
  again.reset();
  RemoveStore(path);
  return 0;
}
