#pragma once
// The UI system's private state: the live elements that need work every frame. Elements add
// themselves when enabled and leave when disabled (disable always precedes teardown), so the
// raw pointers never outlive their components.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

struct ImDrawList;
struct ImDrawListSharedData;

namespace engine {
class Button;
class Canvas;
class GridLayout;
class Object;
class RectTransform;
class Slider;
}  // namespace engine

namespace engine::detail {

struct UiState {
  std::vector<Canvas*> canvases;
  std::vector<Button*> buttons;
  std::vector<Slider*> sliders;
  std::vector<GridLayout*> grids;
  /// The rectangle of each UI object (set up at creation, gone at teardown): layout and hit
  /// tests find it without searching the object's components.
  std::unordered_map<const Object*, RectTransform*> rects;
  uint64_t enableSerial = 0;
  int64_t laidOutFrame = -1;

  // The press in progress.
  Ref<Object> pressed;
  Ref<Button> pressedButton;
  Ref<Slider> pressedSlider;
  bool pressActive = false;

  // Font names already reported (one line each per run).
  std::set<std::string> reportedFonts;

  std::unique_ptr<ImDrawListSharedData> shared;
  std::vector<RectTransform*> drawn;
  std::vector<std::pair<uint64_t, std::unique_ptr<ImDrawList>>> lists;

  UiState();
  ~UiState();
};

UiState& Ui();

template <class T>
void Enlist(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <class T>
void Delist(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace engine::detail
