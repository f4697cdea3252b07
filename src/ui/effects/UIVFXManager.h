// Screen-space effects such as the currency fly-in; a scene object.
#pragma once

#include "core/framework/Singleton.h"

class UIVFXManager : public Singleton<UIVFXManager> {
  public:
};
