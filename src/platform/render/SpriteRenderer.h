// Draws a sprite at its object's transform, ordered by sorting layer and order in layer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Component.h"

namespace eg {

/// The current engine's sorting layers (SortingLayers.h), back to front; "Default" alone while no
/// engine exists. Templates and code name layers from this list.
const std::vector<std::string>& sortingLayerNames();
/// Position of a layer in sortingLayerNames(). An unknown name gives the position of "Default"
/// (and `known` = false).
int sortingLayerIndex(std::string_view name, bool* known = nullptr);

/// The sprite's rectangle (sprite pixels over pixelsPerUnit, placed by its pivot) drawn through the
/// object's world matrix, so negative scale and a half turn about y mirror it; flipX and flipY
/// mirror it about the pivot as well. Headless keeps the same bounds; only drawing is skipped.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels; alpha fades it.
    Color color = Color::white();
    /// Order within the sorting layer; higher draws later (in front).
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    const std::string& sortingLayerName() const { return layerName_; }
    /// Puts the sprite on a named layer. An unknown name is kept, logged as a warning and sorted
    /// as "Default".
    void setSortingLayerName(const std::string& name);
    /// The layer's position in sortingLayerNames().
    int sortingLayer() const { return layerIndex_; }

    /// World corners of the drawn rectangle: where the sprite's lower-left, lower-right, upper-right
    /// and upper-left pixels go (mirroring swaps them on screen). Without a sprite all four are the
    /// object's position.
    void worldCorners(Vec3 out[4]) const;
    /// The axis-aligned world box around the corners (x and y only).
    Rect bounds() const;

    /// Every sprite renderer from its waking to its destruction, of every scene, in creation order:
    /// what the drawing walks each frame instead of every component of the scene.
    static const std::vector<SpriteRenderer*>& live();

    void onWake() override;
    void onDestroy() override;

  private:
    std::string layerName_ = "Default";
    int layerIndex_ = 0;
    unsigned long long created_;
    bool listed_ = false;

    void unlist();
};

}  // namespace eg
