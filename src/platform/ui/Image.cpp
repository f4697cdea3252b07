/*
 * Turns a sprite, or a plain colour without one, into at most one draw item. The object's
 * rectangle and the sprite's pixel area are set up first, narrowed if the aspect is to be kept,
 * and then the image type picks the path. Simple images and straight fills crop both areas
 * together and end as quads; partial radial fills and framed sliced images build vertices and
 * triangles. Both endings drop an item that lies outside its clip.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(Image) {
    type.field<Color>("color", &Image::color)
        .field<bool>("raycastTarget", &Image::raycastTarget)
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("border", &Image::border)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}

void FieldCodec<Image::Type>::read(const nlohmann::json& j, Image::Type& v, BuildContext& ctx) {
    static const char* const names[] = {"Simple", "Sliced", "Filled"};
    ui::readNamedEnum(j, v, names, ctx);
}

void FieldCodec<Image::FillMethod>::read(const nlohmann::json& j, Image::FillMethod& v, BuildContext& ctx) {
    static const char* const names[] = {"Horizontal", "Vertical", "Radial360"};
    ui::readNamedEnum(j, v, names, ctx);
}

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Maps a point of the drawn rectangle to the texture: `src` (pixels from the top-left) spans `dr`.
struct UvMap {
    Rect dr, src;
    float texW = 1, texH = 1;
    Vec2 operator()(Vec2 p) const {
        // A rectangle with no width or height maps to fraction 0 instead of dividing by zero.
        const float fx = dr.w != 0 ? (p.x - dr.x) / dr.w : 0;
        const float fy = dr.h != 0 ? (p.y - dr.y) / dr.h : 0;
        // Local y runs up and texture rows run down, hence 1 - fy: the rectangle's top edge lands
        // on src.y.
        return {(src.x + fx * src.w) / texW, (src.y + (1 - fy) * src.h) / texH};
    }
};

Rect fitAspect(Rect r, float aspect, Vec2 pivot) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    // The side that is too long shrinks and the pivot shares out the slack. A square sprite in a
    // 200x100 rectangle becomes 100 wide, and pivot x 0.5 moves it right by 50.
    if (aspect > r.w / r.h) {
        const float h = r.w / aspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    } else {
        const float w = r.h * aspect;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    }
    return r;
}

// The point where a ray from the rectangle's centre leaves it.
Vec2 perimeterPoint(Rect r, float angle) {
    const Vec2 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    // tx and ty are the distances along the ray to the vertical and horizontal edges; the nearer
    // one is where it leaves. A ray almost parallel to an edge pair gets a huge distance, so the
    // other pair decides.
    const float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) {
    const Rect rect = object().localRect();
    const Sprite* s = sprite.get();
    // The sprite and its texture are dereferenced below only where this holds, and the size check
    // keeps the texture coordinates from dividing by zero.
    const bool textured = s && s->texture && s->texture->width > 0 && s->texture->height > 0;
    Rect dr = rect;
    Rect src = s ? Rect{float(s->x), float(s->y), float(s->w), float(s->h)} : Rect{};
    // A sliced image skips this because its middle is meant to stretch.
    if (preserveAspect && s && s->h > 0 && type != Type::Sliced) {
        const RectData* rd = std::as_const(object()).rectData();
        dr = fitAspect(rect, float(s->w) / float(s->h), rd ? rd->pivot : Vec2{0.5f, 0.5f});
    }

    auto finishQuad = [&](Rect local, Rect source) {
        ui::DrawItem item = makeQuad(ui::DrawKind::Image, local, ctx);
        if (textured) {
            item.texture = s->texture;
            item.source = source;
        }
        if (visibleInClip(item)) out.push_back(std::move(item));
    };
    const UvMap uv{dr, src, textured ? float(s->texture->width) : 1.0f,
                   textured ? float(s->texture->height) : 1.0f};
    auto finishMesh = [&](ui::DrawItem& item) {
        item.kind = ui::DrawKind::Image;
        if (textured) item.texture = s->texture;
        if (visibleInClip(item)) out.push_back(std::move(item));
    };
    auto vertex = [&](Vec2 local, const ui::DrawItem& item) {
        return ui::DrawVertex{toWorld(local), textured ? uv(local) : Vec2{0, 0}, item.color};
    };

    if (type == Type::Filled) {
        const float a = std::clamp(fillAmount, 0.0f, 1.0f);
        if (a <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            // The shift has to use the full width, so it comes before the scaling. At 200 wide and
            // a fill of 0.25, x moves by 150 and the width becomes 50: the right quarter, with the
            // matching quarter of the source.
            if (fillOrigin == 1) {
                dr.x += dr.w * (1 - a);
                src.x += src.w * (1 - a);
            }
            dr.w *= a;
            src.w *= a;
            finishQuad(dr, src);
            return;
        }
        if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                dr.y += dr.h * (1 - a);  // the top part: the source keeps its top edge
            else
                src.y += src.h * (1 - a);  // the bottom part: texture rows run from the top
            dr.h *= a;
            src.h *= a;
            finishQuad(dr, src);
            return;
        }
        // A full turn covers the whole rectangle, so a plain quad does and the fan never has to
        // close on itself.
        if (a >= 1) {
            finishQuad(dr, src);
            return;
        }
        // Radial: a fan from the centre over the swept part of the rectangle's outline.
        static const float startAngles[] = {-kTwoPi / 4, 0, kTwoPi / 4, kTwoPi / 2};
        // Angles run counter-clockwise from the right, so origins 0 to 3 start at the bottom,
        // right, top and left. Other values are clamped to keep the index in range.
        const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
        const float dir = fillClockwise ? -1.0f : 1.0f;
        const float sweep = a * kTwoPi;
        auto rel = [&](float angle) {
            // fmod keeps the sign of its input, so a negative result gets a turn added. The
            // outcome is how far the fill travels from the start to reach this angle.
            float d = std::fmod((angle - start) * dir, kTwoPi);
            return d < 0 ? d + kTwoPi : d;
        };
        const float hw = dr.w / 2, hh = dr.h / 2;
        const float corners[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                 std::atan2(-hh, hw)};
        std::vector<std::pair<float, float>> stops;  // (distance swept, angle)
        stops.push_back({0, start});
        // The outline bends at the corners, so each one passed needs its own vertex. In a square
        // filled by half, clockwise from the bottom, the corners lie at 45, 135, 225 and 315
        // degrees of travel; the sweep of 180 keeps the first two. Strict comparisons leave out a
        // corner that coincides with the start or end.
        for (float c : corners)
            if (float d = rel(c); d > 0 && d < sweep) stops.push_back({d, c});
        stops.push_back({sweep, start + dir * sweep});
        // Corners were found in counter-clockwise order, not in order of travel. The two ends are
        // already in place and stay out of the sort.
        std::sort(stops.begin() + 1, stops.end() - 1);
        ui::DrawItem item = makeQuad(ui::DrawKind::Image, dr, ctx);
        item.vertices.push_back(vertex(dr.center(), item));
        for (auto& st : stops) item.vertices.push_back(vertex(perimeterPoint(dr, st.second), item));
        // Every triangle shares the centre, vertex 0. The half fill above has 4 stops, so 5
        // vertices and 3 triangles.
        for (int i = 1; i + 1 < static_cast<int>(item.vertices.size()); ++i)
            item.indices.insert(item.indices.end(), {0, i, i + 1});
        finishMesh(item);
        return;
    }

    const bool framed = border.left > 0 || border.right > 0 || border.top > 0 || border.bottom > 0;
    // Slicing needs both a texture and a border; without either, a sliced image is drawn like a
    // simple one.
    if (type != Type::Sliced || !textured || !framed) {
        finishQuad(dr, src);
        return;
    }
    // Nine patch: the frame keeps its size, the middle stretches.
    const float k = s->pixelsPerUnit > 0 ? 100.0f / s->pixelsPerUnit : 1.0f;
    float l = border.left * k, r = border.right * k, t = border.top * k, b = border.bottom * k;
    // Borders too big for the rectangle shrink in proportion, or the inner grid lines would cross.
    // Borders of 30 and 10 in a width of 20 become 15 and 5, leaving no middle.
    if (l + r > rect.w && l + r > 0) {
        const float f = rect.w / (l + r);
        l *= f, r *= f;
    }
    if (t + b > rect.h && t + b > 0) {
        const float f = rect.h / (t + b);
        t *= f, b *= f;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.w - r, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.h - t, rect.y + rect.h};
    const float tw = float(s->texture->width), th = float(s->texture->height);
    // The texture side uses the unscaled borders, since these are source pixels; a shrunken frame
    // still shows its whole border art.
    const float us[4] = {src.x / tw, (src.x + border.left) / tw, (src.x + src.w - border.right) / tw,
                         (src.x + src.w) / tw};
    // Listed from the bottom up to pair with ys, so v falls as j rises.
    const float vs[4] = {(src.y + src.h) / th, (src.y + src.h - border.bottom) / th,
                         (src.y + border.top) / th, src.y / th};
    ui::DrawItem item = makeQuad(ui::DrawKind::Image, rect, ctx);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            item.vertices.push_back({toWorld({xs[i], ys[j]}), {us[i], vs[j]}, item.color});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // v0 is the cell's lower-left vertex, v0 + 1 its right neighbour and v0 + 4 the one
            // above. The first cell gives triangles 0, 1, 5 and 0, 5, 4.
            const int v0 = j * 4 + i;
            item.indices.insert(item.indices.end(), {v0, v0 + 1, v0 + 5, v0, v0 + 5, v0 + 4});
        }
    finishMesh(item);
}

}  // namespace eg
