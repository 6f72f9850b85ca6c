/*
 * Checks one-shot sounds, the vibration gate, the random choice among audio sources and the sound
 * record read from data. Audio runs without a device, so the cases look at isPlaying, at the
 * objects in the scene and at Refs, which test false once their sound is gone. The vibration cases
 * install a HapticsStandIn and read the calls it recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/services/haptics/Haptics.h"
#include "engine/services/haptics/HapticsStandIn.h"
#include "game/foundation/AudioSettings.h"
#include "game/foundation/RandomPitch.h"
#include "game/foundation/SoundUtils.h"
#include "game/foundation/VibrationManager.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {

// A silent mono clip of `seconds` at 1 kHz.
std::shared_ptr<const AudioClip> Clip(float seconds) {
  // At 1000 samples a second, one sample lasts a millisecond, so 0.1 s gives 100 samples.
  return AudioClip::FromSamples("test", 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

// Looks only at the root objects of the active scene, which is where one-shots are placed;
// children are not counted.
int CountNamed(const std::string& name) {
  int n = 0;
  for (Object* o : SceneManager::ActiveScene()->roots()) n += o->name() == name;
  return n;
}

using SoundAndHaptics = FoundationFixture;

TEST_F(SoundAndHaptics, TwoOneShotsInOneFrameAreIndependentAndEachGoesAfterItsClip) {
  Ref<AudioSource> shortOne = SoundUtils::Play(Clip(0.1f), Vec3(1, 2, 3), 0.25f);
  Ref<AudioSource> longOne = SoundUtils::Play(Clip(0.3f), Vec3(0), 1.0f);
  ASSERT_TRUE(shortOne && longOne);
  EXPECT_EQ(CountNamed(SoundUtils::kObjectName), 2);
  EXPECT_EQ(shortOne->object().transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(shortOne->volume, 0.25f);
  EXPECT_FALSE(shortOne->positional);
  EXPECT_TRUE(shortOne->isPlaying());

  // After 0.15 s the 0.1 s clip is over and the 0.3 s clip is not. After about 0.35 s both are
  // gone, along with their objects.
  runner->StepSeconds(0.15f);
  EXPECT_FALSE(shortOne);
  EXPECT_TRUE(longOne);
  runner->StepSeconds(0.2f);
  EXPECT_FALSE(longOne);
  EXPECT_EQ(CountNamed(SoundUtils::kObjectName), 0);
}

TEST_F(SoundAndHaptics, AOneShotKeepsPlayingAfterItsRequesterIsDestroyed) {
  Object* wheel = Object::Create("wheel");
  AudioSettings hit;
  hit.Clip = Clip(0.5f);
  hit.Volume = 0.4f;
  Ref<AudioSource> sound = SoundUtils::Play(hit, wheel->transform().position());
  Object::Destroy(wheel);
  // Three frames are 0.05 s, enough for the wheel to be destroyed but well inside the 0.5 s clip.
  // The sound lives on its own object, so it does not go with the wheel.
  Step(3);
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(sound->volume, 0.4f);  // the record's volume
}

TEST_F(SoundAndHaptics, AOneShotWithoutAClipPlaysNothingAndSaysSo) {
  LogCapture logs;
  EXPECT_EQ(SoundUtils::Play(nullptr, Vec3(0), 1), nullptr);
  EXPECT_EQ(SoundUtils::Play(AudioSettings{}, Vec3(0)), nullptr);
  EXPECT_EQ(logs.Count("SoundUtils.Play: no clip"), 2);
  // A refused request must not leave an empty object in the scene.
  EXPECT_EQ(CountNamed(SoundUtils::kObjectName), 0);
}

class Vibration : public SoundAndHaptics {
 protected:
  Vibration() {
    auto s = std::make_unique<HapticsStandIn>();
    // Install takes over the ownership, so the plain pointer is taken before the move empties `s`.
    standIn = s.get();
    Haptics::Install(std::move(s));
  }
  ~Vibration() override {
    // The gate is set through static calls and would outlast the case, so it is opened again for
    // whatever runs next.
    VibrationManager::EnableAllVibrations();
    Haptics::Install(nullptr);
  }
  HapticsStandIn* standIn;
};

TEST_F(Vibration, TheGateAndTheNoPresetValueDecideWhatReachesTheLibrary) {
  struct Case {
    bool enabled;
    HapticPreset preset;
    bool asked;
  };
  // A call is expected only when the gate is open and the preset is not None.
  const Case cases[] = {
      {true, HapticPreset::MediumImpact, true},
      {true, HapticPreset::Selection, true},  // 0 is a real preset
      {true, HapticPreset::None, false},
      {false, HapticPreset::MediumImpact, false},
      {false, HapticPreset::None, false},
  };
  for (const Case& c : cases) {
    // The recorder is shared by all rows, so it is emptied to let the size below count a single
    // Vibrate.
    standIn->ClearCalls();
    if (c.enabled) {
      VibrationManager::EnableAllVibrations();
    } else {
      VibrationManager::DisableAllVibrations();
    }
    VibrationManager::Vibrate(c.preset);
    // Fatal on a mismatch, because the check below reads the first call and there may be none.
    ASSERT_EQ(standIn->calls().size(), c.asked ? 1u : 0u) << static_cast<int>(c.preset) << " " << c.enabled;
    if (c.asked) {
      EXPECT_EQ(standIn->calls()[0].preset, static_cast<int>(c.preset));
    }
  }
}

TEST_F(SoundAndHaptics, RandomPitchPlaysExactlyOneOfItsSources) {
  auto clip = Clip(1.0f);
  // Seeding before each choice makes the run repeatable, and several seeds exercise the rule for
  // more than one draw.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Random::InitState(seed);
    // Built detached, since the chooser would otherwise be set up before its list is filled. Adopt
    // sets up the whole tree, and the choice is already playing when it returns, without a Step.
    Object* holder = Object::CreateDetached("sounds").release();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
      sources.push_back(holder->AddComponent<AudioSource>());
      sources.back()->clip = clip;
      sources.back()->pitch = 1.5f;
    }
    // The chooser sits on a child that is set up after its sources.
    auto* rp = Object::Create("chooser", holder)->AddComponent<RandomPitch>();
    for (auto* s : sources) rp->mysurce.emplace_back(s);
    runner->scene().Adopt(std::unique_ptr<Object>(holder));
    int playing = 0;
    for (auto* s : sources) {
      playing += s->isPlaying();
      // Playing a source must leave the pitch that was set on it.
      EXPECT_EQ(s->pitch, 1.5f);
    }
    EXPECT_EQ(playing, 1) << seed;
    // Removed at once, so that the next seed starts without this round's sources.
    Object::DestroyImmediate(holder);
  }
}

TEST_F(SoundAndHaptics, RandomPitchPlaysASourceSetUpAfterItAtTheFirstFrame) {
  auto* o = Object::CreateDetached("o").release();
  auto* rp = o->AddComponent<RandomPitch>();
  auto* source = o->AddComponent<AudioSource>();  // enabled after the chooser's creation
  source->clip = Clip(1.0f);
  rp->mysurce.emplace_back(source);
  runner->scene().Adopt(std::unique_ptr<Object>(o));
  Step();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundAndHaptics, RandomPitchWithoutSourcesLogsAndPlaysNothing) {
  LogCapture logs;
  Object::Create("empty")->AddComponent<RandomPitch>();
  EXPECT_EQ(logs.Count("RandomPitch on 'empty': no audio sources"), 1);
}

TEST_F(SoundAndHaptics, AudioSettingsReadClipsByPathAndKeepDefaultsForBadFields) {
  struct Holder : Component {
    AudioSettings sound;
  };
  Kind<Holder>("SoundHolder").Field("sound", &Holder::sound);
  Holder& h = *Object::Create("holder")->AddComponent<Holder>();
  LogCapture logs;
  // "high" is text where a number belongs, so Pith keeps its default of 1. The bad field does not
  // fail the whole read: the result is still true, the clip is loaded, and one line names both the
  // field and the source given as the last argument.
  EXPECT_TRUE(Registry::SetValues(h, R"({"sound": {"Clip": "sounds/part_drop", "Pith": "high"}})", "holder.json"));
  ASSERT_TRUE(h.sound.Clip);
  EXPECT_EQ(h.sound.Clip->name(), "sounds/part_drop");
  EXPECT_GT(h.sound.Clip->length(), 0.0f);
  EXPECT_EQ(h.sound.Pith, 1.0f);
  EXPECT_EQ(h.sound.Volume, 1.0f);
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.Count("holder.json"), 1);
  EXPECT_EQ(logs.Count("Pith"), 1);

  logs.Clear();
  // A path that cannot be loaded clears the clip from the previous read instead of keeping it, and
  // the empty clip is written back as null.
  Registry::SetValues(h, R"({"sound": {"Clip": "sounds/missing"}})", "holder.json");
  EXPECT_FALSE(h.sound.Clip);
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.Count("sounds/missing"), 1);
  EXPECT_NE(Registry::GetValues(h).find("\"Clip\":null"), std::string::npos);
}

}  // namespace
