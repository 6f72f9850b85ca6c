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

class BadInput : public UiTest {};

TEST_F(BadInput, BindingToAMissingOperationIsReportedAtLoadAndDoesNothingWhenClicked) {
  LogCapture log;
  Load("scenes/Bad");
  EXPECT_EQ(log.Count("Launch"), 1) << log.Joined();
  EXPECT_TRUE(log.Contains("Bad")) << "names the file: " << log.Joined();
  EXPECT_TRUE(log.Contains("onClick")) << "names the binding: " << log.Joined();
  log.Clear();
  pointer.Tap(Vec2(540, 960));
  EXPECT_EQ(receiver().total, 7) << "the sound binding still runs";
  EXPECT_FALSE(log.Contains("Launch")) << log.Joined();
}

TEST_F(BadInput, MissingSpriteAndFontFallBackWithOneLineEach) {
  LogCapture log;
  Load("scenes/Bad");
  runner.Step(5);
  EXPECT_EQ(log.Count("sprites/Missing"), 1) << log.Joined();
  EXPECT_EQ(log.Count("Comic Sans"), 1) << log.Joined();
  EXPECT_EQ(log.Count("NotAnImage"), 1) << log.Joined();
  EXPECT_EQ(log.Count("fillAmount"), 1) << log.Joined();
  EXPECT_EQ(Find<Image>("Broken")->currentSprite().texture, nullptr) << "plain colour";
  EXPECT_FLOAT_EQ(Find<Image>("Garbled")->fillAmount, 1) << "the wrong type kept the default";
  const ImDrawList* list = Ui::DrawListOf(*Object::Find("Canvas")->GetComponent<Canvas>());
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->VtxBuffer.Size, 4 + 4 + 4) << "both images and the text still draw";
}

TEST_F(BadInput, SpritePathsOutsideTheAssetsAreRefused) {
  Load("scenes/Bad");
  LogCapture log;
  auto* image = Find<Image>("Broken");
  for (const char* path : {"../fixtures/sprites/RedOverBlue", "/etc/passwd"}) {
    image->sprite = path;
    EXPECT_EQ(image->currentSprite().texture, nullptr) << path;
    EXPECT_EQ(log.Count(path), 1) << path;
  }
}

TEST_F(BadInput, NonFiniteSizesAndValuesNeverBreakLayoutOrDrawing) {
  Load("scenes/Bad");
  auto* rt = Find<RectTransform>("Broken");
  auto* text = Find<Text>("Caption");
  rt->sizeDelta = Vec2(std::nanf(""), -50);
  text->fontSize = std::numeric_limits<float>::infinity();
  text->text = std::string("\xff\xfe broken utf-8 \xc3");
  runner.Step(2);
  EXPECT_FALSE(Ui::IsOverInteractable(Vec2(540, 960)));
  EXPECT_TRUE(std::isfinite(rt->transform().position().x));
}

}  // namespace
