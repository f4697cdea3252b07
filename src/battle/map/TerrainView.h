// Owns the placed terrain sprites of the map: takes them from a pool and returns them all at once.
#pragma once

#include <memory>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/resources/Assets.h"

namespace eg {
class Object;
}

/// The component on the map's child "Terrain"; the placed sprites live under its child "terrain",
/// pooled as "terrain_unit" (3000 kept idle).
class TerrainView : public Singleton<TerrainView> {
  public:
    /// The template of one decoration: the unit template "unit" (an object with a sprite renderer).
    std::shared_ptr<eg::Template> terrainObj;

    /// Makes the child "terrain" and takes the template, unless the view already has children.
    void Init();
    /// One decoration object from the pool "terrain_unit"; null (logged) without a template or pool.
    eg::Object* CreateObject();
    /// Places the sprite `targetName` of the atlas "enviroment" at (x, y, 0) under "terrain", on
    /// the sorting layer "terrain". A sprite the atlas lacks leaves the object without a picture.
    eg::Task<void> CreateTerrainViewFreeformObject(eg::Vec2 worldPosition, std::string targetName);
    /// The pool's reset of a returned decoration: children destroyed, position and rotation zeroed,
    /// deactivated, renamed "n_pool"; it stays under "terrain".
    void Recycle(eg::Object* go);
    /// Returns every placed decoration to the pool.
    void Clear();

  private:
    // Raised by every Clear: a placement still waiting for its sprite then leaves its object
    // returned instead of showing it on the next map.
    int clears_ = 0;
};
