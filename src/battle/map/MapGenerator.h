// Lays out the battlefield from level files; carried by the battlefield template.
#pragma once

#include "core/framework/Singleton.h"

class MapGenerator : public Singleton<MapGenerator> {
  public:
};
