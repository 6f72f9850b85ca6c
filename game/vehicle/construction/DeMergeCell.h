#pragma once
#include "engine/core/Component.h"
#include "engine/input/Input.h"

/// The de-merge area: a part dropped here splits into two of the level below.
class DeMergeCell : public engine::Component, public engine::PointerHandler {
 public:
  /// True while the pointer is over the de-merge area.
  static inline bool Active = false;

  void OnPointerOver() override { Active = true; }
  void OnPointerExit() override { Active = false; }
  /// A hidden or removed area gets no pointer exit, so the flag would outlive it.
  void OnDisable() override { Active = false; }

  static void Register();
};
