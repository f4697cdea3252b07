// Starts the outside services once per process; until they land, start-up only marks the object to survive
// scene loads.
#pragma once

#include "platform/core/Task.h"
#include "core/framework/Singleton.h"

class SDKMangaer : public Singleton<SDKMangaer> {
  public:
    eg::Task<void> InitSDK();

  protected:
    /// The services live for the whole process: the object survives scene reloads.
    void onStart() override;
};
