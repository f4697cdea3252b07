// A sprite drawn into a UI rectangle: whole, as a nine-patch, or partly filled.
#pragma once

#include <memory>

#include "platform/resources/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace eg {

/// Contract: without a sprite the rectangle is filled with the colour. Fields are read when the
/// frame is drawn, so changing them (or tweening fillAmount) shows on the next frame.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    /// Template field "imageType" ("type" names the component in a template): "Simple", "Sliced",
    /// "Filled" or 0..2.
    Type type = Type::Simple;
    /// Sliced: the sprite's frame in sprite pixels, [left, right, top, bottom]; the frame keeps its
    /// size (pixels over pixelsPerUnit, times 100) and the middle stretches. Frames wider than the
    /// rectangle shrink to fit.
    Padding border;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Filled: the part shown, 0..1 (clamped when drawn).
    float fillAmount = 1;
    /// Filled: where the fill starts. Horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    /// radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial: the direction the fill grows in.
    bool fillClockwise = true;
    /// Simple and filled: fit the sprite inside the rectangle keeping its aspect (placed by pivot).
    bool preserveAspect = false;

    /// The sprite's name, "" without one.
    std::string spriteName() const { return sprite ? sprite->name : std::string(); }

    void appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) override;
};

template <>
struct FieldCodec<Image::Type> {
    static void read(const nlohmann::json& j, Image::Type& v, BuildContext& ctx);
};
template <>
struct FieldCodec<Image::FillMethod> {
    static void read(const nlohmann::json& j, Image::FillMethod& v, BuildContext& ctx);
};

}  // namespace eg
