// The root of a UI tree: a screen-space overlay drawn over the world, or a world-space panel.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutJob.h"

namespace eg {

/// A screen-space canvas makes its object a rectangle root the size of the screen (the backend's
/// frame, not the window around it) over the scale factor, placed at the screen's centre and
/// scaled by the factor, so a world position below it is in screen pixels from the lower left. A
/// world-space canvas makes its object a root of its own size (its rect's sizeDelta, world units)
/// and leaves its transform alone; the main camera draws it.
///
/// Contract:
/// - The root rectangle is set when the canvas is enabled and again in every Layout phase, from
///   the backend's frame size (headless and window alike) and the CanvasScaler on the same object.
/// - A screen-space canvas belongs on a root object (or under objects with identity transforms).
///   Because enabling lays the root out, a canvas made in code is configured on an inactive object
///   (as templates do) before it is activated: a world-space canvas that was first laid out in
///   screen space keeps the screen transform it was given.
/// - A canvas below another canvas is part of it, unless overrideSorting is set: then it is drawn
///   and hit-tested as a canvas of its own at its own sortOrder, inside its parent's layout.
class Canvas : public Component {
  public:
    Canvas() { setLayoutJob(ui::kFollowRoot); }

    /// Drawn by the main camera in world units instead of over the screen.
    bool worldSpace = false;
    /// Screen-space canvases draw lowest first; the higher one is on top and is hit-tested first.
    int sortOrder = 0;
    /// For a canvas inside another: sort on its own.
    bool overrideSorting = false;

    /// Canvas units to screen pixels (1 without a CanvasScaler; the scaler's factor otherwise).
    float scaleFactor() const { return scaleFactor_; }
    /// True when no enabled Canvas sits above this one.
    bool isRootCanvas() const;
    /// A root canvas, or a nested one that sorts on its own.
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    /// The root canvas this one belongs to (itself when it is a root).
    const Canvas& rootCanvas() const;
    /// Whether this canvas (through its root) is world-space.
    bool inWorldSpace() const { return rootCanvas().worldSpace; }
    /// Sets the root rectangle (and for screen space the transform) now.
    void refreshRoot();

    void onEnable() override;
    void onDisable() override;

  private:
    float scaleFactor_ = 1;
};

/// Scales a screen-space canvas from a portrait reference resolution: the factor blends
/// log2(screen width / reference width) and log2(screen height / reference height) by
/// matchWidthOrHeight (0 = match the width, 1 = match the height) and raises 2 to the result.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    /// The factor for a screen size in pixels (1 for a degenerate reference or screen).
    float scaleFor(Vec2 screen) const;
};

}  // namespace eg
