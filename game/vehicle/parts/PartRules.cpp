// The neighbour rules of every part class, side by side: the relation is one-sided (a wheel
// accepts a box, a box does not accept a wheel).
#include "game/vehicle/parts/GridPart.h"
#include "game/vehicle/parts/MainPart.h"
#include "game/vehicle/parts/PlayerPart.h"
#include "game/vehicle/parts/TurboPart.h"
#include "game/vehicle/parts/UmbrellaPart.h"
#include "game/vehicle/parts/WheelPart.h"

namespace {
template <class... Accepted>
bool IsOneOf(const Part* part) {
  return part && ((dynamic_cast<const Accepted*>(part) != nullptr) || ...);
}
}  // namespace

bool GridPart::CheckNeighborRule(const Part* part) const { return IsOneOf<GridPart, MainPart>(part); }
bool MainPart::CheckNeighborRule(const Part* part) const { return IsOneOf<MainPart, PlayerPart>(part); }
bool PlayerPart::CheckNeighborRule(const Part* part) const { return IsOneOf<MainPart>(part); }
bool TurboPart::CheckNeighborRule(const Part* part) const { return IsOneOf<MainPart, GridPart, PlayerPart>(part); }
bool UmbrellaPart::CheckNeighborRule(const Part* part) const { return IsOneOf<MainPart, GridPart, PlayerPart>(part); }
bool WheelPart::CheckNeighborRule(const Part* part) const { return IsOneOf<MainPart, GridPart, PlayerPart>(part); }
