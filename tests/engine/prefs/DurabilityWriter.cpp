// Writes preferences one frame at a time until it is killed, printing each frame's number on
// stdout once that frame's commit has returned. The durability test kills it at random moments.
#include <unistd.h>

#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesModule.h"

using namespace engine;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  PreferencesOptions options;
  options.path = argv[1];
  RuntimeOptions ro;
  ro.modules.push_back(PreferencesModule(options));
  HeadlessRunner runner(ro);
  if (!Preferences::store()) return 3;

  // Each run goes on from the last frame the store holds.
  for (int frame = Preferences::GetInt("frame", 0) + 1;; ++frame) {
    Preferences::SetInt("frame", frame);
    Preferences::SetInt("f" + std::to_string(frame), frame);
    // Keys rewritten every frame, so commits overwrite pages as well as add them.
    for (int slot = 0; slot < 16; ++slot)
      Preferences::SetString("slot " + std::to_string(slot), std::string(static_cast<size_t>(40 + (frame + slot) % 200), 'a' + slot % 26));
    runner.Step(1);
    if (Preferences::dirty()) return 4;  // the commit failed: nothing to report
    std::string line = std::to_string(frame) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 5;
  }
}
