/*
 * Turns argv into a CommandLine value and answers the questions that end in an exit code. Parse
 * prints nothing itself: it keeps the first problem in `error`, and Report later prints that or
 * the help text and picks the code. The game calls Report straight after Parse, SceneFileReadable
 * once the assets path is set, and SaveScreenshot after the last frame but before the runtime
 * stops. A new built-in flag needs both a branch in Parse and a line in Usage.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/data/SceneLoader.h"
#include "engine/render/Graphics.h"

namespace {

// A positive whole number written plainly: no sign, exponent, fraction or trailing text.
bool ParseFrames(std::string_view text, int& out) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "1e3" reads as 1 with the end
  // pointer on 'e' and is refused. A number too large for int sets r.ec. `out` is untouched on
  // failure.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value < 1) return false;
  out = value;
  return true;
}

}  // namespace

std::string CommandLine::Usage(const Program& program) {
  std::string prefs = program.prefsInMemoryByDefault ? "memory only" : "the user's data folder";
  std::string own, ownLines;
  for (const auto& [flag, line] : program.switches) {
    own += " [" + flag + "]";
    // Pads to the column of the built-in flags: an 11-character flag gets 10 spaces. The size test
    // keeps the unsigned subtraction from wrapping; flags of 21 characters or more get one space.
    ownLines += "  " + flag + std::string(flag.size() < 21 ? 21 - flag.size() : 1, ' ') + line + "\n";
  }
  // Report cuts this text at its first newline, so the whole synopsis has to stay on the first
  // line.
  return "usage: " + program.name +
         " [--headless] [--frames N] [--screenshot FILE.png] [--scene PATH] [--prefs PATH] [--assets DIR]" + own +
         " [--help]\n" +
         program.summary + "\n" +
         "  --headless           no window, audio or GPU; runs 10 frames unless --frames says otherwise\n"
         "  --frames N           stop after N frames (a whole number, 1 or more)\n"
         "  --screenshot FILE    save the last frame as a PNG (needs a window: not with --headless)\n"
         "  --scene PATH         open a scene by resource path under assets/, such as scenes/Viewer\n"
         "                       (default: " + program.defaultScene + ")\n"
         "  --prefs PATH         keep the stored preferences in PATH; --prefs :memory: keeps them nowhere\n"
         "                       (default: " + prefs + ")\n"
         "  --assets DIR         read the designer data from DIR instead of the project's assets/\n" +
         ownLines +
         "  --help               print this and exit\n"
         "Exit codes: 0 done, 1 a file could not be written, 2 a usage error or a scene that cannot be opened.\n";
}

CommandLine CommandLine::Parse(int argc, char** argv, const Program& program) {
  CommandLine c;
  c.prefs.inMemory = program.prefsInMemoryByDefault;
  // Takes `i` by reference and moves it onto the value, so the loop's own ++i then goes on to the
  // next flag.
  auto value = [&](int& i, std::string_view flag) -> const char* {
    if (i + 1 < argc && argv[i + 1][0] != '\0') return argv[++i];
    c.error = std::string(flag) + " needs a value";
    return nullptr;
  };
  for (int i = 1; i < argc && c.error.empty(); ++i) {
    std::string_view s = argv[i];
    if (s == "--help" || s == "-h") {
      c.help = true;
    } else if (s == "--headless") {
      c.headless = true;
    } else if (s == "--frames") {
      if (const char* v = value(i, s); v && !ParseFrames(v, c.frames))
        c.error = "--frames needs a whole number of frames, 1 or more (got '" + std::string(v) + "')";
    } else if (s == "--screenshot") {
      if (const char* v = value(i, s)) c.screenshot = v;
    } else if (s == "--scene") {
      if (const char* v = value(i, s)) c.scene = v;
    } else if (s == "--assets") {
      if (const char* v = value(i, s)) c.assets = v;
    } else if (s == "--prefs") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') c.error = "--prefs needs a value (a file, or :memory:)";
      else c.prefs.ParseArgument(argc, argv, i);
    } else if (std::any_of(program.switches.begin(), program.switches.end(),
                           [&](const auto& own) { return own.first == s; })) {
      c.switches.emplace_back(s);
    } else {
      c.error = "unknown argument '" + std::string(s) + "'";
    }
  }
  // Checked after the loop, so the two flags conflict in either order.
  if (c.error.empty() && c.headless && !c.screenshot.empty())
    c.error = "--screenshot needs a window to draw into; it cannot be used with --headless";
  // Also waits for the whole line: `--headless` alone gives 10, with `--frames 3` it stays 3, and
  // a windowed run keeps -1.
  if (c.frames < 0 && c.headless) c.frames = 10;
  return c;
}

bool CommandLine::Has(const std::string& name) const {
  return std::find(switches.begin(), switches.end(), name) != switches.end();
}

bool CommandLine::SceneFileReadable(const Program& program) const {
  if (scene.empty()) return true;
  engine::Json doc;
  std::string problem;
  // The parsed document is dropped; this read is a check, and the caller loads the scene
  // separately.
  if (engine::SceneLoader::ReadSceneFile(scene, doc, problem)) return true;
  std::fprintf(stderr, "%s: cannot open scene '%s': %s\n", program.name.c_str(), scene.c_str(), problem.c_str());
  return false;
}

int CommandLine::SaveScreenshot(const Program& program) const {
  if (screenshot.empty()) return 0;
  if (!engine::Graphics::CaptureScreenshot(screenshot)) {
    std::fprintf(stderr, "%s: could not save the screenshot to %s\n", program.name.c_str(), screenshot.c_str());
    return kFailed;
  }
  std::printf("Saved a screenshot to %s\n", screenshot.c_str());
  return 0;
}

int CommandLine::Report(const Program& program) const {
  // An error wins over help: `--help --bogus` prints the error and returns 2.
  if (!error.empty()) {
    // The usage line alone; --help has the rest.
    std::string usage = Usage(program);
    usage.resize(usage.find('\n'));
    std::fprintf(stderr, "%s: %s\n%s\nRun with --help for what each argument does.\n", program.name.c_str(), error.c_str(),
                 usage.c_str());
    return kUsage;
  }
  if (help) {
    std::fputs(Usage(program).c_str(), stdout);
    return 0;
  }
  return -1;
}
