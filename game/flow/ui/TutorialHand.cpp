/*
 * Registers the hand's two pulse settings and its Hide operation; the behaviour itself is inline
 * in the header.
 */
#include "game/flow/ui/TutorialHand.h"

#include "engine/data/Registry.h"

void TutorialHand::Register() {
  engine::Kind<TutorialHand>("TutorialHand")
      .Field("minMaxAnimateClick", &TutorialHand::minMaxAnimateClick)
      .Field("animateClickSpeed", &TutorialHand::animateClickSpeed)
      .Operation("Hide", &TutorialHand::Hide);
}
