// The second, awaited half of the start-up: the managers and systems on their named objects.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class InitManager : public Singleton<InitManager> {
  public:
    /// Creates the UI templates and initialises the UI root.
    void InitGenericSystem();
    /// Starts the second half; the caller does not wait.
    void Init();

  private:
    eg::Task<void> InitAsync();
};
