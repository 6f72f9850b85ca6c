#pragma once
// The tutorial steps of the build screen. Scene events start a step (typically a tutorial
// point's start) and react to its end event. A step points the tutorial hand from a part to
// where it should go, lets only that part be dragged, watches for the wanted result and raises
// its end event. Two companions block all dragging on request and report a refused merge of a
// given part kind.
//
// Every subscription a step holds (a class-wide event or its part's refresh) goes when its
// object is torn down, so a reload while a step waits leaves no listener behind.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneEvent.h"
#include "game/vehicle/parts/PartType.h"

class Part;

/// Merge two parts of a kind in the merge zone.
class MergeTutor : public engine::Component {
 public:
  engine::Ref<PartType> partType;
  engine::SceneEvent OnEndTutor;

  /// Points the hand from the first part of `partType` in the merge zone to the second one and
  /// limits dragging to the first. Nothing (logged) unless the zone holds two of them.
  void StartTutor();
  void Hide();

  void OnTeardown() override;
  static void Register();

 private:
  /// Ends on any part of the kind one level above the first part entering the merge zone.
  void Check(Part* part, bool merged);
  int _level = 0;
  bool _waiting = false;
};

/// What the two move steps share: the part taught, the target point and the subscription to
/// the part's refreshes.
class PartMoveStep : public engine::Component {
 public:
  void Hide();
  void OnTeardown() override { Unsubscribe(); }

 protected:
  /// Points the hand from `part` to the target point at `cell`, limits dragging to `part` and
  /// listens to its refreshes.
  void Begin(Part& part, engine::Vec2i cell);
  /// Stops listening; the part is forgotten.
  void Unsubscribe();
  /// On every refresh of the part.
  virtual void Check() = 0;

  engine::Ref<engine::Object> _targetTransform;
  engine::Ref<Part> _part;
};

/// Move a part on the construction grid from one cell to another.
class MoveGridPartTutor : public PartMoveStep {
 public:
  engine::Vec2i partCell{0};
  engine::Vec2i targetCell{0};
  engine::SceneEvent OnEndTutor;

  void StartTutor();
  static void Register();

 protected:
  /// Lifts the drag limit, then raises `OnEndTutor`: a following step's limit stands.
  void Check() override;
};

/// Move a part of a kind from the merge zone onto a grid cell.
class MovePartTutor : public PartMoveStep {
 public:
  engine::Ref<PartType> partType;
  engine::Vec2i targetPos{0};
  engine::SceneEvent OnEndMove;

  void StartTutor();
  static void Register();

 protected:
  /// Raises `OnEndMove` before the drag limit is lifted: a limit set by a step started from
  /// that event is lifted again at once.
  void Check() override;

 private:
  engine::Ref<engine::Object> _boostTransform;
};

/// Raises `OnShow` when a merge of its part kind is refused.
class CantMergeMessage : public engine::Component {
 public:
  engine::Ref<PartType> partType;
  engine::SceneEvent OnShow;

  void OnCreate() override;
  void OnTeardown() override;
  static void Register();

 private:
  void Check(const PartType* type);
};

/// Stops or allows all part dragging.
class BlockAllParts : public engine::Component {
 public:
  void Block(bool block);
  static void Register();
};

/// Registers the five kinds above.
void RegisterBuildTutorials();
