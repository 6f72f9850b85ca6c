// Stored lists: the input is the text under one key, read as each kind of list the game
// stores. A list that loads must save and load back to the same list.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/foundation/SaveHelper.h"

namespace {
template <class T>
void RoundTrip(const std::string& text) {
  engine::Preferences::SetString("list", text);
  std::vector<T> list;
  if (!SaveHelper::Load(list, "list")) return;
  SaveHelper::Save(list, "copy");
  std::vector<T> back;
  if (!SaveHelper::Load(back, "copy") || back != list) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  engine::Preferences::Open(std::make_unique<engine::MemoryPreferenceStore>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  RoundTrip<engine::Vec2i>(text);
  RoundTrip<SaveHelper::DataPair<engine::Vec2i, int>>(text);
  RoundTrip<std::string>(text);
  RoundTrip<int>(text);
  RoundTrip<bool>(text);
  engine::Preferences::DeleteAll();
  return 0;
}
