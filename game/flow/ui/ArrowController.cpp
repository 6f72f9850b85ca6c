/*
 * Passes scene events on to the one TutorialHand instance, and does nothing while there is no
 * hand. Show and ShowAt share one path and so the same `animateClick` setting, while Move uses
 * both targets.
 */
#include "game/flow/ui/ArrowController.h"

#include "engine/data/Registry.h"
#include "game/flow/ui/TutorialHand.h"

void ArrowController::ShowAt(engine::Object* tar) {
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Show(tar, animateClick);
}

void ArrowController::Show() { ShowAt(target.get()); }

void ArrowController::Move() {
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->ShowMove(target, targetTwo);
}

void ArrowController::Hide() {
  if (TutorialHand* hand = TutorialHand::Instance.get()) hand->Hide();
}

// The methods are registered as operations beside the fields, so scene bindings can call them by
// name.
void ArrowController::Register() {
  engine::Kind<ArrowController>("ArrowController")
      .Field("target", &ArrowController::target)
      .Field("targetTwo", &ArrowController::targetTwo)
      .Field("animateClick", &ArrowController::animateClick)
      .Operation("Show", &ArrowController::Show)
      .Operation("ShowAt", &ArrowController::ShowAt)
      .Operation("Move", &ArrowController::Move)
      .Operation("Hide", &ArrowController::Hide);
}
