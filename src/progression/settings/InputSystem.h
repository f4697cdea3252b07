// Keyboard and back-button input between battles; created at start-up.
#pragma once

#include "core/framework/Singleton.h"

class InputSystem : public Singleton<InputSystem> {
  public:
};
