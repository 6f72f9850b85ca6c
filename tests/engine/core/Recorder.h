#pragma once
// Components that write each callback they receive into one shared journal, so tests can
// assert on the order of callbacks across objects and kinds.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recording : public engine::Component {
 public:
  void Note(const char* what) { Journal().push_back(object().name() + ":" + tag + ":" + what); }
  std::string tag = "r";
  bool logFrames = true;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    if (logFrames) Note("frame");
  }
  void OnLateFrame() override {
    if (logFrames) Note("late");
  }
  void OnDisable() override { Note("disable"); }
  void OnTeardown() override { Note("teardown"); }
};

template <int Order>
class Ordered : public Recording {
 public:
  Ordered() { tag = std::to_string(Order); }
  int ExecutionOrder() const override { return Order; }
};

}  // namespace coretest
