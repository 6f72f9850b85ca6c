/*
 * Checks how audio sources start, advance, loop, pause and end when no device is mixing, with the
 * frame step as the clock. The fixture builds a runner with the audio module and a fixed 0.1 s
 * frame, so a test calls Play, steps some frames, and compares isPlaying and time with plain
 * arithmetic on the clip length. The pause flag is static state in Audio that outlives a scene,
 * and the last test uses two runners of its own to see it cleared between them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A silent runtime stepping 0.1 s frames, with clips made in code.
class SilentAudio : public ::testing::Test {
 protected:
  // The frame counts in the tests rest on this delta: a 0.5 s clip ends on the fifth step.
  // Changing it means recounting the Step calls.
  SilentAudio() : runner_(Options()) { runner_.SetDelta(0.1f); }
  static RuntimeOptions Options() {
    RuntimeOptions o;
    o.modules.push_back(AudioModule());
    return o;
  }
  // `seconds` long at 1 kHz.
  static std::shared_ptr<const AudioClip> Clip(float seconds) {
    // At 1000 samples a second, 0.05 s gives 50 samples and 0 s gives a clip with no samples at
    // all.
    return AudioClip::FromSamples("clip", 1, 1000, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
  }
  AudioSource* Source(float seconds, const char* name = "source") {
    auto* s = Object::Create(name)->AddComponent<AudioSource>();
    s->clip = Clip(seconds);
    return s;
  }
  void Step(int frames = 1) { runner_.Step(frames); }
  HeadlessRunner runner_;
};

TEST_F(SilentAudio, PlayingLastsTheClipLengthDividedByPitch) {
  struct Case {
    float length, pitch;
    int framesPlaying;  // frames after Play that still read playing
  };
  // A sound lasts length / pitch. At pitch 2 the 0.5 s clip lasts 0.25 s, so it still plays after
  // frames 1 and 2 and has ended at frame 3; at pitch 0.5 it lasts 1 s and ends at frame 10. A
  // clip shorter than a frame, even an empty one, reads as playing until the first step.
  const Case cases[] = {
      {0.5f, 1, 4}, {0.5f, 2, 2}, {0.5f, 0.5f, 9}, {0.05f, 1, 0}, {0, 1, 0},
  };
  for (const auto& c : cases) {
    AudioSource* s = Source(c.length);
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << c.length << " x" << c.pitch;
    for (int f = 0; f < c.framesPlaying; ++f) {
      Step();
      EXPECT_TRUE(s->isPlaying()) << c.length << " x" << c.pitch << " frame " << f + 1;
    }
    Step();
    EXPECT_FALSE(s->isPlaying()) << c.length << " x" << c.pitch;
    EXPECT_EQ(s->time(), 0);
    Object::Destroy(&s->object());
  }
}

TEST_F(SilentAudio, StopRewindsAndPlayRestartsFromTheStart) {
  AudioSource* s = Source(0.5f);
  s->Play();
  Step(3);
  EXPECT_NEAR(s->time(), 0.3f, 1e-5);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  Step(10);
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  Step(3);
  s->Play();  // restart while playing
  EXPECT_EQ(s->time(), 0);
  // Counted from the restart, the clip still plays at 0.4 s and ends at 0.5 s. Had the second Play
  // been ignored, it would have ended two steps after that call.
  Step(4);
  EXPECT_TRUE(s->isPlaying());
  Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, LoopPlaysUntilStoppedOrUntilTheEndOfThePassAfterLoopIsCleared) {
  AudioSource* s = Source(0.5f);
  s->loop = true;
  s->Play();
  Step(23);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 1e-4);  // 2.3 s into a 0.5 s loop
  // Clearing loop lets the current pass run out: from 0.3 s one step reaches 0.4 s, and the next
  // reaches 0.5 s, where the sound ends instead of wrapping.
  s->loop = false;
  Step(1);
  EXPECT_TRUE(s->isPlaying());
  Step(1);
  EXPECT_FALSE(s->isPlaying());

  s->loop = true;
  s->Play();
  Step(7);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, ZeroPitchHoldsAndTimeScaleDoesNotSlowTheSound) {
  AudioSource* held = Source(0.5f, "held");
  held->pitch = 0;
  held->Play();
  // Two seconds go by, but at pitch 0 the position does not move, so the end is not reached and
  // the source still counts as playing.
  Step(20);
  EXPECT_TRUE(held->isPlaying());
  EXPECT_EQ(held->time(), 0);

  // A device plays in real time whatever the game's time scale.
  Time::SetTimeScale(0);
  AudioSource* s = Source(0.5f);
  s->Play();
  Step(5);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudio, SourcesThatCannotPlayStaySilent) {
  LogCapture log;
  auto* noClip = Object::Create("Speaker")->AddComponent<AudioSource>();
  noClip->Play();
  noClip->Play();
  EXPECT_FALSE(noClip->isPlaying());
  EXPECT_EQ(log.Count("'Speaker' was asked to play with no clip"), 1);  // once per source

  AudioSource* disabled = Source(0.5f);
  disabled->SetEnabled(false);
  disabled->Play();
  EXPECT_FALSE(disabled->isPlaying());

  AudioSource* inactive = Source(0.5f);
  inactive->object().SetActive(false);
  inactive->Play();
  EXPECT_FALSE(inactive->isPlaying());
}

TEST_F(SilentAudio, DisablingStopsAndPlayOnEnablePlaysOnEveryEnable) {
  AudioSource* s = Source(0.5f);
  s->Play();
  Step();
  s->object().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // playOnEnable was not set on this source, so enabling its object again neither restarts the
  // sound nor resumes it.
  s->object().SetActive(true);
  EXPECT_FALSE(s->isPlaying());

  Object* o = Object::Create("auto");
  auto* a = o->AddComponent<AudioSource>();  // created and enabled before the clip is set
  EXPECT_FALSE(a->isPlaying());
  a->clip = Clip(0.5f);
  a->playOnEnable = true;
  // AddComponent had already enabled the source before playOnEnable was set, so it takes a disable
  // and an enable to trigger the play.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_TRUE(a->isPlaying());

  // A copy keeps the designer fields and plays on its own enable, from its own start.
  Step(3);
  auto* copy = Object::Instantiate(*o)->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, a->clip);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_EQ(copy->time(), 0);
  // The original reaches 0.3 + 0.2 = 0.5 s and ends, while the copy is 0.2 s in.
  Step(2);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(copy->isPlaying());
}

TEST_F(SilentAudio, DestroyingAPlayingSourceLeavesTheOthersPlaying) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 5; ++i) {
    sources.push_back(Source(1.0f));
    sources.back()->Play();
  }
  // One object goes at the end of the frame and the other at once. Both sit between survivors, so
  // removal from the middle is covered by either route.
  Object::Destroy(&sources[1]->object());
  Object::DestroyImmediate(&sources[3]->object());
  Step(2);
  for (int i : {0, 2, 4}) {
    EXPECT_TRUE(sources[i]->isPlaying()) << i;
    EXPECT_NEAR(sources[i]->time(), 0.2f, 1e-5) << i;
  }
  Step(8);
  for (int i : {0, 2, 4}) EXPECT_FALSE(sources[i]->isPlaying()) << i;
}

TEST_F(SilentAudio, PauseHoldsEverySoundAndSurvivesASceneReload) {
  AudioSource* before = Source(0.5f);
  before->Play();
  Step(2);
  Audio::SetPaused(true);
  Step(10);
  EXPECT_TRUE(before->isPlaying());  // held, not finished
  EXPECT_NEAR(before->time(), 0.2f, 1e-5);

  // Unload the scene and build it again: the pause is process state.
  SceneManager::UnloadScene(&runner_.scene());
  Scene* reloaded = SceneManager::CreateScene("Test");
  SceneManager::SetActiveScene(reloaded);
  EXPECT_TRUE(Audio::paused());
  AudioSource* after = Source(0.5f);
  after->Play();
  // A sound started during a pause counts as playing but stays at 0, so once released it has its
  // whole 0.5 s to run: four steps playing, ended on the fifth.
  Step(10);
  EXPECT_TRUE(after->isPlaying());
  EXPECT_EQ(after->time(), 0);

  Audio::SetPaused(false);
  Step(4);
  EXPECT_TRUE(after->isPlaying());
  Step();
  EXPECT_FALSE(after->isPlaying());
}

TEST_F(SilentAudio, OneShotPlaysAtItsPointAndIsReapedAfterItsLength) {
  auto shortClip = Clip(0.2f), longClip = Clip(0.5f);
  Object* requester = Object::Create("breaking part");
  AudioSource* a = Audio::PlayClipAtPoint(shortClip, Vec3(1, 2, 3), 0.4f);
  AudioSource* b = Audio::PlayClipAtPoint(longClip, Vec3(-1, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(&a->object(), &b->object());
  EXPECT_EQ(a->object().name(), "One shot audio");
  EXPECT_EQ(a->object().transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(a->positional);
  EXPECT_FLOAT_EQ(a->volume, 0.4f);
  // A Ref turns false once its object is destroyed. The raw pointers give no such sign, so from
  // here on the tests look at the Refs.
  Ref<Object> ra(&a->object()), rb(&b->object());
  Object::Destroy(requester);  // the sound outlives whoever asked for it

  Step(1);
  EXPECT_TRUE(ra && rb);
  Step(1);  // 0.2 s: the short one ends and goes at the end of the frame
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  Step(2);
  EXPECT_TRUE(rb);
  Step(1);
  EXPECT_FALSE(rb);

  // A paused one-shot is kept until it has played out.
  Audio::SetPaused(true);
  Ref<Object> rc(&Audio::PlayClipAtPoint(shortClip, Vec3(0))->object());
  Step(10);
  EXPECT_TRUE(rc);
  Audio::SetPaused(false);
  Step(2);
  EXPECT_FALSE(rc);

  LogCapture log;
  // With no clip there is no object to return, so a caller that chains ->object() as above must
  // pass a clip.
  EXPECT_EQ(Audio::PlayClipAtPoint(nullptr, Vec3(0)), nullptr);
  EXPECT_EQ(log.Count("one-shot sound was asked for with no clip"), 1);
}

TEST_F(SilentAudio, ListenersAndPositionalSourcesRunWithoutADevice) {
  LogCapture log;
  Object* camera = Object::Create("Main Camera");
  camera->AddComponent<AudioListener>();
  AudioSource* s = Source(0.5f);
  s->positional = true;
  s->Play();
  Step();
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(log.Count("more than one audio listener"), 0);
  Object::Create("Second Camera")->AddComponent<AudioListener>();
  EXPECT_EQ(log.Count("more than one audio listener"), 1);
}

TEST(AudioRuntime, StoppingTheRuntimeClearsThePause) {
  RuntimeOptions o;
  o.modules.push_back(AudioModule());
  {
    // The inner scope ends the first runner, with the pause still set, before the second is built.
    // The SilentAudio fixture would keep a runner of its own alive throughout, so this is a plain
    // TEST.
    HeadlessRunner runner(o);
    Audio::SetPaused(true);
  }
  HeadlessRunner runner(o);
  EXPECT_FALSE(Audio::paused());
}

}  // namespace
