/*
 * Keeps a part's placement state and drives what follows from it: event subscriptions, neighbour
 * search, scale and highlight. On the grid a part listens for the game start; in the merge zone it
 * listens for the drag state instead and has its colliders off while a drag runs. Each placement
 * change swaps the two subscriptions. Pointer events and the freeing of cells are handed to the
 * construction site, which holds the grid that the neighbour search reads.
 */
#include "game/vehicle/parts/Part.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/foundation/ArrayExtensions.h"
#include "game/foundation/DirectionConversion.h"
#include "game/vehicle/parts/ConstructionSite.h"

// The listening flags stay false in the copy, which matches the events: only the source object was
// added to them. Copied flags would turn the first subscribe call into a no-op.
Part::Part(const Part& other)
    : engine::Component(other),
      Level(other.Level),
      breakForce(other.breakForce),
      canPlaceToMerge(other.canPlaceToMerge),
      type(other.type),
      connectionSides(other.connectionSides) {}

Part::~Part() {
  // A part freed without its teardown (a detached template) must not stay subscribed.
  ListenDragState(false);
  ListenGameStart(false);
}

void Part::ResetStatics() {
  _partCount = 0;
  _blockAll = false;
  _canMovePart.Reset();
  _partCounts.clear();
  _recCheckPart.clear();
  _damageLog.SetLimit(0);
  DragState.Clear();
  OnCantMerge.Clear();
  OnMerge.Clear();
}

// Null until SetUp has filled the list, and for a part without bodies.
engine::Rigidbody* Part::MainBody() const { return _rigidbodies.empty() ? nullptr : _rigidbodies.front().get(); }

void Part::OnCreate() { SetUp(); }

void Part::SetUp() {
  engine::Object& root = object();
  // Remembered so that UpdateState can turn the part back once it is off the grid.
  _defRotation = transform().rotation();
  _renderers.clear();
  // Particle systems are left out, so ChangeColor does not tint them.
  for (engine::Renderer* r : root.GetComponentsInChildren<engine::Renderer>(true))
    if (!dynamic_cast<engine::ParticleSystem*>(r)) _renderers.emplace_back(r);
  _colliders.clear();
  for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true)) _colliders.emplace_back(c);
  _rigidbodies.clear();
  for (engine::Rigidbody* b : root.GetComponentsInChildren<engine::Rigidbody>(true)) _rigidbodies.emplace_back(b);
  _joints.clear();
  _joints.reserve(4);
  _materialProvider = nullptr;
  _materialProviderOwner.Reset();
  // The first provider in the tree wins. The interface pointer is a plain one, so its component is
  // kept beside it in a Ref, which the MaterialProvider accessor tests before handing the pointer
  // out.
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(true)) {
    if (auto* provider = dynamic_cast<IMaterialProvider*>(c)) {
      _materialProvider = provider;
      _materialProviderOwner = c;
      break;
    }
  }
}

void Part::OnEnable() {
  _countedType = type.get();
  if (_countedType) ArrayExtensions::Increment(_partCounts, _countedType);
}

void Part::OnDisable() {
  if (_countedType) ArrayExtensions::Decrement(_partCounts, _countedType);
  _countedType = nullptr;
}

void Part::OnTeardown() {
  ListenDragState(false);
  ListenGameStart(false);
}

void Part::OnFrame() {
  if (GameManager::GameStarted) UpdateInGame();
  else UpdateInEditor();
}

void Part::OnContactBegin(const engine::Contact& contact) { OnHit.Raise(contact); }

void Part::UpdateInEditor() {
  const ConstructionSite* site = ConstructionSite::Get();
  // Over a merge cell only a part that may go there shrinks: the others fall through to the grid.
  bool small = _dragged ? site && site->MergeCellHovered() && MayEnterMergeZone() : !_placedOnGrid;
  float s = small ? 0.8f : 1.0f;
  // Component-wise under the parent's world scale: the same as the parent's inverse transform for
  // an unrotated parent, and never mirrored under a rotated one.
  engine::Vec3 target(s);
  if (engine::Object* parent = object().parent()) {
    engine::Vec3 ps = parent->transform().lossyScale();
    // Under a parent scaled by 2, a wanted size of 0.8 becomes a local scale of 0.4. An axis with
    // zero parent scale takes the size as it is, which avoids a division by zero.
    for (int i = 0; i < 3; ++i) target[i] = ps[i] != 0 ? s / ps[i] : s;
  }
  // Each frame covers a share of the remaining distance: 20% for a 0.02 s frame. The clamp keeps
  // frames longer than 0.1 s from overshooting the target.
  float t = std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  engine::Vec3 local = transform().localScale();
  transform().SetLocalScale(local + (target - local) * t);
}

