// Canvas scaling, rectangle layout and the draw lists, all on the null back end.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// Builds its canvas in code instead of loading a scene. UiTest's constructor runs first, so the
// runner exists and the screen is already 1080 × 1920 when the objects are created.
class UiLayout : public UiTest {
 protected:
  UiLayout() {
    Object* root = Object::Create("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
  }
  // Parents the new object to the canvas unless `parent` is given. The pivot stays at its default,
  // the centre, so where both anchors are equal `position` is the offset of the rectangle's centre
  // from that anchor point: size 200 × 100 at (150, 100) from the bottom-left spans 50..250 ×
  // 50..150.
  RectTransform* Element(const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent ? parent : &canvas->object());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  Canvas* canvas;
};

TEST_F(UiLayout, CanvasScalesFromItsReferenceAtTwoWindowSizes) {
  // A button anchored to the bottom centre, 400 × 200 canvas units, 300 up.
  auto* play = Element("Play", {0.5f, 0}, {0.5f, 0}, {400, 200}, {0, 300});
  play->object().AddComponent<Image>();
  play->object().AddComponent<Button>();
  struct Case {
    int width, height;
    float match;
    float scale;
    Vec2 center;
  };
  // Match 0 scales by width / 1080, match 1 by height / 1920. In the third row 720 / 1080 = 0.667,
  // so the centre is at x = 720 / 2 = 360 and y = 300 × 0.667 = 200. In the fourth the scale is
  // 1920 / 1920 = 1 and y stays 300.
  const Case cases[] = {
      {1080, 1920, 0, 1, {540, 300}},
      {540, 960, 0, 0.5f, {270, 150}},
      {720, 1920, 0, 720.0f / 1080, {360, 200}},  // narrower: width rules
      {720, 1920, 1, 1, {360, 300}},              // matched to the height
  };
  for (const Case& c : cases) {
    Graphics::SetScreenSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    runner.Step();
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " match " << c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    EXPECT_NEAR(play->worldCenter().x, c.center.x, 1e-3);
    EXPECT_NEAR(play->worldCenter().y, c.center.y, 1e-3);
    Vec3 corners[4];
    play->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 400 * c.scale, 1e-3) << "one canvas unit is scale pixels";
    EXPECT_TRUE(Ui::IsOverInteractable(c.center));
    // The button reaches 200 units from its centre, so 210 lies 10 units outside; multiplying by
    // the scale keeps that margin in proportion.
    EXPECT_FALSE(Ui::IsOverInteractable(c.center + Vec2(210 * c.scale, 0)));
  }
}

TEST_F(UiLayout, StretchedAnchorsFollowTheParentAndPivotPlacesTheRectangle) {
  auto* bar = Element("Bar", {0, 1}, {1, 1}, {-40, 100}, {0, -60});  // full width less 20 each side
  auto* icon = Element("Icon", {1, 0.5f}, {1, 0.5f}, {50, 50}, {0, 0}, &bar->object());
  // The pivot is the point of the icon that sits on its anchor. With x = 1 the icon's right edge
  // meets the bar's, at 540 + 1040 / 2 = 1060, and its centre is half its width further in, at
  // 1035.
  icon->pivot = Vec2(1, 0.5f);
  runner.Step();
  // Across, the anchors span the parent and sizeDelta is added to that span: 1080 - 40 = 1040.
  // Upwards they coincide, so the height is sizeDelta's own 100.
  EXPECT_EQ(bar->rect().size, Vec2(1040, 100));
  EXPECT_NEAR(bar->worldCenter().x, 540, 1e-3);
  EXPECT_NEAR(bar->worldCenter().y, 1920 - 60, 1e-3);
  EXPECT_NEAR(icon->worldCenter().x, 1060 - 25, 1e-3) << "right edge at the bar's right edge";
  Graphics::SetScreenSize(1080, 2400);
  runner.Step();
  EXPECT_NEAR(bar->worldCenter().y, 2400 - 60, 1e-3) << "still hangs from the top";
}

