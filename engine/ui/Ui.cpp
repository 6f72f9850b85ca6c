/*
 * Runs the canvas UI each frame: a step routes the pointer to buttons, sliders and handlers, and a
 * draw pass turns graphics into one ImGui draw list per top-level canvas. Both rest on the same
 * layout, in which grids and sliders set anchors and a top-down walk then places the rectangles.
 * Pointer queries lay out only if the current frame has no layout yet, while drawing lays out
 * again. The press, the lists and the enlisted components live in one shared UiState.
 */
#include "engine/ui/Ui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderKinds.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

namespace detail {
UiState::UiState() = default;
UiState::~UiState() = default;
UiState& Ui() {
  static UiState s;
  return s;
}
}  // namespace detail

namespace {

using detail::UiState;

// Geometry is emitted in each element's local space; text culling must never cut it there.
constexpr float kNoClip = 1e6f;

// Reads the map that RectTransform::OnCreate fills, which spares the walks below a component
// search per object; null for an object without a rectangle.
RectTransform* RectOn(const Object& o) {
  const auto& rects = detail::Ui().rects;
  auto it = rects.find(&o);
  return it == rects.end() ? nullptr : it->second;
}

// Places the active subtree below `o` in `rect`; with `drawn`, lists the rectangles that have
// graphics, in drawing order.
void LayoutChildren(Object& o, const UiRect& rect, std::vector<RectTransform*>* drawn) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* ch = o.child(i);
    if (!ch->activeSelf()) continue;
    if (RectTransform* rt = RectOn(*ch)) {
      // Apply refreshes laidOutRect, which the children are then placed in, so parents must come
      // first.
      rt->Apply(rect);
      if (drawn && !rt->graphics().empty()) drawn->push_back(rt);
      LayoutChildren(*ch, rt->laidOutRect(), drawn);
    } else {
      LayoutChildren(*ch, rect, drawn);
    }
  }
}

// Whether a pointer over `o` belongs to it.
bool TakesPointer(const Object& o) {
  // Each component is judged by the first type it matches. A button that is not interactable does
  // not end the search, so a graphic with raycastTarget beside it still claims the pointer and
  // blocks what lies beneath.
  for (const auto& c : o.components()) {
    Component* k = c.get();
    if (!k->isActiveAndEnabled()) continue;
    if (auto* b = dynamic_cast<Button*>(k)) {
      if (b->interactable) return true;
    } else if (auto* s = dynamic_cast<Slider*>(k)) {
      if (s->interactable) return true;
    } else if (auto* g = dynamic_cast<Graphic*>(k)) {
      if (g->raycastTarget) return true;
    } else if (dynamic_cast<PointerHandler*>(k)) {
      return true;
    }
  }
  return false;
}

// The last (topmost) pointer target under `screen` in `o`'s subtree, drawing order.
void FindTarget(Object& o, Vec2 screen, Object*& found) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* ch = o.child(i);
    if (!ch->activeSelf()) continue;
    RectTransform* rt = RectOn(*ch);
    // Later finds replace earlier ones, so a child wins over its parent and a later sibling over
    // an earlier one.
    if (rt && rt->ContainsScreenPoint(screen, rt->laidOutRect()) && TakesPointer(*ch)) found = ch;
    FindTarget(*ch, screen, found);
  }
}

std::vector<Canvas*> SortedCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : detail::Ui().canvases) {
    bool nested = false;
    // A canvas below another is left out here and laid out and drawn as part of the outer one.
    for (Object* p = c->object().parent(); p && !nested; p = p->parent()) nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial() < b->enableSerial();
  });
  return out;
}

void EnsureLayout() {
  if (detail::Ui().laidOutFrame != Time::frameCount()) Ui::Layout();
}


// Turns the vertices from `first` on from the element's local space (y down) to the screen
// (pixels from the top-left).
void ToScreen(ImDrawList& list, int first, const Mat4& m, float screenHeight) {
  // With a translation of (100, 50), no rotation or scale, and a height of 600, list point (10,
  // -20) is local (10, 20) and lands at (110, 530).
  const float a = m[0][0], b = m[1][0], tx = m[3][0];
  const float c = m[0][1], d = m[1][1], ty = m[3][1];
  ImDrawVert* v = list.VtxBuffer.Data;
  for (int i = first; i < list.VtxBuffer.Size; ++i) {
    const float x = v[i].pos.x, y = -v[i].pos.y;
    v[i].pos.x = a * x + b * y + tx;
    v[i].pos.y = screenHeight - (c * x + d * y + ty);
  }
}

