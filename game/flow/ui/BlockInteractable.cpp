/*
 * Adds up two kinds of input block: a plain counter for anonymous ones and a list with one counted
 * entry per owner. Entries of destroyed owners are dropped whenever the list is used, so no owner
 * has to report its end.
 */
#include "game/flow/ui/BlockInteractable.h"

#include <algorithm>

#include "engine/data/Registry.h"

void BlockInteractable::DropDead() {
  std::erase_if(_held, [](const Held& h) { return !h.owner->alive || h.count <= 0; });
}

int BlockInteractable::BlockCount() {
  DropDead();
  int count = _blockCount;
  for (const Held& h : _held) count += h.count;
  return count;
}

void BlockInteractable::RemoveBlock() { _blockCount = std::max(0, _blockCount - 1); }

void BlockInteractable::AddBlock(const engine::Trackable& owner) {
  // Dead entries go first, since a new object may sit at a destroyed owner's address and would
  // match its entry.
  DropDead();
  for (Held& h : _held)
    if (h.address == &owner) {
      ++h.count;
      return;
    }
  _held.push_back({owner.lifeToken(), &owner, 1});
}

void BlockInteractable::RemoveBlock(const engine::Trackable& owner) {
  DropDead();
  for (Held& h : _held)
    if (h.address == &owner) --h.count;
  DropDead();
}

void BlockInteractable::ResetStatics() {
  _blockCount = 0;
  _held.clear();
}

void BlockInteractable::Register() { engine::Kind<BlockInteractable>("BlockInteractable"); }