TEST_F(UiLayout, CodeThatMovesTheTransformMovesTheAnchoredPosition) {
  auto* coin = Element("Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64}, {0, 0});
  runner.Step();
  EXPECT_NEAR(coin->worldCenter().x, 540, 1e-3);
  // World units are screen pixels: put it at a screen point.
  coin->transform().SetPosition(Vec3(100, 200, 0));
  runner.Step();
  EXPECT_NEAR(coin->worldCenter().x, 100, 1e-3);
  EXPECT_NEAR(coin->worldCenter().y, 200, 1e-3);
  // The change is carried back into the layout data: the anchor is at x = 540, so a transform at
  // 100 reads as -440. Were it not, the next layout would return the coin to the centre.
  EXPECT_NEAR(coin->anchoredPosition.x, 100 - 540, 1e-3);
  // A tween does the same.
  Tween::Move(coin->object(), Vec3(300, 400, 0), 0.1f);
  // Relies on ten frames covering the tween's 0.1 seconds.
  runner.Step(10);
  EXPECT_NEAR(coin->worldCenter().y, 400, 1e-3);
  // And setting the anchored position by code moves it back.
  coin->SetAnchoredPosition(Vec2(0, 0));
  // No frame runs before this check, so SetAnchoredPosition has to move the transform at once.
  EXPECT_NEAR(coin->transform().position().x, 540, 1e-3);
}

// Screen positions (pixels from the bottom-left) of a list's vertices in [first, last).
std::vector<Vec2> Vertices(const ImDrawList& list, int first, int last) {
  std::vector<Vec2> out;
  // ImGui measures y downwards from the top, so it is turned round here. The 1920 is fixed, which
  // ties this helper to tests that keep the fixture's screen height.
  for (int i = first; i < last; ++i) out.emplace_back(list.VtxBuffer[i].pos.x, 1920 - list.VtxBuffer[i].pos.y);
  return out;
}

TEST_F(UiLayout, DrawListHoldsTheImageQuadAtItsPixelsAndChildrenAfterParents) {
  auto* back = Element("Back", {0, 0}, {0, 0}, {200, 100}, {150, 100});  // spans 50..250 × 50..150
  back->object().AddComponent<Image>()->color = Vec4(1, 0, 0, 1);
  auto* front = Element("Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0}, &back->object());
  front->object().AddComponent<Image>()->color = Vec4(0, 1, 0, 0.5f);
  auto* hidden = Element("Clear", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0});
  hidden->object().AddComponent<Image>()->color = Vec4(1, 1, 1, 0);
  runner.Step();
  const ImDrawList* list = Ui::DrawListOf(*canvas);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->VtxBuffer.Size, 8) << "two quads; the transparent one is skipped";
  auto quad = Vertices(*list, 0, 4);
  // The bounds start inside out, so the first vertex sets both; glm::min and glm::max work on x
  // and y separately.
  Vec2 lo(1e9f), hi(-1e9f);
  for (Vec2 v : quad) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  EXPECT_EQ(lo, Vec2(50, 50));
  EXPECT_EQ(hi, Vec2(250, 150));
  EXPECT_EQ(list->VtxBuffer[0].col, IM_COL32(255, 0, 0, 255)) << "the parent first";
  // Vertices 4 to 7 are the child's quad, later in the list and so drawn over its parent. Its
  // alpha of 0.5 × 255 = 127.5 is rounded up to 128.
  EXPECT_EQ(list->VtxBuffer[4].col, IM_COL32(0, 255, 0, 128));

  // Rotated and scaled with its transform.
  back->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
  runner.Step();
  quad = Vertices(*Ui::DrawListOf(*canvas), 0, 4);
  lo = Vec2(1e9f);
  hi = Vec2(-1e9f);
  for (Vec2 v : quad) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // A quarter turn swaps the sides, so 200 × 100 becomes 100 across and 200 up. The comparison has
  // a tolerance because the rotation is worked out in floating point.
  EXPECT_NEAR(hi.x - lo.x, 100, 1e-3);
  EXPECT_NEAR(hi.y - lo.y, 200, 1e-3);
}

TEST_F(UiLayout, FillAmountCutsTheQuadFromTheLeftOrTheBottom) {
  auto* bar = Element("Bar", {0, 0}, {0, 0}, {200, 100}, {100, 50});  // spans 0..200 × 0..100
  auto* image = bar->object().AddComponent<Image>();
  image->fillAmount = 0.25f;
  runner.Step();
  auto v = Vertices(*Ui::DrawListOf(*canvas), 0, 4);
  // The bar starts at x = 0, so the rightmost vertex is the filled width: 0.25 × 200 = 50. The
  // vertical case below works the same way, with 0.5 × 100 = 50 as its top.
  float right = 0;
  for (Vec2 p : v) right = std::max(right, p.x);
  EXPECT_NEAR(right, 50, 1e-3);
  image->fillMethod = FillMethod::Vertical;
  image->fillAmount = 0.5f;
  runner.Step();
  v = Vertices(*Ui::DrawListOf(*canvas), 0, 4);
  float top = 0;
  for (Vec2 p : v) top = std::max(top, p.y);
  EXPECT_NEAR(top, 50, 1e-3);
  // With nothing filled the image must add no vertices, not a quad of zero height.
  image->fillAmount = 0;
  runner.Step();
  EXPECT_EQ(Ui::DrawListOf(*canvas)->VtxBuffer.Size, 0);
}

