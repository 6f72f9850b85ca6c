#pragma once
// Base of every vehicle piece: where it stands (a construction-grid cell, a merge-zone cell or
// neither), its kind and merge level, its bodies, colliders and renderers, the class-wide counters
// and events of the construction, the rule by which it accepts a neighbour and the neighbour
// search on the grid.
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/foundation/DirectionFlags.h"
#include "game/foundation/IndexDirection.h"
#include "game/foundation/ThrottledLog.h"
#include "game/vehicle/parts/IMaterialProvider.h"
#include "game/vehicle/parts/PartType.h"

namespace engine {
class Collider;
class FixedJoint;
class Renderer;
class Rigidbody;
}  // namespace engine

class Part : public engine::Component, public engine::PointerHandler {
 public:
  /// Cell of a part created and not placed yet.
  static constexpr engine::Vec2i kUnplacedCell{-1000, -1000};
  /// Cell of a part in the merge zone.
  static constexpr engine::Vec2i kMergeZoneCell{-100, -100};

  // --- Class-wide state ---
  /// Star-bearing preset boxes still counting toward the rating.
  static int PartCount() { return _partCount; }
  static void SetPartCount(int count) { _partCount = count; }
  static void ClearPartCount() { _partCount = 0; }
  /// While set, no part can be dragged or dropped.
  static void SetBlock(bool block) { _blockAll = block; }
  static bool BlockAll() { return _blockAll; }
  /// While set to a part that exists, only that part can be dragged or dropped.
  static void SetCanMovePart(Part* part) { _canMovePart = part; }
  static Part* CanMovePart() { return _canMovePart.get(); }
  /// True when a drag begins, false at every release.
  static inline engine::Event<bool> DragState;
  /// A release after a merge refused because too few parts of the kind are active.
  static inline engine::Event<const PartType*> OnCantMerge;
  /// Two parts were merged into one of the new level.
  static inline engine::Event<const PartType*, int> OnMerge;
  /// Active part objects of each kind (parts without a kind are not counted).
  static const std::unordered_map<const PartType*, int>& PartCounts() { return _partCounts; }
  /// Visited set of the run-start connection search.
  static std::vector<engine::Ref<Part>>& RecCheckPart() { return _recCheckPart; }
  /// Back to the state of a new process (tests, tools).
  static void ResetStatics();

  // --- Per-part events ---
  /// Raised at the end of every `UpdateState`.
  engine::Event<> OnEndUpdateState;
  /// Raised in every `UpdateState` with the four neighbour slots, or none off the grid.
  engine::Event<const std::array<Part*, 4>*> OnConnectionNeighbors;
  /// Raised on every contact of the part's colliders.
  engine::Event<const engine::Contact&> OnHit;

  // --- Designer fields ---
  /// Merge level: the part's index in its kind's `PartLevels`.
  int Level = 0;
  /// Break force (N) of the joints the part creates at run start.
  float breakForce = 0;
  /// Whether the part may be put into the merge zone and merged there.
  bool canPlaceToMerge = true;
  /// The part's kind; none for blueprint parts.
  engine::Ref<PartType> type;
  /// The part's own sides on which it joins neighbours.
  DirectionFlags connectionSides = DirectionFlags::None;

  Part() = default;
  /// A copy keeps the designer fields and starts as a newly created part.
  Part(const Part& other);
  ~Part() override;

