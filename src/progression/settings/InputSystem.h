// Start-up puts it on "[System]"; it does nothing on its first frame or every frame and nothing
// else in the game calls it.
#pragma once

#include "core/framework/Singleton.h"

class InputSystem : public Singleton<InputSystem> {};
