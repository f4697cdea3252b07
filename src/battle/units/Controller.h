// Holds the terrain of the map built last; set by the map loader, read by nobody.
#pragma once

#include <memory>

class TerrainSystem;

class Controller {
  public:
    Controller() = delete;
    /// The terrain of the map opened last; replaced at every opening.
    static inline std::shared_ptr<::TerrainSystem> TerrainSystem;
};
