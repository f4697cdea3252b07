/*
 * Draws a texture rectangle, given in texture units, into a UI rectangle as a single draw item. A
 * rectangle within one copy of the texture becomes a plain quad with a pixel source; one that
 * crosses texture edges is cut by cutAtWholes into columns and rows, and each crossing becomes a
 * cell of four vertices. Both paths flip v, because texture rows start at the top while uvRect
 * starts at the bottom.
 */
#include "platform/ui/RawImage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(RawImage) {
    type.field<Color>("color", &RawImage::color)
        .field<bool>("raycastTarget", &RawImage::raycastTarget)
        .field("texture", &RawImage::texture)
        .field("uvRect", &RawImage::uvRect);
}

void FieldCodec<std::shared_ptr<Texture>>::read(const nlohmann::json& j, std::shared_ptr<Texture>& v,
                                                BuildContext&) {
    // A value that is not a string leaves v as it was, while an empty string clears it.
    if (!j.is_string()) return;
    const std::string p = j.get<std::string>();
    v = p.empty() ? nullptr : Engine::current().resources().texture(p);
}

namespace {

// Cuts [from, from + length) at whole numbers: the pieces as (start, end) in texture units.
std::vector<std::pair<float, float>> cutAtWholes(float from, float length) {
    // From 0.75 with length 1.5 the pieces are (0.75, 1), (1, 2) and (2, 2.25).
    std::vector<std::pair<float, float>> pieces;
    if (length <= 0) return pieces;
    const float to = from + length;
    float a = from;
    // A pattern repeated absurdly often is drawn stretched rather than as thousands of cells.
    constexpr int kMaxPieces = 64;
    while (a < to && static_cast<int>(pieces.size()) < kMaxPieces) {
        float b = std::min(to, std::floor(a) + 1);
        // There floor(a) + 1 can round back to a, and the loop would push empty pieces without
        // advancing; taking the rest ends it.
        if (b <= a) b = to;  // a is too large for float steps
        pieces.push_back({a, b});
        a = b;
    }
    // When the piece cap stops the loop, the last piece takes what remains, so the pieces still
    // cover the whole span without a gap.
    if (a < to && !pieces.empty()) pieces.back().second = to;
    return pieces;
}

}  // namespace

void RawImage::appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) {
    const Rect r = object().localRect();
    ui::DrawItem item = makeQuad(ui::DrawKind::RawImage, r, ctx);
    const Texture* t = texture.get();
    if (!t || t->width <= 0 || t->height <= 0) {
        if (visibleInClip(item)) out.push_back(std::move(item));
        return;
    }
    item.texture = texture;
    const Rect uv = uvRect;
    const bool inside =
        uv.x >= 0 && uv.y >= 0 && uv.x + uv.w <= 1 && uv.y + uv.h <= 1 && uv.w > 0 && uv.h > 0;
    const float tw = float(t->width), th = float(t->height);
    if (inside) {
        // For a 200 by 100 texture, uv (0.25, 0.5, 0.5, 0.25) gives a source at x 50, y 25, 100
        // wide and 25 high.
        item.source = {uv.x * tw, (1 - uv.y - uv.h) * th, uv.w * tw, uv.h * th};
        if (visibleInClip(item)) out.push_back(std::move(item));
        return;
    }
    // Repeat: one cell per whole texture crossed, each with its uv brought into 0..1.
    const auto cols = cutAtWholes(uv.x, uv.w);
    const auto rows = cutAtWholes(uv.y, uv.h);
    // A uvRect with zero or negative width or height ends here and draws nothing, which also keeps
    // the divisions below from dividing by zero.
    if (cols.empty() || rows.empty()) return;
    auto frac = [](float v, float whole) { return v - whole; };
    for (const auto& [v0, v1] : rows) {
        // The whole part comes from the piece's start and serves both ends: (1, 2) becomes 0 to 1.
        // Flooring the end separately would turn it into 0 to 0.
        const float wholeV = std::floor(v0);
        // Maps the piece back to its share of the rectangle: with uv.y 0.75, uv.h 1.5 and a height
        // of 300, piece (1, 2) runs from 50 to 250 above r.y.
        const float y0 = r.y + (v0 - uv.y) / uv.h * r.h, y1 = r.y + (v1 - uv.y) / uv.h * r.h;
        for (const auto& [u0, u1] : cols) {
            const float wholeU = std::floor(u0);
            const float x0 = r.x + (u0 - uv.x) / uv.w * r.w, x1 = r.x + (u1 - uv.x) / uv.w * r.w;
            const float su0 = frac(u0, wholeU), su1 = frac(u1, wholeU);
            // Texture rows run from the top.
            const float sv0 = 1 - frac(v0, wholeV), sv1 = 1 - frac(v1, wholeV);
            // Read before the four corners are added, so the two triangles below index this cell's
            // own vertices in the shared item.
            const int base = static_cast<int>(item.vertices.size());
            item.vertices.push_back({toWorld({x0, y0}), {su0, sv0}, item.color});
            item.vertices.push_back({toWorld({x1, y0}), {su1, sv0}, item.color});
            item.vertices.push_back({toWorld({x1, y1}), {su1, sv1}, item.color});
            item.vertices.push_back({toWorld({x0, y1}), {su0, sv1}, item.color});
            item.indices.insert(item.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (visibleInClip(item)) out.push_back(std::move(item));
}

}  // namespace eg
