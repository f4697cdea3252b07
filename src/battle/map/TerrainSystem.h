// Places a level's terrain decorations around the one terrain view of the map.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "battle/map/MapFileData.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}
class TerrainView;

/// A plain holder made for every opened map. The view it wraps (on the child "Terrain" of the map
/// object) is made with the first map and reused by every later one.
class TerrainSystem {
  public:
    /// The view that owns the placed sprites; reads as null once the map object is gone.
    eg::Ref<TerrainView> terrainView;

    /// Finds the child "Terrain" of `parent`, or makes it with a `TerrainView`, and initialises
    /// the view.
    explicit TerrainSystem(eg::Object* parent);

    /// Places every listed sprite, key by key in order and each position in order, one after
    /// another, each waiting for its sprite. An absent list places nothing. A position that is not
    /// two numbers fails the task there; later positions are not placed. `stop`, when set, is asked
    /// before each placement and ends the task early (without error) when it answers true.
    /// The task keeps its own copy of `data` and of the view: it may outlive this holder.
    eg::Task<void> CreateTerrain(std::optional<MapFileData::TerrainData> data,
                                 std::function<bool()> stop = {});
    /// Places one sprite of the atlas "enviroment" at a world position.
    eg::Task<void> CreateFreeform(eg::Vec2 worldPosition, std::string targetName);
    /// Returns every placed sprite to its pool.
    void Close();
};