  // --- Reads ---
  virtual engine::Vec2i CellPosition() const { return _cellPosition; }
  engine::Rigidbody* MainBody() const;
  const PartType* Type() const { return type.get(); }
  bool Broken() const { return _broken; }
  engine::Vec2i PrevCheckPosCell() const { return _prevCheckPosCell; }
  IMaterialProvider* MaterialProvider() const { return _materialProviderOwner ? _materialProvider : nullptr; }
  bool PlacedOnGrid() const { return _placedOnGrid; }
  bool Dragged() const { return _dragged; }
  /// The merge-zone cell holding the part, or none.
  engine::Component* CurrentCell() const { return _currentCell.get(); }
  IndexDirection Orientation() const { return _orientation; }
  const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }
  const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

  // --- Placement ---
  /// The grid registered or moved the part to `position`.
  void Init(engine::Vec2i position);
  /// The merge zone took the newly created part into `cell`.
  void SetCell(engine::Component* cell);
  void OnPartPlaceOnGrid();
  void OnPartPlaceOnMergeZone();
  /// Leaves the merge cell (none) or changes it; the placement state is not touched.
  void SetCurrentCell(engine::Component* cell);

  /// The four neighbours (slots by `IndexDirection`) that this part accepts, seen from
  /// `_prevCheckPosCell`; none off the grid. With `checkSides`, only the sides in
  /// `connectionSides`, turned by the part's facing.
  bool GetNeighborParts(bool checkSides, std::array<Part*, 4>& neighbors, int& neighborCount) const;
  /// Re-orients the part and reports its neighbours.
  void UpdateState();
  void SwitchColliders(bool active);
  /// The drop highlight: "_Highlight" (0, 0, 0, 0) when accepted, opaque red when refused, on
  /// every renderer of the part (their other overrides stay).
  void ChangeColor(bool canPlace);

  /// Whether this part joins `part` as a neighbour (one-sided; none is refused).
  virtual bool CheckNeighborRule(const Part* part) const = 0;

  // --- Drag hooks (the drag itself comes with the drag-and-drop behaviour) ---
  /// Marks the part dragged: it is invisible to its neighbours' searches.
  void SetDragged(bool dragged) { _dragged = dragged; }
  /// Sets the cell the neighbour search looks from (the cell under the pointer while dragging).
  void SetPrevCheckPosCell(engine::Vec2i cell) { _prevCheckPosCell = cell; }

  // --- Build phase: drag, drop, merge and de-merge ---
  // The construction's drag code (`PartDrag`) carries these out through the construction site;
  // it reads and writes the drop decisions below.
  /// Whether the part may go into the merge zone and merge there: it needs a kind to be stored
  /// under a merge cell and templates to merge into, whatever `canPlaceToMerge` says.
  bool MayEnterMergeZone() const { return canPlaceToMerge && type; }
  /// Frees the part's grid cell or merge cell and destroys its object (at the end of the frame).
  void DestroyPart();
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  // --- Run phase: launch joints, joint damage, breaking (PartRun.cpp) ---
  /// The joints this part made at run start, in creation order.
  const std::vector<engine::Ref<engine::FixedJoint>>& Joints() const { return _joints; }
  /// Every joint of this part: break force and torque 0, so each breaks at the end of the next
  /// simulation step with its notification.
  void BreakJoints();
  /// Whether `part` reaches a driver through neighbours on the grid, each found on the sides
  /// and by the rule of the part it is seen from. The visited list is emptied after the search.
  static bool RecCheckPlayerConnection(Part* part);
  /// The channel of the per-step "Damage {0}: {1}" lines; unlimited unless a long run caps it.
  static ThrottledLog& DamageLog() { return _damageLog; }
  /// Each physics step of a run, unless the part is broken: `FixedUpdateInGame`, then every
  /// joint carrying more than its break force × the level's damage threshold loses force.
  void OnStep() override;
  /// One of this part's joints broke at `force`: the part is broken, the break sound plays and
  /// the force and the part's name are logged.
  void OnJointBreak(float force) override;

  // --- Lifecycle ---
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnContactBegin(const engine::Contact& contact) override;
  void OnDisable() override;
  void OnTeardown() override;

 protected:
  /// Each physics step of a run.
  virtual void FixedUpdateInGame() {}
  /// Each frame of a run.
  virtual void UpdateInGame() {}
  /// Each frame of the build phase: parts in the merge zone ease to 0.8 of their size.
  virtual void UpdateInEditor();
  /// At run start, for parts on the grid: interpolation on, joints to the accepted neighbours,
  /// bodies dynamic.
  virtual void OnGameStart();
  /// Inside `UpdateState` for a part on the grid; subclasses re-orient here.
  virtual void UpdateStateChild() {}
  /// Collects renderers, colliders, bodies and the material provider of the part's tree.
  virtual void SetUp();

  /// Facing, set by subclasses when they re-orient.
  IndexDirection _orientation = IndexDirection::Up;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Ref<engine::FixedJoint>> _joints;
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  bool _broken = false;
  // Drop decisions of the current drag.
  bool _canPlace = false, _canMerge = false, _canDeMerge = false, _cantMergeCount = false;

 private:
  friend class PartDrag;

  void OnDragState(bool active);
  void OnGameStartEvent() { OnGameStart(); }
  void ListenDragState(bool listen);
  void ListenGameStart(bool listen);
  static bool RecCheckStep(Part* part);

  static inline int _partCount = 0;
  static inline bool _blockAll = false;
  static inline engine::Ref<Part> _canMovePart;
  static inline std::unordered_map<const PartType*, int> _partCounts = std::unordered_map<const PartType*, int>(8);
  static inline std::vector<engine::Ref<Part>> _recCheckPart;
  static inline ThrottledLog _damageLog{"Damage"};

  engine::Vec2i _cellPosition = kUnplacedCell;
  IMaterialProvider* _materialProvider = nullptr;
  engine::Ref<engine::Component> _materialProviderOwner;
  engine::Ref<engine::Component> _currentCell;
  engine::Vec2i _prevCheckPosCell = kUnplacedCell;
  bool _dragged = false;
  bool _placedOnGrid = false;
  engine::Quat _defRotation{1, 0, 0, 0};
  // The type counted at enable, so a kind changed later still leaves the right counter.
  const PartType* _countedType = nullptr;
  bool _listensDragState = false;
  bool _listensGameStart = false;
};
