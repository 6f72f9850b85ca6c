/*
 * Checks how FadeScreen drives an image's alpha, frame by frame at the fixture's fixed step. Cases
 * start a fade with Show or ShowInversed, advance with Step and read the alpha. The end event
 * records the frame number each time, which shows both how often and when a fade ended.
 */
#include "game/foundation/FadeScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/ui/Image.h"
#include "FoundationFixture.h"

using namespace engine;

namespace {


class FadeScreenTest : public FoundationFixture {
 protected:
  FadeScreenTest() {
    Object* o = Object::Create("Fade");
    // The image goes on before the fade, which looks for it while being added; the last case shows
    // the message it logs otherwise.
    image = o->AddComponent<Image>();
    image->color = Vec4(0.1f, 0.2f, 0.3f, 0.5f);
    fade = o->AddComponent<FadeScreen>();
    fade->onEndEvent = &ended;
    fade->duration = 1;
    ended.Subscribe([this] { endFrames.push_back(Time::frameCount()); });
  }
  Image* image;
  FadeScreen* fade;
  ScriptableEvent ended;
  std::vector<int64_t> endFrames;
};

TEST_F(FadeScreenTest, APlainFadeRampsFromAboutOneSixtiethAndEndsAtOrPastOpaque) {
  fade->Show();
  Step();
  EXPECT_NEAR(image->color.a, 1.0f / 60.0f, 1e-6f);
  EXPECT_EQ(image->color.r, 0.1f);  // colour kept
  EXPECT_EQ(image->color.b, 0.3f);
  const int frames = FramesToReach(1);
  // One frame has run already, so this stops one frame short of the end and the next Step must
  // finish the fade.
  Step(frames - 2);
  EXPECT_TRUE(endFrames.empty());
  EXPECT_LT(image->color.a, 1.0f);
  Step();
  ASSERT_EQ(endFrames.size(), 1u);
  EXPECT_EQ(endFrames[0], Time::frameCount());
  EXPECT_GE(image->color.a, 1.0f);
  EXPECT_FALSE(fade->showing());
  Step(10);
  EXPECT_EQ(endFrames.size(), 1u);
}

TEST_F(FadeScreenTest, AnInverseFadeRampsDownAndMayEndBelowClear) {
  fade->duration = 0.5f;
  fade->ShowInversed();
  Step();
  // One frame is 1/60 s of a 0.5 s fade, so the alpha falls by 1/30 to about 0.967.
  EXPECT_NEAR(image->color.a, 1.0f - kDt / 0.5f, 1e-6f);
  Step(FramesToReach(0.5f) - 1);
  ASSERT_EQ(endFrames.size(), 1u);
  EXPECT_LE(image->color.a, 0.0f);
}

TEST_F(FadeScreenTest, ASecondFadeEndsInItsFirstFrameFromTheOldTime) {
  fade->Show();
  Step(FramesToReach(1));
  ASSERT_EQ(endFrames.size(), 1u);
  Step(5);
  fade->ShowInversed();
  Step();
  ASSERT_EQ(endFrames.size(), 2u);
  EXPECT_EQ(endFrames[1], Time::frameCount());
  // The time was never set back: it is the first fade's end plus this frame.
  float t = 0;
  // Summed in a loop to meet the same float rounding as the component; a single multiplication
  // could differ. The five idle frames are left out because time stands still between fades. The
  // result lies a little below zero.
  for (int i = 0; i < FramesToReach(1) + 1; ++i) t += kDt;
  EXPECT_FLOAT_EQ(image->color.a, 1 - t);
}

TEST_F(FadeScreenTest, AZeroDurationEndsAtOnceWithTheEndValue) {
  fade->duration = 0;
  fade->Show();
  Step();
  EXPECT_EQ(endFrames.size(), 1u);
  // Exact, unlike the timed fades: with no duration there is no ramp and no overshoot.
  EXPECT_EQ(image->color.a, 1.0f);
  fade->ShowInversed();
  Step();
  EXPECT_EQ(endFrames.size(), 2u);
  EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(FadeScreenTest, FadesStartFromSceneBindings) {
  EXPECT_TRUE(Registry::Invoke(*fade, "ShowInversed"));
  EXPECT_TRUE(fade->showing());
  Step();
  EXPECT_NEAR(image->color.a, 1.0f - kDt, 1e-6f);
}

TEST_F(FadeScreenTest, WithoutAnImageOrAnEndEventItStillTimesAndSaysWhatIsMissing) {
  LogCapture logs;
  auto* bare = Object::Create("Bare")->AddComponent<FadeScreen>();
  EXPECT_EQ(logs.Count("FadeScreen on 'Bare': no image"), 1);
  bare->duration = 0.1f;
  bare->Show();
  Step(FramesToReach(0.1f));
  EXPECT_FALSE(bare->showing());
}

}  // namespace