// Both cells are written before the transition, which returns early for a part already on the
// grid; a move from one grid cell to another therefore still updates the position.
void Part::Init(engine::Vec2i position) {
  _cellPosition = position;
  _prevCheckPosCell = position;
  OnPartPlaceOnGrid();
}

void Part::SetCurrentCell(engine::Component* cell) { _currentCell = cell; }

void Part::SetCell(engine::Component* cell) {
  _currentCell = cell;
  // Forced through the on-grid flag so that the merge-zone transition always runs.
  _placedOnGrid = true;
  OnPartPlaceOnMergeZone();
}

void Part::OnPartPlaceOnGrid() {
  if (_placedOnGrid) return;
  _placedOnGrid = true;
  ListenDragState(false);
  ListenGameStart(true);
}

void Part::OnPartPlaceOnMergeZone() {
  if (!_placedOnGrid) return;
  _placedOnGrid = false;
  // The search cell keeps its old value here; with the grid flag off, GetNeighborParts returns
  // before reading it.
  _cellPosition = kMergeZoneCell;
  ListenDragState(true);
  ListenGameStart(false);
}

void Part::ListenDragState(bool listen) {
  // The flag allows one subscription at most and makes repeated calls do nothing, so the teardown
  // and the destructor can both unsubscribe.
  if (listen == _listensDragState) return;
  _listensDragState = listen;
  if (listen) DragState.Add(this, &Part::OnDragState);
  else DragState.Remove(this, &Part::OnDragState);
}

void Part::ListenGameStart(bool listen) {
  if (listen == _listensGameStart) return;
  _listensGameStart = listen;
  if (listen) GameManager::OnGameStart.Add(this, &Part::OnGameStartEvent);
  else GameManager::OnGameStart.Remove(this, &Part::OnGameStartEvent);
}

void Part::OnDragState(bool active) { SwitchColliders(!active); }

void Part::SwitchColliders(bool active) {
  for (auto& c : _colliders)
    if (c) c->SetEnabled(active);
}

void Part::ChangeColor(bool canPlace) {
  const engine::Vec4 colour = canPlace ? engine::Vec4(0, 0, 0, 0) : engine::Vec4(1, 0, 0, 1);
  for (auto& r : _renderers)
    if (r) r->SetOverrideColor("_Highlight", colour);
}

// The result tells whether the part is on the grid, not whether it has neighbours: on the grid
// without a construction site it is true with four empty slots and a count of 0.
bool Part::GetNeighborParts(bool checkSides, std::array<Part*, 4>& neighbors, int& neighborCount) const {
  neighbors.fill(nullptr);
  neighborCount = 0;
  if (!_placedOnGrid) return false;
  const ConstructionSite* site = ConstructionSite::Get();
  if (!site) return true;
  for (int d = 0; d < 4; ++d) {
    auto dir = static_cast<IndexDirection>(d);
    // The connection sides are given in the part's own frame, so the grid direction is made
    // relative to the facing before it is tested.
    if (checkSides &&
        !DirectionConversion::Contains(connectionSides, DirectionConversion::GetRelativeDirection(dir, _orientation)))
      continue;
    Part* other = site->PartAt(_prevCheckPosCell + DirectionConversion::Offsets[static_cast<size_t>(d)]);
    if (other && !other->_dragged && CheckNeighborRule(other)) {
      neighbors[static_cast<size_t>(d)] = other;
      ++neighborCount;
    }
  }
  return true;
}

void Part::UpdateState() {
  // Re-orienting comes first because it may change the facing that the side test in
  // GetNeighborParts uses; the other order would search with the old one.
  if (_placedOnGrid) UpdateStateChild();
  else transform().SetRotation(_defRotation);
  std::array<Part*, 4> neighbors{};
  int count = 0;
  bool onGrid = GetNeighborParts(true, neighbors, count);
  // Off the grid the listeners get a null pointer rather than four empty slots, so they can tell
  // the two cases apart.
  OnConnectionNeighbors.Raise(onGrid ? &neighbors : nullptr);
  OnEndUpdateState.Raise();
}

// --- Build phase: drag, drop, merge and de-merge ---
// The construction carries out the drag (it changes the registry, the merge zone and their saves);
// the part only hands it the pointer.

void Part::OnPointerDown() {
  if (ConstructionSite* site = ConstructionSite::Get()) site->PartPressed(*this);
}

void Part::OnPointerDrag() {
  if (ConstructionSite* site = ConstructionSite::Get()) site->PartDragStep(*this);
}

void Part::OnPointerUp() {
  if (ConstructionSite* site = ConstructionSite::Get()) site->PartReleased(*this);
}

void Part::DestroyPart() {
  // The place is freed while the part is still alive, since the site is passed the part itself.
  if (ConstructionSite* site = ConstructionSite::Get()) site->FreePlace(*this);
  engine::Object::Destroy(&object());
}
