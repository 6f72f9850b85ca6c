/*
 * Checks how AudioClip turns WAV files into 16-bit playback samples, and how it answers bad input
 * with a null clip and a logged line. The tests that read files write them into a scratch assets
 * folder, start a headless runner pointed at it, and then load by resource path. Captured log
 * lines are part of the result: good files must log nothing, bad ones exactly one line each. The
 * last test builds clips straight from samples and needs neither folder nor runner.
 */
#include <gtest/gtest.h>

#include "WavFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

RuntimeOptions OptionsFor(const ScratchAssets& assets) {
  RuntimeOptions o;
  o.assetsPath = assets.root().string();
  o.modules.push_back(AudioModule());
  return o;
}

TEST(AudioClip, LoadsWavByResourcePathWithLengthChannelsAndFrequency) {
  struct Case {
    const char* path;
    int channels, frequency, bits, frames, playbackChannels;
    float length;
  };
  // Length is frames divided by frequency: 4000 / 8000 gives 0.5 s and 2205 / 22050 gives 0.1 s.
  const Case cases[] = {
      {"sounds/mono16", 1, 8000, 16, 4000, 1, 0.5f},
      {"sounds/stereo8", 2, 22050, 8, 2205, 2, 0.1f},
      {"sounds/six", 6, 11025, 16, 1103, 2, 1103.0f / 11025},  // mixed down to stereo for playback
      {"sounds/empty", 1, 8000, 16, 0, 1, 0.0f},                // a valid file with no samples
  };
  ScratchAssets assets;
  for (const auto& c : cases)
    assets.Write(std::string(c.path) + ".wav", WavBytes(c.channels, c.frequency, c.bits, c.frames));
  // Declared after `assets`, so it is destroyed first and the scratch folder object outlives it.
  HeadlessRunner runner(OptionsFor(assets));
  LogCapture log;
  for (const auto& c : cases) {
    auto clip = AudioClip::Load(c.path);
    ASSERT_NE(clip, nullptr) << c.path << log.Joined();
    EXPECT_EQ(clip->name(), c.path);
    EXPECT_EQ(clip->channels(), c.channels) << c.path;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.path;
    EXPECT_EQ(clip->frames(), c.frames) << c.path;
    EXPECT_FLOAT_EQ(clip->length(), c.length) << c.path;
    EXPECT_EQ(clip->playbackChannels(), c.playbackChannels) << c.path;
    // Samples are counted after the mix-down: the six-channel file holds 1103 * 2 = 2206 of them,
    // not 1103 * 6.
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(c.frames * c.playbackChannels)) << c.path;
  }
  EXPECT_TRUE(log.lines().empty()) << log.Joined();

  // 8-bit samples are widened to 16 bits around zero.
  auto stereo = AudioClip::Load("sounds/stereo8");
  EXPECT_GT(stereo->samples()[0], 8000);
  // With two interleaved channels, index 40 is the first channel of frame 20. A negative value can
  // only appear if the unsigned 8-bit data was re-centred.
  EXPECT_LT(stereo->samples()[40], -8000);

  // Cached by path; the extension may be given.
  EXPECT_EQ(AudioClip::Load("sounds/mono16"), AudioClip::Load("sounds/mono16"));
  auto withExtension = AudioClip::Load("sounds/mono16.wav");
  ASSERT_NE(withExtension, nullptr);
  // Compares the frame count, not the pointer, so the test does not demand that both spellings
  // share one cached clip.
  EXPECT_EQ(withExtension->frames(), 4000);
}

TEST(AudioClip, MissingOrMalformedFileLoadsAsNoneWithOneLineNamingIt) {
  // A plain PCM WAV header takes 44 bytes, so a cut at 30 falls before any sample.
  std::string truncated = WavBytes(1, 8000, 16, 100).substr(0, 30);
  struct Case {
    const char* path;
    const char* contents;  // none: no file at all
    std::string bytes;
  };
  const Case cases[] = {
      {"sounds/missing", nullptr, {}},
      {"sounds/zero", "", {}},
      {"sounds/text", "this is not a sound", {}},
      {"sounds/truncated", nullptr, truncated},
      {"sounds/unknownformat", nullptr, WavBytes(1, 8000, 16, 100, 0x77)},
      {"sounds/zerochannels", nullptr, WavBytes(0, 8000, 16, 0)},
  };
  ScratchAssets assets;
  for (const auto& c : cases) {
    // The pointer decides, not the text's length; only sounds/missing, with neither pointer nor
    // bytes, gets no file.
    if (c.contents) assets.Write(std::string(c.path) + ".wav", c.contents);
    else if (!c.bytes.empty()) assets.Write(std::string(c.path) + ".wav", c.bytes);
  }
  HeadlessRunner runner(OptionsFor(assets));
  for (const auto& c : cases) {
    // A fresh capture for each path keeps the count of one from including earlier failures.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(c.path), nullptr) << c.path;
    ASSERT_EQ(log.lines().size(), 1u) << c.path << ": " << log.Joined();
    EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
    EXPECT_TRUE(log.Contains(std::string(c.path) + ".wav")) << log.Joined();
  }
  // Paths that would leave the assets folder are refused before any file is read.
  for (const char* path : {"../outside", "sounds/../../outside", "/etc/passwd", ""}) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    EXPECT_EQ(log.lines().size(), 1u) << path;
  }
}

TEST(AudioClip, ClipsMadeInCodeNeedOneOrTwoChannelsAndAPositiveRate) {
  LogCapture log;
  // 101 samples over 2 channels give 50 frames, and 50 frames at 100 Hz last 0.5 s.
  auto ok = AudioClip::FromSamples("tone", 2, 100, std::vector<int16_t>(101, 0));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->frames(), 50);  // the odd sample is no whole frame
  EXPECT_FLOAT_EQ(ok->length(), 0.5f);
  EXPECT_EQ(AudioClip::FromSamples("bad", 3, 100, {}), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("bad", 1, 0, {}), nullptr);
  // One line for each refused clip: three channels, then a rate of 0.
  EXPECT_EQ(log.Count("AudioClip: 'bad'"), 2);
}

}  // namespace
