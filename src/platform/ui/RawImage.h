// A whole texture drawn into a UI rectangle through a movable texture rectangle (scrolling patterns,
// video frames).
#pragma once

#include <memory>

#include "platform/resources/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace eg {

/// Contract: uvRect is in texture widths and heights from the texture's lower left. Where it leaves
/// 0..1 the texture repeats, so moving x and y every frame scrolls a tiled pattern. Without a
/// texture the rectangle is filled with the colour.
class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) override;
};

/// Template form: a texture path ("Local/UI/pattern").
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Texture>& v, BuildContext& ctx);
};

}  // namespace eg
