// Card draws and levels; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class CardSystem : public Singleton<CardSystem> {
  public:
    /// Opens the card tab: sets its flag, saves and re-applies the tab locks.
    void Unlock();
};
