#pragma once
// A component that writes each pointer callback it receives ("<object>:down", ":drag", ":up",
// ":enter", ":exit") into a journal, for input and UI tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace testsupport {

inline std::vector<std::string>& PointerJournal() {
  static std::vector<std::string> j;
  return j;
}

struct PointerProbe : engine::Component, engine::PointerHandler {
  void Note(const char* e) { PointerJournal().push_back(object().name() + ":" + e); }
  void OnPointerDown() override { Note("down"); }
  void OnPointerDrag() override { Note("drag"); }
  void OnPointerUp() override { Note("up"); }
  void OnPointerEnter() override { Note("enter"); }
  void OnPointerExit() override { Note("exit"); }
};

}  // namespace testsupport
