/*
 * Ties the start of the analytics bridge to the SDK's initialized event for as long as this
 * component exists. InitWren then passes on the designer's Android key and server.
 */
#include "game/services/publisher/QorWrenHelper.h"

#include "engine/data/Registry.h"
#include "game/services/publisher/Kestrova.h"
#include "game/services/publisher/OutsideServices.h"
#include "game/services/publisher/WrenAnalytics.h"

void QorWrenHelper::OnCreate() { Kestrova::OnInitialized.Add(this, &QorWrenHelper::InitWren); }

// Must mirror OnCreate, or the static event would keep a handler for a component that is gone.
void QorWrenHelper::OnTeardown() { Kestrova::OnInitialized.Remove(this, &QorWrenHelper::InitWren); }

void QorWrenHelper::InitWren() {
  WrenAnalytics& wren = WrenAnalytics::Instance();
  // The device identifier is read at this moment, after the SDK has been initialized.
  wren.Init(androidApiKey, OutsideServices::Attribution().DeviceIdentifier());
  wren.SetServer(androidServer);
}

void QorWrenHelper::Register() {
  engine::Kind<QorWrenHelper>("QorWrenHelper")
      .Field("androidApiKey", &QorWrenHelper::androidApiKey)
      .Field("iOSApiKey", &QorWrenHelper::iOSApiKey)
      .Field("androidServer", &QorWrenHelper::androidServer)
      .Field("iOSServer", &QorWrenHelper::iOSServer)
      .Operation("InitWren", &QorWrenHelper::InitWren);
}
