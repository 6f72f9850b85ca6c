/*
 * Builds WAV images in memory and writes them into a temporary folder that lasts as long as its
 * ScratchAssets object. WavBytes lays out header and samples through Put16 and Put32, and
 * ScratchAssets::Write puts such a string on disk through WriteFile.
 */
#pragma once
// Tiny WAV files written by the tests into a scratch assets folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// WAV stores the low byte first, whatever the host's byte order: 8000 (0x1f40) becomes 40 1f.
inline void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

/// A PCM WAV image: `frames` frames of a square wave, 8 or 16 bits, `formatTag` 1 for PCM.
inline std::string WavBytes(int channels, int frequency, int bits, int frames, uint16_t formatTag = 1) {
  const int blockAlign = channels * bits / 8;
  const uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
  std::string out = "RIFF";
  // This size counts what follows it: 4 bytes of WAVE, 8 + 16 for the fmt chunk and 8 for the data
  // chunk's header make 36, then the samples.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, formatTag);
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(frequency));
  Put32(out, static_cast<uint32_t>(frequency * blockAlign));
  Put16(out, static_cast<uint16_t>(blockAlign));
  Put16(out, static_cast<uint16_t>(bits));
  out += "data";
  Put32(out, dataBytes);
  for (int f = 0; f < frames; ++f) {
    bool high = (f / 20) % 2 == 0;
    for (int c = 0; c < channels; ++c) {
      // 8-bit samples are unsigned around 0x80, so these lie 64 above and below silence; 16-bit
      // ones are signed.
      if (bits == 8) out += static_cast<char>(high ? 0xc0 : 0x40);
      else Put16(out, static_cast<uint16_t>(high ? 8000 : -8000));
    }
  }
  return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

/// A scratch assets folder with a "sounds" folder, removed when the test ends.
class ScratchAssets {
 public:
  ScratchAssets() {
    // The process id and test name keep concurrent tests apart. current_test_info() is null
    // outside a running test, so create this object inside one.
    root_ = std::filesystem::temp_directory_path() /
            ("audio-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sounds");
  }
  ~ScratchAssets() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void Write(const std::string& relative, const std::string& bytes) const { WriteFile(root_ / relative, bytes); }

 private:
  std::filesystem::path root_;
};

}  // namespace audiotest
