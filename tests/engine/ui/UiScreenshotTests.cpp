// The UI drawn by the real renderer under Xvfb: a canvas with an image, a text label and a
// button, sampled for placement (and the sprite for its orientation).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/data/SharedAssets.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Under ctest the render tests' Xvfb fixture leaves its display number in a file.
RenderOptions Window() {
  if (const char* file = std::getenv("GAME_TEST_DISPLAY_FILE")) {
    std::ifstream in(file);
    std::string number;
    if (in >> number) setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  }
  RenderOptions o;
  o.headless = false;
  o.hidden = true;
  o.vsync = false;
  o.width = 540;  // half the canvas reference: one canvas unit is half a pixel
  o.height = 960;
  return o;
}

RuntimeOptions Options() {
  RuntimeOptions o;
  o.assetsPath = UI_FIXTURES;
  o.modules.push_back(Input::Module());
  o.modules.push_back(RenderModule(Window()));
  o.modules.push_back(Ui::Module());
  return o;
}

RectTransform* Element(Object* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position) {
  Object* o = Object::Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return rt;
}

bool Near(Vec4 a, Vec4 b, float tol = 0.05f) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Pixels in [x0, x1) × [y0, y1) whose colour is near `c`.
int CountNear(const Texture& image, int x0, int y0, int x1, int y1, Vec4 c) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(image.GetPixel(x, y), c, 0.2f) ? 1 : 0;
  return n;
}

TEST(UiScreenshot, CanvasWithImageTextAndButtonDrawsWhereLaidOut) {
  HeadlessRunner runner(Options());
  ASSERT_FALSE(Graphics::isHeadless()) << "no GL window; the test must run under Xvfb";
  ASSERT_EQ(Graphics::screenWidth(), 540);
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  // Image: canvas 50..450 from the bottom-left corner, so pixels 25..225.
  auto* picture = Element(root, "Picture", Vec2(0, 0), Vec2(400, 400), Vec2(250, 250));
  picture->object().AddComponent<Image>()->sprite.texture = SharedAssets<Texture>::Load("sprites/RedOverBlue");
  // Label: white text centred in canvas 140..940 × 860..1060 (pixels 70..470 × 430..530).
  auto* label = Element(root, "Label", Vec2(0.5f, 0.5f), Vec2(800, 200), Vec2(0, 0));
  auto* text = label->object().AddComponent<Text>();
  text->text = "HELLO";
  text->fontSize = 160;
  text->alignment = TextAnchor::MiddleCenter;
  // Button: green, hanging 100 from the top, 600 × 200 (pixels 120..420 × 810..910), a dark label.
  auto* button = Element(root, "Button", Vec2(0.5f, 1), Vec2(600, 200), Vec2(0, -200));
  button->object().AddComponent<Image>()->color = Vec4(0, 1, 0, 1);
  button->object().AddComponent<Button>();
  auto* caption = Element(&button->object(), "Caption", Vec2(0.5f, 0.5f), Vec2(600, 200), Vec2(0, 0));
  auto* captionText = caption->object().AddComponent<Text>();
  captionText->text = "OK";
  captionText->fontSize = 120;
  captionText->alignment = TextAnchor::MiddleCenter;
  captionText->color = Vec4(0, 0, 0, 1);

  runner.Step();
  TexturePtr image = Graphics::ReadScreen();
  ASSERT_TRUE(image);
  image->SavePng(TEST_OUTPUT_DIR "/ui.png");
  const Vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1), black(0, 0, 0, 1), white(1, 1, 1, 1);

  // The sprite's top half is red, its bottom half blue; nothing drawn outside it.
  EXPECT_TRUE(Near(image->GetPixel(125, 200), red));
  EXPECT_TRUE(Near(image->GetPixel(125, 50), blue));
  EXPECT_TRUE(Near(image->GetPixel(30, 220), red)) << "its corner";
  EXPECT_TRUE(Near(image->GetPixel(20, 125), black)) << "left of it";
  EXPECT_TRUE(Near(image->GetPixel(230, 125), black)) << "right of it";

  // The button's face, its dark caption in the middle, and the screen around it.
  EXPECT_TRUE(Near(image->GetPixel(130, 820), green));
  EXPECT_TRUE(Near(image->GetPixel(410, 900), green));
  EXPECT_TRUE(Near(image->GetPixel(110, 860), black)) << "left of the button";
  EXPECT_TRUE(Near(image->GetPixel(270, 920), black)) << "above the button";
  EXPECT_GT(CountNear(*image, 220, 830, 320, 890, black), 200) << "the caption's strokes";

  // The label's white strokes lie in its rectangle and nowhere else.
  const int inside = CountNear(*image, 70, 430, 470, 530, white);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(CountNear(*image, 0, 300, 540, 430, white) + CountNear(*image, 0, 530, 540, 800, white), 0);
}

}  // namespace