void DrawRects(const std::vector<RectTransform*>& rects, ImDrawList& list, float screenHeight) {
  for (RectTransform* rt : rects) {
    for (Graphic* g : rt->graphics()) {
      if (!(g->drawColor().a > 0)) continue;
      // Marks where this graphic's vertices begin, so those already turned to the screen are not
      // transformed twice.
      const int first = list.VtxBuffer.Size;
      Guard("UI draw", [&] { g->Draw(list, rt->laidOutRect()); });
      ToScreen(list, first, rt->transform().localToWorld(), screenHeight);
    }
  }
}

// Needs `shared` to exist, because a new list keeps a pointer to it. Lists are held by unique_ptr,
// so a returned reference survives growth of the vector.
ImDrawList& ListFor(const Canvas& canvas) {
  UiState& s = detail::Ui();
  for (auto& [id, l] : s.lists)
    if (id == canvas.instanceId()) return *l;
  s.lists.emplace_back(canvas.instanceId(), std::make_unique<ImDrawList>(s.shared.get()));
  return *s.lists.back().second;
}

}  // namespace

std::vector<Canvas*> Ui::canvases() { return SortedCanvases(); }

namespace {
// Groups and sliders set their children's anchors first; the walk then places everything.
void ArrangeGroups() {
  UiState& s = detail::Ui();
  // Stamped before the groups run, so an EnsureLayout called meanwhile does not start another
  // layout.
  s.laidOutFrame = Time::frameCount();
  // Loops over a copy, so a grid enlisted or delisted meanwhile does not invalidate the iteration.
  for (GridLayout* g : std::vector<GridLayout*>(s.grids)) Guard("UI layout", [&] { g->Arrange(); });
  for (Slider* sl : s.sliders) sl->UpdateVisuals();
}
}  // namespace

void Ui::Layout() {
  ArrangeGroups();
  for (Canvas* c : SortedCanvases()) {
    c->Place();
    LayoutChildren(c->object(), c->rect(), nullptr);
  }
}

Object* Ui::PointerTarget(Vec2 screen) {
  EnsureLayout();
  Object* found = nullptr;
  for (Canvas* c : SortedCanvases()) {
    Object* inCanvas = nullptr;
    FindTarget(c->object(), screen, inCanvas);
    // Canvases come bottom to top, so a hit on a later one wins and a miss keeps the earlier hit.
    if (inCanvas) found = inCanvas;
  }
  return found;
}

// True for any pointer target, including a plain graphic with raycastTarget, not just buttons and
// sliders.
bool Ui::IsOverInteractable(Vec2 screen) { return PointerTarget(screen) != nullptr; }

void Ui::Step() {
  UiState& s = detail::Ui();
  EnsureLayout();
  const Vec2 p = Input::pointerPosition();
  if (Input::GetPointerDown()) {
    Object* t = PointerTarget(p);
    s.pressed = Ref<Object>(t);
    s.pressActive = true;
    s.pressedButton.Reset();
    s.pressedSlider.Reset();
    if (!t) return;
    if (auto* b = t->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) {
      b->pressed_ = true;
      s.pressedButton = Ref<Button>(b);
    }
    if (auto* sl = t->GetComponent<Slider>(); sl && sl->isActiveAndEnabled() && sl->interactable) {
      s.pressedSlider = Ref<Slider>(sl);
      Guard("slider", [&] { sl->SetValueFromScreen(p); });
    }
    DispatchToPointerHandlers(t, "UI pointer down", [](PointerHandler& h) { h.OnPointerDown(); });
  } else if (Input::GetPointer() && s.pressActive) {
    if (Slider* sl = s.pressedSlider.get(); sl && sl->isActiveAndEnabled() && sl->interactable)
      Guard("slider", [&] { sl->SetValueFromScreen(p); });
    DispatchToPointerHandlers(s.pressed.get(), "UI pointer drag", [](PointerHandler& h) { h.OnPointerDrag(); });
  } else if (!Input::GetPointer() && s.pressActive) {
    // Reached once the pointer is no longer held, even if no up event was seen; such a press ends
    // without a click, which needs GetPointerUp.
    s.pressActive = false;
    DispatchToPointerHandlers(s.pressed.get(), "UI pointer up", [](PointerHandler& h) { h.OnPointerUp(); });
    if (Button* b = s.pressedButton.get()) {
      b->pressed_ = false;
      // A click is a release over the button it pressed.
      if (Input::GetPointerUp() && PointerTarget(p) == &b->object()) Guard("button click", [&] { b->Click(); });
    }
    s.pressed.Reset();
    s.pressedButton.Reset();
    s.pressedSlider.Reset();
  }
}

