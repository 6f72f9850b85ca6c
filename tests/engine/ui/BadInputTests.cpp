// Broken designer data: missing sprites and fonts, bindings to operations that do not exist.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

class UiBadInput : public UiTest {};

TEST_F(UiBadInput, BindingToAMissingOperationIsReportedAtLoadAndDoesNothingWhenClicked) {
  LogCapture log;
  Load("scenes/Bad");
  EXPECT_EQ(log.Count("Launch"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("Bad")) << "names the file: " << log.Joined();
  EXPECT_TRUE(log.Contains("onClick")) << "names the binding: " << log.Joined();
  // The load's own report is cleared, so the last check sees only what the click logs.
  log.Clear();
  pointer.Tap(Vec2(540, 960));
  EXPECT_EQ(receiver().total, 7) << "the sound binding still runs";
  EXPECT_FALSE(log.Contains("Launch")) << log.Joined();
}

TEST_F(UiBadInput, MissingSpriteAndFontFallBackWithOneLineEach) {
  LogCapture log;
  Load("scenes/Bad");
  // Five more frames after the load: a message written on each draw would be counted more than
  // once below.
  runner.Step(5);
  EXPECT_EQ(log.Count("sprites/Missing"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("object 'Broken' (id 10), component Image, field 'sprite.texture'")) << log.Joined();
  EXPECT_EQ(log.Count("Comic Sans"), 1) << "once, not every frame: " << log.Joined();
  EXPECT_TRUE(log.Contains("field 'sprite.texture'") && log.Contains("NotAnImage")) << log.Joined();
  EXPECT_EQ(log.Count("fillAmount"), 1) << log.Joined();
  EXPECT_EQ(Find<Image>("Broken")->sprite.texture, nullptr) << "plain colour";
  EXPECT_FLOAT_EQ(Find<Image>("Garbled")->fillAmount, 1) << "the wrong type kept the default";
  const ImDrawList* list = Ui::DrawListOf(*Object::Find("Canvas")->GetComponent<Canvas>());
  ASSERT_NE(list, nullptr);
  // 4 + 4 vertices for the images and 5 × 4 = 20 for the letters, 28 in all, so the text is still
  // drawn although its font is missing.
  EXPECT_EQ(list->VtxBuffer.Size, 4 + 4 + 5 * 4) << "both images as plain quads, and the five letters";
}

TEST_F(UiBadInput, SpritePathsOutsideTheAssetsAreRefused) {
  Load("scenes/Bad");
  auto* image = Find<Image>("Garbled");
  // One path climbs out with "..", the other is absolute. SetValues still returns true for both:
  // the refusal shows as a null texture and one log line naming the path.
  for (const char* path : {"../fixtures/sprites/RedOverBlue", "/etc/passwd"}) {
    LogCapture log;
    // The raw string stops inside the opened JSON string; the path, the closing quote and two
    // braces complete it.
    EXPECT_TRUE(Registry::SetValues(*image, std::string(R"({"sprite": {"texture": ")") + path + "\"}}"));
    EXPECT_EQ(image->sprite.texture, nullptr) << path;
    EXPECT_EQ(log.Count(path), 1) << log.Joined();
  }
}

TEST_F(UiBadInput, NonFiniteSizesAndValuesNeverBreakLayoutOrDrawing) {
  Load("scenes/Bad");
  auto* rt = Find<RectTransform>("Broken");
  auto* text = Find<Text>("Caption");
  // A NaN width with a negative height, an infinite font size, and text that is not valid UTF-8:
  // 0xff and 0xfe never occur in it, and 0xc3 begins a two-byte sequence that the string ends
  // before completing.
  rt->sizeDelta = Vec2(std::nanf(""), -50);
  text->fontSize = std::numeric_limits<float>::infinity();
  text->text = std::string("\xff\xfe broken utf-8 \xc3");
  runner.Step(2);
  EXPECT_FALSE(Ui::IsOverInteractable(Vec2(540, 960)));
  // A NaN that reached the transform would spread to everything computed from its position.
  EXPECT_TRUE(std::isfinite(rt->transform().position().x));
}

}  // namespace