TEST_F(UiLayout, TextIsAlignedInsideItsRectangle) {
  auto* box = Element("Box", {0, 0}, {0, 0}, {600, 200}, {300, 100});  // spans 0..600 × 0..200
  auto* text = box->object().AddComponent<Text>();
  text->text = "Go";
  text->fontSize = 40;
  struct Case {
    TextAnchor anchor;
    float expectLeft, expectRight;  // bounds on the glyphs' x
    float expectBottom, expectTop;  // bounds on the glyphs' y
  };
  // Measured before any frame has run, and used for the expected bounds so that they follow the
  // font instead of fixed glyph widths. The check after it stops an empty measurement from passing
  // as a width.
  const float w = text->preferredSize().x;
  ASSERT_GT(w, 20);
  // One line is taken as 40 high, the font size. Centred on the box's middle at y = 100 it covers
  // 80..120; at the lower right it stands on 0..40. The loop allows a pixel of slack on every
  // side.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, w, 200 - 40, 200},
      {TextAnchor::MiddleCenter, 300 - w / 2, 300 + w / 2, 80, 120},
      {TextAnchor::LowerRight, 600 - w, 600, 0, 40},
  };
  for (const Case& c : cases) {
    text->alignment = c.anchor;
    runner.Step();
    const ImDrawList* list = Ui::DrawListOf(*canvas);
    ASSERT_EQ(list->VtxBuffer.Size, 8) << "two glyphs";
    for (Vec2 p : Vertices(*list, 0, 8)) {
      EXPECT_GE(p.x, c.expectLeft - 1) << static_cast<int>(c.anchor);
      EXPECT_LE(p.x, c.expectRight + 1) << static_cast<int>(c.anchor);
      EXPECT_GE(p.y, c.expectBottom - 1) << static_cast<int>(c.anchor);
      EXPECT_LE(p.y, c.expectTop + 1) << static_cast<int>(c.anchor);
    }
  }
}

TEST_F(UiLayout, LongTextWrapsAtWordsInsideTheWidth) {
  auto* box = Element("Box", {0, 0}, {0, 0}, {300, 400}, {150, 200});
  auto* text = box->object().AddComponent<Text>();
  text->text = "one two three four five six seven";
  text->fontSize = 40;
  runner.Step();
  float right = 0, bottom = 1e9f;
  const ImDrawList* list = Ui::DrawListOf(*canvas);
  for (Vec2 p : Vertices(*list, 0, list->VtxBuffer.Size)) {
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
  }
  // The box ends at x = 300, plus a pixel of slack. Its top is at 400, so a lowest vertex under
  // 400 - 2 × 40 = 320 lies beyond two lines.
  EXPECT_LE(right, 301);
  EXPECT_LT(bottom, 400 - 80) << "three lines or more";
  text->wrap = false;
  runner.Step();
  // Reset first, or max would carry the wrapped text's edge into the unwrapped measurement.
  right = 0;
  list = Ui::DrawListOf(*canvas);
  for (Vec2 p : Vertices(*list, 0, list->VtxBuffer.Size)) right = std::max(right, p.x);
  EXPECT_GT(right, 301) << "one long line";
}

TEST_F(UiLayout, LaterCanvasesAndLaterSiblingsAreOnTopForThePointer) {
  auto* under = Element("Under", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  under->object().AddComponent<Image>()->raycastTarget = true;
  auto* over = Element("Over", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});
  over->object().AddComponent<Image>()->raycastTarget = true;
  runner.Step();
  EXPECT_EQ(Ui::PointerTarget(Vec2(540, 960)), &over->object());
  // 80 pixels off centre is past Over's half width of 50 but within Under's 100.
  EXPECT_EQ(Ui::PointerTarget(Vec2(540 + 80, 960)), &under->object());
  // Index 0 puts Over before Under. No frame runs before the next check, so the pointer query must
  // go by the current sibling order, not that of the last step.
  over->object().SetSiblingIndex(0);
  EXPECT_EQ(Ui::PointerTarget(Vec2(540, 960)), &under->object());

  Object* top = Object::Create("Top");
  top->AddComponent<RectTransform>();
  auto* second = top->AddComponent<Canvas>();
  Object* cover = Object::Create("Cover", top);
  auto* rt = cover->AddComponent<RectTransform>();
  // Only the size is set: the default anchors and pivot centre the cover at (540, 960), above both
  // earlier images.
  rt->sizeDelta = Vec2(50, 50);
  cover->AddComponent<Image>()->raycastTarget = true;
  runner.Step();
  EXPECT_EQ(Ui::PointerTarget(Vec2(540, 960)), cover) << "enabled later, drawn later";
  // The sorting order outranks the order of enabling: -1 moves the second canvas below the first,
  // again without a frame, and canvases() lists the lowest first.
  second->sortingOrder = -1;
  EXPECT_EQ(Ui::PointerTarget(Vec2(540, 960)), &under->object());
  EXPECT_EQ(Ui::canvases().front(), second);
}

}  // namespace
