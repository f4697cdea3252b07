// The base of everything a canvas draws (images, raw images, labels): colour, hit-testing, drawing.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/DrawList.h"

namespace eg {

/// What the draw list builder hands a graphic: the state of the groups and masks above it.
struct GraphicDrawContext {
    float alpha = 1;  // product of the CanvasGroup alphas above (and on) the graphic's object
    bool clipped = false;
    Rect clip;  // world space; meaningful when clipped
};

/// Contract:
/// - A graphic is drawn while its component is enabled and its object active under an active canvas.
/// - With raycastTarget it catches the pointer where hitTest says so; a catch stops the pointer
///   from reaching anything under it, even when it is fully transparent.
class Graphic : public Component {
  public:
    /// Multiplies the graphic's pixels; alpha fades it.
    Color color = Color::white();
    /// Whether the pointer can hit it.
    bool raycastTarget = true;

    /// Whether a point hits the graphic. The point is in the canvas's world space: screen pixels
    /// for a screen-space canvas. The default is "inside the object's rectangle" (rotation and
    /// mirroring followed). Override to filter hits (a spotlight that lets its hole through).
    virtual bool hitTest(Vec2 screenPoint) const;
    /// Appends what to draw for this graphic, in draw order. Called by ui::buildDrawList only.
    virtual void appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) = 0;

    /// The colour to draw with: colour, times the button tint, times the group alpha.
    Color drawColor(const GraphicDrawContext& ctx) const;
    /// Maps points of the object's local space to world space (x, y).
    Vec2 toWorld(Vec2 local) const;
    /// The world corners (lower-left, lower-right, upper-right, upper-left) of a local rectangle.
    void worldCorners(Rect local, Vec2 out[4]) const;
    /// Sets the colour multiplier of a Button's colour tint; white when no button tints it.
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    /// Gives the object a UI rectangle if it has none (a subclass overriding onWake calls this).
    void onWake() override;

  protected:
    /// A quad item for the local rectangle, with this graphic's colour and clip; the caller sets
    /// texture and source.
    ui::DrawItem makeQuad(ui::DrawKind kind, Rect local, const GraphicDrawContext& ctx) const;
    /// False when the item lies wholly outside its clip (nothing to draw).
    static bool visibleInClip(const ui::DrawItem& item);

  private:
    Color tint_ = Color::white();
};

}  // namespace eg
