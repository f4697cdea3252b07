// Card draws and levels; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class CardSystem : public Singleton<CardSystem> {
  public:
    /// Shows the card screen; nothing until the cards land.
    void OpenCardUI();
};