void Ui::Draw() {
  UiState& s = detail::Ui();
  // Laid out again even if Step did so this frame, since code run in between may have changed
  // anchors, sizes or values.
  ArrangeGroups();
  for (Button* b : s.buttons) b->ApplyTint();
  FontAtlas& atlas = FontAtlas::Shared();
  if (!s.shared) s.shared = std::make_unique<ImDrawListSharedData>();
  ImFontAtlas* native = atlas.nativeAtlas();
  // The texture id is the engine's Texture pointer, the same form Image::Draw passes to AddImage.
  native->TexID = const_cast<Texture*>(atlas.texture().get());
  s.shared->Font = atlas.nativeFont();
  s.shared->FontSize = atlas.nativeFont()->FontSize;
  s.shared->TexUvWhitePixel = native->TexUvWhitePixel;
  s.shared->TexUvLines = native->TexUvLines;
  // Lets a list with 16-bit indices go past 65,535 vertices through per-command vertex offsets,
  // which the renderer has to honour.
  s.shared->InitialFlags = ImDrawListFlags_AllowVtxOffset;
  s.shared->ClipRectFullscreen = ImVec4(-kNoClip, -kNoClip, kNoClip, kNoClip);

  const float screenHeight = Canvas::screenSize().y;
  // Headless runs still build the lists, so DrawListOf works there; they are just not queued.
  const bool queue = Graphics::isOpen() && !Graphics::isHeadless();
  std::vector<uint64_t> used;
  for (Canvas* c : SortedCanvases()) {
    ImDrawList& list = ListFor(*c);
    used.push_back(c->instanceId());
    list._ResetForNewFrame();
    list.PushTextureID(native->TexID);
    list.PushClipRect(ImVec2(-kNoClip, -kNoClip), ImVec2(kNoClip, kNoClip));
    c->Place();
    s.drawn.clear();
    LayoutChildren(c->object(), c->rect(), &s.drawn);
    DrawRects(s.drawn, list, screenHeight);
    list.PopClipRect();
    list.PopTextureID();
    if (queue) Graphics::DrawOverlay(&list);
  }
  // Lists of canvases that no longer draw are let go.
  std::erase_if(s.lists, [&](const auto& e) { return std::find(used.begin(), used.end(), e.first) == used.end(); });
}

// Null until the canvas is first drawn; the pointer lasts until a Draw that leaves the canvas out,
// or Reset.
const ImDrawList* Ui::DrawListOf(const Canvas& canvas) {
  for (auto& [id, l] : detail::Ui().lists)
    if (id == canvas.instanceId()) return l.get();
  return nullptr;
}

void Ui::RegisterKinds() {
  // Sprites name their textures through the renderer's loader.
  RegisterRenderKinds();
  RectTransform::Register();
  Canvas::Register();
  Image::Register();
  Text::Register();
  Button::Register();
  Slider::Register();
  GridLayout::Register();
  Animation::Register();
}

EngineModule Ui::Module() {
  EngineModule m;
  m.name = "UI";
  m.addSteps = [](FrameLoopDescription& loop) {
    // Following Input lets Step see this frame's pointer state; if that insertion fails, the step
    // goes in at 0.
    if (!loop.InsertAfter(FrameLoop::kUpdate, "Input", {"UI", &Ui::Step})) loop.Insert(FrameLoop::kUpdate, {"UI", &Ui::Step}, 0);
    if (!loop.InsertBefore(FrameLoop::kRender, "Render", {"UI draw", &Ui::Draw}))
      loop.Insert(FrameLoop::kRender, {"UI draw", &Ui::Draw}, 0);
  };
  m.start = [] {
    Reset();
    RegisterKinds();
    Input::SetUiHitTest(&Ui::IsOverInteractable);
  };
  m.stop = [] {
    Input::SetUiHitTest(nullptr);
    Reset();
  };
  return m;
}

// Clears the press, the draw lists and the font reports, but leaves the enlisted grids, sliders
// and rectangles, which their components add and remove themselves.
void Ui::Reset() {
  UiState& s = detail::Ui();
  s.pressed.Reset();
  s.pressedButton.Reset();
  s.pressedSlider.Reset();
  s.pressActive = false;
  s.laidOutFrame = -1;
  // The lists go first, since they point to the shared data.
  s.lists.clear();
  s.shared.reset();
  s.reportedFonts.clear();
}

}  // namespace engine
