// What the UI asks the renderer to draw this frame: per canvas, its visible graphics in draw order,
// already laid out, faded and clipped, as plain data the renderer turns into SDL calls.
//
// Contract:
// - buildDrawList runs after the Layout phase (the renderer calls it while drawing); it reads the
//   scene and never changes it, apart from the label text textures it caches.
// - Positions are world space. For a screen-space canvas that is screen pixels with the origin at
//   the lower left; for a world-space canvas it is world units, which the main camera projects.
// - Colours already carry the alpha of every CanvasGroup above the graphic.
// - Items are in draw order: the first is drawn first (under the later ones).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

namespace eg {

class Engine;
class Object;

namespace ui {

/// What produced an item (for the renderer's statistics and for tests; drawing does not depend on it).
enum class DrawKind { Image, RawImage, Text, Mesh };

/// One vertex of a mesh item.
struct DrawVertex {
    Vec2 position;  // world space, as the item's corners
    Vec2 uv;        // 0..1 of the whole texture, origin at the texture's top-left (SDL's convention)
    Color color;    // group alpha applied
};

/// One graphic to draw.
///
/// Either a quad or a mesh:
/// - Quad (vertices empty): draw `source` of `texture` into `corners`, tinted by `color`; with no
///   texture, fill the quad with `color`. Simple images, horizontally or vertically filled images
///   (corners and source already cropped to the fill), unrepeated raw images and text are quads.
/// - Mesh (vertices not empty): draw the triangles `indices` over `vertices` with `texture` (or
///   untextured when null). Sliced images (nine patches), radial fills, repeating raw images
///   (already tiled, so no uv leaves 0..1) and custom mesh graphics are meshes.
struct DrawItem {
    DrawKind kind = DrawKind::Image;
    const Object* object = nullptr;  // the graphic's object, valid during this frame
    /// Lower-left, lower-right, upper-right, upper-left (mirrored corners mirror the image).
    Vec2 corners[4];
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // null: an untextured fill
    Rect source;                       // texture pixels from the top-left (quads only)
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles, three per triangle
    /// When set, nothing outside `clip` (world space, axis-aligned) is drawn: the intersection of
    /// every RectMask above the graphic.
    bool clipped = false;
    Rect clip;
};

/// One canvas's graphics.
struct CanvasDraw {
    const Object* canvas = nullptr;
    int sortOrder = 0;
    bool worldSpace = false;
    std::vector<DrawItem> items;
};

struct DrawList {
    /// Screen-space canvases, lowest sort order first (draw them in this order, over the world).
    /// Equal sort orders: the canvas enabled earlier first.
    std::vector<CanvasDraw> screen;
    /// World-space canvases, drawn by the main camera among the world's sprites, in the same order.
    std::vector<CanvasDraw> world;
};

/// Builds the draw list of the current engine's active, enabled canvases. Inactive objects,
/// disabled graphics, fully transparent groups and graphics wholly outside their clip are left out.
/// Text textures come from TextEngine::render and are cached per label until its text or style
/// changes. Cost is proportional to the active UI objects.
DrawList buildDrawList(Engine& engine);

}  // namespace ui
}  // namespace eg
