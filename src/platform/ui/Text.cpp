/*
 * Turns a label's fields into a TextStyle, measures with it and draws the result as one textured
 * quad. Both measuring and drawing start from style(), so they work from the same input.
 * appendDraw() compares that style and the string with what the Cache last stored, renders again
 * only on a difference or a lost texture, and then aligns the texture in the object's rectangle. A
 * new field that changes the rendered pixels has to pass through style() and be both compared and
 * stored by Cache, or the old texture stays on screen.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/Draw.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(Text) {
    type.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field<Color>("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrapping", &Text::wrapping)
        .field("outlineWidth", &Text::outlineWidth)
        .field("outlineColor", &Text::outlineColor)
        .field("parseTags", &Text::parseTags)
        .field("sprites", &Text::sprites)
        .field<bool>("raycastTarget", &Text::raycastTarget);
}

/// The rendered texture and everything it was rendered from.
struct Text::Cache {
    std::string text;
    const FontAsset* font = nullptr;
    int size = 0;
    // Alpha is left out because style() fixes it at 1.
    float r = 0, g = 0, b = 0;
    float outlineWidth = 0;
    Color outlineColor;
    bool parseTags = true;
    float wrapWidth = 0;
    float horizontalAlign = 0;
    std::vector<const Sprite*> sprites;
    std::shared_ptr<Texture> texture;

    bool matches(const std::string& t, const TextStyle& s) const {
        if (t != text || s.font.get() != font || s.size != size || s.color.r != r || s.color.g != g ||
            s.color.b != b || s.outlineWidth != outlineWidth || !(s.outlineColor == outlineColor) ||
            s.parseTags != parseTags || s.wrapWidth != wrapWidth || s.horizontalAlign != horizontalAlign ||
            s.sprites.size() != sprites.size())
            return false;
        // The sizes were found equal above, so one index is valid in both lists.
        for (size_t i = 0; i < sprites.size(); ++i)
            if (s.sprites[i].get() != sprites[i]) return false;
        return true;
    }
    void store(const std::string& t, const TextStyle& s) {
        text = t;
        font = s.font.get();
        size = s.size;
        r = s.color.r, g = s.color.g, b = s.color.b;
        outlineWidth = s.outlineWidth;
        outlineColor = s.outlineColor;
        parseTags = s.parseTags;
        wrapWidth = s.wrapWidth;
        horizontalAlign = s.horizontalAlign;
        sprites.clear();
        for (auto& sp : s.sprites) sprites.push_back(sp.get());
    }
};

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.size = fontSize;
    // The label's alpha (and fades) tint the drawn texture, so fading does not render again.
    s.color = {color.r, color.g, color.b, 1};
    s.outlineWidth = outlineWidth;
    s.outlineColor = outlineColor;
    s.parseTags = parseTags;
    // A wrap width of 0 means no wrapping, and a rectangle of negative width ends up there too.
    s.wrapWidth = wrapping ? std::max(0.0f, object().rectSize().x) : 0;
    s.horizontalAlign = alignmentX(alignment);
    s.sprites = sprites;
    return s;
}

float Text::preferredWidth() const {
    TextStyle s = style();
    s.wrapWidth = 0;
    return TextEngine::instance().layout(text, s).size.x;
}

float Text::preferredHeight() const { return TextEngine::instance().layout(text, style()).size.y; }

void Text::appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) {
    if (text.empty()) return;
    const TextStyle s = style();
    if (!cache_) cache_ = std::make_shared<Cache>();
    // A texture whose pixels went to a renderer that no longer holds them is rendered again.
    const bool lost = cache_->texture && cache_->texture->rgba.empty() && cache_->texture->width > 0 &&
                      !gpuHolds(*cache_->texture);
    if (!cache_->texture || lost || !cache_->matches(text, s)) {
        cache_->store(text, s);
        cache_->texture = TextEngine::instance().render(text, s);
    }
    const auto& tex = cache_->texture;
    if (!tex || tex->width <= 0 || tex->height <= 0) return;
    // The texture is the laid-out box with the outline around it; the box is what aligns.
    const float pad = static_cast<float>(TextEngine::outlinePadding(s));
    // A 104 by 44 texture with a pad of 2 holds a 100 by 40 box. In a rectangle with x -100 and
    // width 200, an alignmentX of 0.5 puts the box at -50 and the quad at -52.
    const float boxW = static_cast<float>(tex->width) - 2 * pad,
                boxH = static_cast<float>(tex->height) - 2 * pad;
    const Rect r = object().localRect();
    const float x = r.x + (r.w - boxW) * alignmentX(alignment);
    // y grows upwards, so a distance from the top of 0 puts the box's upper edge on the
    // rectangle's.
    const float y = r.y + (r.h - boxH) * (1 - alignmentFromTop(alignment));
    ui::DrawItem item =
        makeQuad(ui::DrawKind::Text, {x - pad, y - pad, float(tex->width), float(tex->height)}, ctx);
    const Color t = tint();
    // The text colour is already in the pixels, so only the tint multiplies them; the label's own
    // alpha joins here, after the cache.
    item.color = {t.r, t.g, t.b, color.a * t.a * ctx.alpha};
    item.texture = tex;
    item.source = {0, 0, float(tex->width), float(tex->height)};
    if (visibleInClip(item)) out.push_back(std::move(item));
}

}  // namespace eg
