// Starts the outside services once per process, in a fixed order, each behind its scene switch on
// `Game`; lives on the "[SDK]" object, which survives scene reloads.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class SDKMangaer : public Singleton<SDKMangaer> {
  public:
    /// App analytics (awaited), cloud services with the ad network (awaited), cloud services with
    /// remote config and the version gate (awaited), event analytics, product analytics, install
    /// attribution. A step that fails is logged and the next one runs.
    eg::Task<void> InitSDK();

  protected:
    /// The services live for the whole process: the object survives scene reloads.
    void onStart() override;
};
