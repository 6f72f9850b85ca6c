// The fuzz targets' own entry in the sanitized build: every file named on the command line is
// read and given to the target once, in order (a replay of a corpus, not a fuzzing run). The
// clang build links libFuzzer's entry instead, which also fuzzes.
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int replayed = 0;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;  // libFuzzer's own switches mean nothing here
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    ++replayed;
  }
  std::printf("replay: %d inputs\n", replayed);
  // Leaks are looked for now, while the targets' runtime (never stopped, as under libFuzzer) is
  // still reachable; then the process ends without tearing it down.
  const int leaked = __lsan_do_recoverable_leak_check();
  std::fflush(nullptr);
  std::_Exit(leaked ? 1 : replayed > 0 ? 0 : 1);
}
