// The install-attribution service: connects with the account's API key and the player id at start,
// and again every time the app comes back from the background.
#pragma once

#include "core/framework/Singleton.h"

class InstallAttributionManager : public Singleton<InstallAttributionManager> {
  public:
    /// Connects once per process (guarded by `MiscData::isInstallAttribution`).
    void Init();
    /// Connects with the API key from the settings; a missing key is logged and nothing is sent.
    void AttributionConnect();

  protected:
    /// A resume reconnects, whether or not the start-up switch started the service.
    void onAppPause(bool paused) override;
};
