/*
 * Chooses between a step's start, skip and end events from one stored flag, which End writes.
 */
#include "game/flow/ui/TutorPoint.h"

#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Preferences.h"

void TutorPoint::OnStart() {
  if (engine::Preferences::GetInt(Key(), 0) == 1) {
    onSkip.Invoke();
    onEnd.Invoke();
  } else if (!skipable || _cantSkip) {
    // NotSkip must have been called by now to hold a skipable step; otherwise onEnd is raised
    // alone and nothing is stored, so the next load decides anew.
    onStart.Invoke();
  } else {
    onEnd.Invoke();
  }
}

void TutorPoint::End() {
  if (!object().activeInHierarchy()) return;
  engine::Preferences::SetInt(Key(), 1);
  onEnd.Invoke();
}

void TutorPoint::Register() {
  engine::Kind<TutorPoint>("TutorPoint")
      .Field("ID", &TutorPoint::ID)
      .Field("OnStart", &TutorPoint::onStart)
      .Field("OnEnd", &TutorPoint::onEnd)
      .Field("OnSkip", &TutorPoint::onSkip)
      .Field("skipable", &TutorPoint::skipable)
      .Operation("NotSkip", &TutorPoint::NotSkip)
      .Operation("End", &TutorPoint::End);
}
