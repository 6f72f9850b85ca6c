// The same components on a real OpenAL device: OpenAL Soft's null output mixes in real time
// without sound hardware, so these run on CI machines too.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

using namespace engine;

namespace {

class DeviceAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read by OpenAL Soft when the first device opens; no other test in this program opens one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    RuntimeOptions o;
    AudioOptions audio;
    audio.device = AudioOptions::Device::Always;
    o.modules.push_back(AudioModule(audio));
    runner_ = std::make_unique<HeadlessRunner>(o);
    if (!Audio::hasDevice()) GTEST_SKIP() << "OpenAL Soft's null output is not available";
  }
  void TearDown() override { runner_.reset(); }

  static std::shared_ptr<const AudioClip> Clip(float seconds, int channels = 1) {
    return AudioClip::FromSamples("tone", channels, 8000,
                                  std::vector<int16_t>(static_cast<size_t>(seconds * 8000) * channels, 1000));
  }
  static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  // The one device source alive (OpenAL Soft numbers them from 1).
  static ALuint OnlyDeviceSource() {
    ALuint found = 0;
    for (ALuint id = 1; id < 4096; ++id)
      if (alIsSource(id)) {
        EXPECT_EQ(found, 0u) << "more than one device source";
        found = id;
      }
    return found;
  }
  std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(DeviceAudio, SoundsEndOnTheDeviceAndOneShotsAreReaped) {
  Object* camera = Object::Create("Main Camera");
  camera->AddComponent<AudioListener>();
  auto* looping = Object::Create("engine")->AddComponent<AudioSource>();
  looping->clip = Clip(0.05f, 2);
  looping->loop = true;
  looping->Play();
  auto* positional = Object::Create("wheel")->AddComponent<AudioSource>();
  positional->clip = Clip(0.15f);  // long enough to outlast a slow first step
  positional->positional = true;
  positional->Play();
  Ref<Object> shot(&Audio::PlayClipAtPoint(Clip(0.15f), Vec3(3, 0, 5))->object());

  runner_->Step();
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_TRUE(positional->isPlaying());
  camera->transform().SetPosition(Vec3(0, 0, -10));
  positional->object().transform().SetPosition(Vec3(2, 0, 0));
  Wait(500);
  runner_->Step();
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_FALSE(positional->isPlaying());
  EXPECT_FALSE(shot);

  looping->Stop();
  EXPECT_FALSE(looping->isPlaying());
  runner_->Step();
  EXPECT_FALSE(looping->isPlaying());
}

TEST_F(DeviceAudio, PauseHoldsDeviceSoundsIncludingOnesStartedDuringIt) {
  auto* before = Object::Create("before")->AddComponent<AudioSource>();
  before->clip = Clip(0.05f);
  before->Play();
  Audio::SetPaused(true);
  auto* during = Object::Create("during")->AddComponent<AudioSource>();
  during->clip = Clip(0.05f);
  during->Play();
  Wait(250);
  runner_->Step();
  EXPECT_TRUE(before->isPlaying());
  EXPECT_TRUE(during->isPlaying());

  Audio::SetPaused(false);
  Wait(300);
  runner_->Step();
  EXPECT_FALSE(before->isPlaying());
  EXPECT_FALSE(during->isPlaying());
}

TEST_F(DeviceAudio, ReplayingWithAnotherClipFreesTheOldOne) {
  LogCapture log;
  auto* s = Object::Create("s")->AddComponent<AudioSource>();
  s->clip = Clip(1.0f);
  s->Play();
  s->clip = Clip(1.0f);  // the first clip's last holder is now the voice
  s->Play();              // a buffer freed while still attached would log an error here
  runner_->Step();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(log.lines().size(), 0u) << log.Joined();
}

TEST_F(DeviceAudio, ListenerAndSourceSettingsReachTheDeviceInItsAxes) {
  Object* camera = Object::Create("Main Camera");
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition(Vec3(1, 2, 3));
  camera->transform().SetEulerAngles(Vec3(0, 90, 0));  // looks along +x
  auto* s = Object::Create("horn")->AddComponent<AudioSource>();
  s->object().transform().SetPosition(Vec3(4, 5, 6));
  s->clip = Clip(1.0f);
  s->loop = true;
  s->volume = 0.5f;
  s->Play();
  runner_->Step();
  ALuint id = OnlyDeviceSource();
  ASSERT_NE(id, 0u);

  // Our z forward is OpenAL's -z.
  ALfloat p[3], o[6];
  alGetListenerfv(AL_POSITION, p);
  EXPECT_FLOAT_EQ(p[2], -3);
  alGetListenerfv(AL_ORIENTATION, o);
  EXPECT_NEAR(o[0], 1, 1e-5);
  EXPECT_NEAR(o[2], 0, 1e-5);
  EXPECT_NEAR(o[4], 1, 1e-5);

  ALint relative = 0, looping = 0;
  alGetSourcei(id, AL_SOURCE_RELATIVE, &relative);
  alGetSourcei(id, AL_LOOPING, &looping);
  alGetSourcefv(id, AL_POSITION, p);
  EXPECT_EQ(relative, AL_TRUE);  // 2D: on the listener
  EXPECT_EQ(looping, AL_TRUE);
  EXPECT_FLOAT_EQ(p[0], 0);

  // Changes made while playing reach the device at the next step.
  s->positional = true;
  s->volume = 0.25f;
  s->pitch = 1.5f;
  runner_->Step();
  ALfloat gain = 0, pitch = 0;
  alGetSourcef(id, AL_GAIN, &gain);
  alGetSourcef(id, AL_PITCH, &pitch);
  alGetSourcei(id, AL_SOURCE_RELATIVE, &relative);
  alGetSourcefv(id, AL_POSITION, p);
  EXPECT_FLOAT_EQ(gain, 0.25f);
  EXPECT_FLOAT_EQ(pitch, 1.5f);
  EXPECT_EQ(relative, AL_FALSE);
  EXPECT_FLOAT_EQ(p[0], 4);
  EXPECT_FLOAT_EQ(p[2], -6);
  s->object().transform().SetPosition(Vec3(0, 0, 9));
  runner_->Step();
  alGetSourcefv(id, AL_POSITION, p);
  EXPECT_FLOAT_EQ(p[2], -9);

  // Pause reaches the device too.
  ALint state = 0;
  Audio::SetPaused(true);
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PAUSED);
  Audio::SetPaused(false);
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  EXPECT_EQ(state, AL_PLAYING);
}

}  // namespace
