// assetgen: build-time generator of the game's art and sound.
//
//   assetgen --out <resource root> <manifest.json>...
//
// Every manifest is read and checked before anything is written, so a bad entry leaves the
// resource folder untouched. The output is deterministic: the same manifests give the same bytes.
// On bad input the tool prints one line naming the manifest and the entry, and exits with 1.
//
// A manifest is a JSON object with any of the arrays "sprites", "atlases", "frames" and "sounds".
// Unknown fields are errors, because they are nearly always typos. A "path" is relative to the
// resource root, uses '/', has no extension (the tool adds it) and may hold letters, digits and
// "_-." only; "." and ".." components are refused. Two entries may not write the same file.
// Colours are [r, g, b, a] or [r, g, b] (opaque), each 0-255.
//
// Shape fields (sprites, atlas sprites, and the moving shape of a frame clip):
//   "shape"          rect | roundrect | circle | ellipse | triangle | egg | diamond | bar (default rect)
//                    circle: centred, diameter the shorter side; ellipse, egg (narrow end up),
//                    triangle (apex up) and diamond (corners at the edge middles) fill the box;
//                    bar: a capsule with fully rounded ends.
//   "fill"           colour (default white)
//   "gradient"       colour at the bottom edge; the fill blends into it from the top edge
//   "outline"        colour of an outline inside the shape's edge (none by default)
//   "outline_width"  pixels (default 2; only with "outline")
//   "radius"         corner radius in pixels (only roundrect; default a quarter of the shorter side)
//   "label"          short text of digits, letters (drawn upper case) and spaces, drawn centred
//                    with a built-in 5x7 pixel font at the largest whole scale that fits
//   "label_colour"   colour (default black)
// Outside the shape every pixel is transparent; edges are anti-aliased over one pixel.
//
// "sprites": {"path", "w", "h", shape fields} -> <out>/<path>.png (RGBA, 1-4096 px a side).
//
// "atlases": {"path", "sprites": [{"name", "w", "h", "pivot": [x, y], shape fields}]}
//   -> <out>/<path>.png, shelf-packed with 2 px between sprites and at the edges (power-of-two
//   width), and the index <out>/<path>.json:
//     {"texture": "<png file name>", "width": W, "height": H,
//      "sprites": [{"name", "x", "y", "w", "h", "pivot": [px, py]}]}
//   listed in manifest order; x and y from the top-left of the PNG; the pivot as fractions of the
//   sprite's size from its bottom-left (default [0.5, 0.5]; -1 to 2, so it may lie outside).
//
// "frames": {"path", "w", "h", "count", "fps", "background", "size": [w, h], shape fields}
//   -> <out>/<path>/0000.png ... and <out>/<path>/clip.json {"fps", "count", "width", "height"}.
//   The shape ("size" defaults to a quarter of the frame) moves from the left edge to the right
//   edge over the clip, on an opaque "background" (default black).
//   "layers": [{"w", "h", "from": [x, y], "to": [x, y], "between": [t0, t1], "hop", "hops", shape
//   fields}] draws these shapes instead, in order: each glides from "from" to "to" (top-left
//   corners in frame pixels; "to" defaults to "from") while the clip's progress runs from t0 to t1
//   (default [0, 1]), hopping "hops" times "hop" pixels high on the way.
//
// "sounds": {"path", "kind", "volume" (peak level 0-1, default 0.5), fields of the kind}
//   -> <out>/<path>.wav, 16-bit PCM mono at 44100 Hz.
//   tone:   "freq" (Hz), "seconds", "wave", "envelope"
//   sweep:  "from", "to" (Hz, linear), "seconds", "wave", "envelope"
//   noise:  "seconds", "seed" (default 1), "envelope"; the same seed gives the same noise
//   drum:   "bpm", "pattern" (one character a step: k kick, s snare, h hat, . rest),
//           "steps_per_beat" (default 2), "seed"
//   music:  "bpm", "bars", "beats_per_bar" (default 4), "steps_per_beat" (default 2),
//           "notes": one a step, repeated to fill the bars: "C4", "F#3", "Bb2" ... or "." (rest),
//           "wave" (default triangle)
//   "wave" is sine | square | triangle | saw (default sine); "envelope" is
//   {"attack": s, "release": s}, linear ramps at the start and the end (defaults 0.005 and 0.05).
//   Drum and music clips are exactly their bars long and loop without a click: music notes end
//   inside their step, and drum tails that run past the end continue at the start.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

constexpr int kMaxSide = 4096;
constexpr int kMaxAtlasSide = 8192;
constexpr int kAtlasPadding = 2;
constexpr int kMaxFrames = 1000;
constexpr int kSampleRate = 44100;
constexpr double kMaxSoundSeconds = 60.0;
constexpr double kPi = std::numbers::pi;

// A fault in the input; the message names the manifest and the entry.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string formatNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

using Rgba = std::array<int, 4>;

// One JSON object of a manifest, with typed reads that fail naming the entry.
class Entry {
  public:
    Entry(const Json& value, std::string where) : value_(value), where_(std::move(where)) {
        if (!value_.is_object()) fail("must be a JSON object");
    }

    const std::string& where() const { return where_; }

    [[noreturn]] void fail(const std::string& message) const { throw InputError(where_ + ": " + message); }

    void allowOnly(const std::vector<std::string_view>& keys) const {
        for (const auto& item : value_.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                fail("unknown field " + inQuotes(item.key()));
            }
        }
    }

    bool has(const char* key) const { return value_.contains(key); }

    const Json& field(const char* key) const {
        auto it = value_.find(key);
        if (it == value_.end()) fail("missing field " + inQuotes(key));
        return *it;
    }

    int integer(const char* key, int lo, int hi) const {
        const Json& v = field(key);
        const std::string range = inQuotes(key) + " must be a whole number from " + std::to_string(lo) +
                                  " to " + std::to_string(hi);
        if (!v.is_number_integer()) fail(range);
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) fail(range);
        const std::int64_t n = v.get<std::int64_t>();
        if (n < lo || n > hi) fail(range);
        return static_cast<int>(n);
    }

    int integer(const char* key, int lo, int hi, int fallback) const {
        return has(key) ? integer(key, lo, hi) : fallback;
    }

    double number(const char* key, double lo, double hi) const {
        const Json& v = field(key);
        const double n = v.is_number() ? v.get<double>() : std::nan("");
        if (!(n >= lo && n <= hi)) {
            fail(inQuotes(key) + " must be a number from " + formatNumber(lo) + " to " + formatNumber(hi));
        }
        return n;
    }

    double number(const char* key, double lo, double hi, double fallback) const {
        return has(key) ? number(key, lo, hi) : fallback;
    }

    std::string text(const char* key) const {
        const Json& v = field(key);
        if (!v.is_string()) fail(inQuotes(key) + " must be a string");
        return v.get<std::string>();
    }

    std::string text(const char* key, const std::string& fallback) const {
        return has(key) ? text(key) : fallback;
    }

    Rgba colour(const char* key, Rgba fallback) const {
        if (!has(key)) return fallback;
        const Json& v = field(key);
        const std::string form = inQuotes(key) + " must be [r, g, b, a] or [r, g, b] with values 0-255";
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(form);
        Rgba c{0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer() || v[i].get<std::int64_t>() < 0 || v[i].get<std::int64_t>() > 255) {
                fail(form);
            }
            c[i] = v[i].get<int>();
        }
        return c;
    }

    std::optional<Rgba> optionalColour(const char* key) const {
        if (!has(key)) return std::nullopt;
        return colour(key, Rgba{});
    }

    std::array<double, 2> numberPair(const char* key, std::array<double, 2> fallback, double lo,
                                     double hi) const {
        if (!has(key)) return fallback;
        const Json& v = field(key);
        const std::string form =
            inQuotes(key) + " must be two numbers from " + formatNumber(lo) + " to " + formatNumber(hi);
        if (!v.is_array() || v.size() != 2) fail(form);
        std::array<double, 2> pair{};
        for (std::size_t i = 0; i < 2; ++i) {
            if (!v[i].is_number()) fail(form);
            pair[i] = v[i].get<double>();
            if (!(pair[i] >= lo && pair[i] <= hi)) fail(form);
        }
        return pair;
    }

    const Json& array(const char* key) const {
        const Json& v = field(key);
        if (!v.is_array()) fail(inQuotes(key) + " must be an array");
        return v;
    }

  private:
    const Json& value_;
    std::string where_;
};

// "sprites[2] \"Local/UI/btn\"": the position of an entry, with its path or name once known.
std::string describe(const std::string& parent, const std::string& section, std::size_t index,
                     const Json& value, const char* nameKey) {
    std::string where = parent + section + "[" + std::to_string(index) + "]";
    if (value.is_object() && value.contains(nameKey) && value[nameKey].is_string()) {
        where += " " + inQuotes(value[nameKey].get<std::string>());
    }
    return where;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Paths come from manifests, so nothing may escape the resource root.
std::string checkedPath(const Entry& entry) {
    const std::string path = entry.text("path");
    const std::string rule =
        "\"path\" " + inQuotes(path) +
        " must be relative, '/'-separated, of letters, digits, inner spaces and \"_-.\", "
        "without \".\" or \"..\" parts";
    if (path.empty()) entry.fail(rule);
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") entry.fail(rule);
        // A space may sit inside a folder name that the resource layout fixes ("talvorn rank").
        const bool spaced = part.front() != ' ' && part.back() != ' ';
        if (!spaced ||
            !std::all_of(part.begin(), part.end(), [](char c) { return isNameChar(c) || c == ' '; }))
            entry.fail(rule);
        start = end + 1;
    }
    return path;
}

// ---------------------------------------------------------------------------------------------
// The pixel font: 5x7 glyphs, one byte a row, the high bit of five the left column.

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = kGlyphWidth + 1;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

constexpr std::array<Glyph, 10> kDigits = {{
    {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110},  // 0
    {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},  // 1
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111},  // 2
    {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110},  // 3
    {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010},  // 4
    {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110},  // 5
    {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110},  // 6
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000},  // 7
    {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110},  // 8
    {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100},  // 9
}};

constexpr std::array<Glyph, 26> kLetters = {{
    {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // A
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110},  // B
    {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110},  // C
    {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100},  // D
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111},  // E
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000},  // F
    {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111},  // G
    {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // H
    {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},  // I
    {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100},  // J
    {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001},  // K
    {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111},  // L
    {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001},  // M
    {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001},  // N
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // O
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000},  // P
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101},  // Q
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001},  // R
    {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110},  // S
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100},  // T
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // U
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100},  // V
    {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010},  // W
    {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001},  // X
    {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100},  // Y
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111},  // Z
}};

constexpr Glyph kSpace = {0, 0, 0, 0, 0, 0, 0};

std::optional<Glyph> glyphFor(char c) {
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= 'a' && c <= 'z') return kLetters[c - 'a'];
    if (c == ' ') return kSpace;
    return std::nullopt;
}

// The largest whole scale at which the text fits 80 % of the width and half the height; 0 when
// it does not fit even at scale 1.
int labelScale(const std::string& label, int w, int h) {
    const int textWidth = static_cast<int>(label.size()) * kGlyphAdvance - 1;
    if (textWidth > w || kGlyphHeight > h) return 0;
    const int scale = std::min(static_cast<int>(0.8 * w) / textWidth, (h / 2) / kGlyphHeight);
    return std::max(scale, 1);
}

// ---------------------------------------------------------------------------------------------
// Shapes

enum class ShapeKind { Rect, RoundRect, Circle, Ellipse, Triangle, Egg, Diamond, Bar };

struct ShapeName {
    const char* name;
    ShapeKind kind;
};

constexpr std::array<ShapeName, 8> kShapeNames = {{{"rect", ShapeKind::Rect},
                                                   {"roundrect", ShapeKind::RoundRect},
                                                   {"circle", ShapeKind::Circle},
                                                   {"ellipse", ShapeKind::Ellipse},
                                                   {"triangle", ShapeKind::Triangle},
                                                   {"egg", ShapeKind::Egg},
                                                   {"diamond", ShapeKind::Diamond},
                                                   {"bar", ShapeKind::Bar}}};

struct Style {
    ShapeKind kind = ShapeKind::Rect;
    Rgba fill{255, 255, 255, 255};
    std::optional<Rgba> gradient;
    std::optional<Rgba> outline;
    double outlineWidth = 2.0;
    double radius = 0.0;
    std::string label;
    Rgba labelColour{0, 0, 0, 255};
};

const std::vector<std::string_view> kStyleKeys = {"shape",  "fill",          "gradient", "outline",
                                                  "radius", "outline_width", "label",    "label_colour"};

std::vector<std::string_view> withStyleKeys(std::vector<std::string_view> keys) {
    keys.insert(keys.end(), kStyleKeys.begin(), kStyleKeys.end());
    return keys;
}

Style readStyle(const Entry& entry, int w, int h) {
    Style style;
    const std::string shape = entry.text("shape", "rect");
    auto known = std::find_if(kShapeNames.begin(), kShapeNames.end(),
                              [&](const ShapeName& s) { return shape == s.name; });
    if (known == kShapeNames.end()) {
        std::string names;
        for (const ShapeName& s : kShapeNames) names += (names.empty() ? "" : ", ") + std::string(s.name);
        entry.fail("unknown shape " + inQuotes(shape) + " (expected one of " + names + ")");
    }
    style.kind = known->kind;
    style.fill = entry.colour("fill", style.fill);
    style.gradient = entry.optionalColour("gradient");
    style.outline = entry.optionalColour("outline");

    const double half = std::min(w, h) / 2.0;
    if (entry.has("outline_width")) {
        if (!style.outline) entry.fail("\"outline_width\" needs \"outline\"");
        style.outlineWidth = entry.number("outline_width", 0.1, half);
    } else {
        style.outlineWidth = std::min(style.outlineWidth, half);
    }
    if (entry.has("radius")) {
        if (style.kind != ShapeKind::RoundRect) entry.fail("\"radius\" applies to roundrect only");
        style.radius = entry.number("radius", 0.0, half);
    } else {
        style.radius = std::min(w, h) / 4.0;
    }

    style.label = entry.text("label", "");
    for (char c : style.label) {
        if (!glyphFor(c)) {
            entry.fail("\"label\" " + inQuotes(style.label) + " may hold only digits, letters and spaces");
        }
    }
    if (!style.label.empty() && labelScale(style.label, w, h) == 0) {
        entry.fail("\"label\" " + inQuotes(style.label) + " does not fit a " + std::to_string(w) + "x" +
                   std::to_string(h) + " shape");
    }
    style.labelColour = entry.colour("label_colour", style.labelColour);
    return style;
}

struct Point {
    double x;
    double y;
};

// Signed distance to a shape laid in a box (negative inside), in pixels, y downwards.
class ShapeField {
  public:
    ShapeField(const Style& style, double x0, double y0, double w, double h)
        : kind_(style.kind), cx_(x0 + w / 2), cy_(y0 + h / 2), hx_(w / 2), hy_(h / 2) {
        switch (kind_) {
            case ShapeKind::Rect:
                radius_ = 0;
                break;
            case ShapeKind::RoundRect:
                radius_ = std::min(style.radius, std::min(hx_, hy_));
                break;
            case ShapeKind::Bar:
            case ShapeKind::Circle:
                radius_ = std::min(hx_, hy_);
                break;
            case ShapeKind::Triangle:
                polygon_ = {{x0, y0 + h}, {x0 + w, y0 + h}, {cx_, y0}};
                break;
            case ShapeKind::Diamond:
                polygon_ = {{cx_, y0}, {x0 + w, cy_}, {cx_, y0 + h}, {x0, cy_}};
                break;
            case ShapeKind::Ellipse:
                polygon_ = roundOutline(0.0);
                break;
            case ShapeKind::Egg:
                polygon_ = roundOutline(kEggTaper);
                break;
        }
    }

    double distance(double px, double py) const {
        switch (kind_) {
            case ShapeKind::Rect:
            case ShapeKind::RoundRect:
            case ShapeKind::Bar:
                return roundBox(px, py);
            case ShapeKind::Circle:
                return std::hypot(px - cx_, py - cy_) - radius_;
            default:
                return polygon(px, py);
        }
    }

  private:
    // How much narrower the egg's top half is than its bottom half.
    static constexpr double kEggTaper = 0.2;

    // An ellipse (taper 0) or an egg, as a polygon fine enough that the chords stay well under
    // a tenth of a pixel from the curve.
    std::vector<Point> roundOutline(double taper) const {
        const double perimeter = kPi * (hx_ + hy_);
        int n = std::clamp(static_cast<int>(std::ceil(perimeter / 2)), 32, 512);
        n = (n + 3) / 4 * 4;
        std::vector<Point> unit(n);
        double widest = 0;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * kPi * i / n;
            const double up = std::cos(angle);
            unit[i] = {std::sin(angle) * (1 - taper * up), up};
            widest = std::max(widest, std::abs(unit[i].x));
        }
        std::vector<Point> points(n);
        for (int i = 0; i < n; ++i) points[i] = {cx_ + unit[i].x / widest * hx_, cy_ - unit[i].y * hy_};
        return points;
    }

    double roundBox(double px, double py) const {
        const double qx = std::abs(px - cx_) - hx_ + radius_;
        const double qy = std::abs(py - cy_) - hy_ + radius_;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        const double inside = std::min(std::max(qx, qy), 0.0);
        return outside + inside - radius_;
    }

    double polygon(double px, double py) const {
        const std::size_t n = polygon_.size();
        double nearest =
            (px - polygon_[0].x) * (px - polygon_[0].x) + (py - polygon_[0].y) * (py - polygon_[0].y);
        double sign = 1.0;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const double ex = polygon_[j].x - polygon_[i].x;
            const double ey = polygon_[j].y - polygon_[i].y;
            const double wx = px - polygon_[i].x;
            const double wy = py - polygon_[i].y;
            const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            const double bx = wx - ex * t;
            const double by = wy - ey * t;
            nearest = std::min(nearest, bx * bx + by * by);
            const bool a = py >= polygon_[i].y;
            const bool b = py < polygon_[j].y;
            const bool c = ex * wy > ey * wx;
            if ((a && b && c) || (!a && !b && !c)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
    }

    ShapeKind kind_;
    double cx_, cy_, hx_, hy_;
    double radius_ = 0;
    std::vector<Point> polygon_;
};

// Premultiplied colour, each channel 0-1.
struct Premul {
    double r = 0, g = 0, b = 0, a = 0;
};

Premul premultiply(double r, double g, double b, double a) {
    const double alpha = a / 255.0;
    return {r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha};
}

Premul premultiply(const Rgba& c) { return premultiply(c[0], c[1], c[2], c[3]); }

Premul scaled(const Premul& c, double k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), premultiply(colour)); }

    // Source-over compositing; pixels outside the canvas are dropped.
    void blend(int x, int y, const Premul& src) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        Premul& dst = pixels_[static_cast<std::size_t>(y) * w_ + x];
        const double keep = 1.0 - src.a;
        dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
    }

    // Straight-alpha RGBA bytes, as PNG stores them.
    Bytes rgba() const {
        Bytes out(pixels_.size() * 4, 0);
        auto toByte = [](double v) {
            return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0, 1.0) * 255));
        };
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            const Premul& p = pixels_[i];
            if (p.a <= 0) continue;
            out[i * 4 + 0] = toByte(p.r / p.a);
            out[i * 4 + 1] = toByte(p.g / p.a);
            out[i * 4 + 2] = toByte(p.b / p.a);
            out[i * 4 + 3] = toByte(p.a);
        }
        return out;
    }

  private:
    int w_, h_;
    std::vector<Premul> pixels_;
};

void drawLabel(Canvas& canvas, const Style& style, int x0, int y0, int w, int h) {
    if (style.label.empty()) return;
    const int scale = labelScale(style.label, w, h);
    const int textWidth = static_cast<int>(style.label.size()) * kGlyphAdvance - 1;
    const int left = x0 + (w - textWidth * scale) / 2;
    const int top = y0 + (h - kGlyphHeight * scale) / 2;
    const Premul ink = premultiply(style.labelColour);
    for (std::size_t i = 0; i < style.label.size(); ++i) {
        const Glyph glyph = *glyphFor(style.label[i]);
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!(glyph[row] & (1 << (kGlyphWidth - 1 - col)))) continue;
                const int gx = left + (static_cast<int>(i) * kGlyphAdvance + col) * scale;
                const int gy = top + row * scale;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) canvas.blend(gx + dx, gy + dy, ink);
                }
            }
        }
    }
}

// Draws the shape into the box (x0, y0, w, h); nothing lands outside the box.
void drawShape(Canvas& canvas, const Style& style, double x0, double y0, int w, int h) {
    const ShapeField field(style, x0, y0, w, h);
    const int xBegin = std::max(0, static_cast<int>(std::floor(x0)));
    const int yBegin = std::max(0, static_cast<int>(std::floor(y0)));
    const int xEnd = std::min(canvas.width(), static_cast<int>(std::ceil(x0 + w)));
    const int yEnd = std::min(canvas.height(), static_cast<int>(std::ceil(y0 + h)));
    const Rgba& top = style.fill;
    const Rgba& bottom = style.gradient ? *style.gradient : style.fill;
    const Premul outline = style.outline ? premultiply(*style.outline) : Premul{};
    const double inset = style.outline ? style.outlineWidth : 0.0;

    auto shade = [&](int x, int y, double d) {
        const double shapeCover = std::clamp(0.5 - d, 0.0, 1.0);
        if (shapeCover <= 0) return;
        const double t = std::clamp((y + 0.5 - y0) / h, 0.0, 1.0);
        const Premul fill = premultiply(top[0] + (bottom[0] - top[0]) * t, top[1] + (bottom[1] - top[1]) * t,
                                        top[2] + (bottom[2] - top[2]) * t, top[3] + (bottom[3] - top[3]) * t);
        const double fillCover = std::min(std::clamp(0.5 - (d + inset), 0.0, 1.0), shapeCover);
        const Premul inner = scaled(fill, fillCover);
        const Premul ring = scaled(outline, shapeCover - fillCover);
        canvas.blend(x, y, {inner.r + ring.r, inner.g + ring.g, inner.b + ring.b, inner.a + ring.a});
    };

    // The distance changes by at most one pixel per pixel, so one sample at a tile's centre
    // tells whether the whole tile is outside or solid fill; only tiles on an edge are shaded
    // pixel by pixel. The result is the same as shading every pixel, only much faster for the
    // polygon shapes.
    constexpr int kTile = 8;
    const double reach = std::hypot(kTile / 2.0, kTile / 2.0) + 1.0;
    const double solid = -(inset + 1.5);
    for (int ty = yBegin; ty < yEnd; ty += kTile) {
        const int tyEnd = std::min(ty + kTile, yEnd);
        for (int tx = xBegin; tx < xEnd; tx += kTile) {
            const int txEnd = std::min(tx + kTile, xEnd);
            const double centre = field.distance((tx + txEnd) / 2.0, (ty + tyEnd) / 2.0);
            if (centre - reach >= 0.5) continue;
            const bool filled = centre + reach <= -(inset + 0.5);
            for (int y = ty; y < tyEnd; ++y) {
                for (int x = tx; x < txEnd; ++x)
                    shade(x, y, filled ? solid : field.distance(x + 0.5, y + 0.5));
            }
        }
    }
    drawLabel(canvas, style, static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), w, h);
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

Bytes encodePng(const Canvas& canvas) {
    const Bytes pixels = canvas.rgba();
    Bytes png;
    if (!stbi_write_png_to_func(appendBytes, &png, canvas.width(), canvas.height(), 4, pixels.data(),
                                canvas.width() * 4)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return png;
}

// ---------------------------------------------------------------------------------------------
// Sound

enum class Wave { Sine, Square, Triangle, Saw };
enum class SoundKind { Tone, Sweep, Noise, Drum, Music };

struct Envelope {
    double attack = 0.005;
    double release = 0.05;
};

struct SoundParams {
    SoundKind kind = SoundKind::Tone;
    double volume = 0.5;
    double seconds = 0;
    double freq = 0;
    double to = 0;
    Wave wave = Wave::Sine;
    Envelope envelope;
    std::uint32_t seed = 1;
    double bpm = 120;
    int stepsPerBeat = 2;
    int bars = 1;
    int beatsPerBar = 4;
    std::string pattern;
    std::vector<double> notes;  // Hz; 0 is a rest
};

using Samples = std::vector<double>;

std::size_t sampleCount(double seconds) {
    return static_cast<std::size_t>(std::nearbyint(seconds * kSampleRate));
}

double waveAt(Wave wave, double phase) {
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0;
    }
    return 0;
}

double envelopeAt(const Envelope& env, double t, double length) {
    const double rise = env.attack > 0 ? std::min(1.0, t / env.attack) : 1.0;
    const double fall = env.release > 0 ? std::min(1.0, (length - t) / env.release) : 1.0;
    return std::max(0.0, rise * fall);
}

// xorshift32: tiny, seedable and the same on every platform.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

  private:
    std::uint32_t state_;
};

Samples synthTone(const SoundParams& s, double from, double to) {
    Samples out(sampleCount(s.seconds));
    const double length = static_cast<double>(out.size()) / kSampleRate;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double freq = from + (to - from) * (length > 0 ? t / length : 0.0);
        out[i] = waveAt(s.wave, phase) * envelopeAt(s.envelope, t, length);
        phase += freq / kSampleRate;
    }
    return out;
}

Samples synthNoise(const SoundParams& s) {
    Samples out(sampleCount(s.seconds));
    const double length = static_cast<double>(out.size()) / kSampleRate;
    Noise noise(s.seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = noise.next() * envelopeAt(s.envelope, static_cast<double>(i) / kSampleRate, length);
    }
    return out;
}

// One drum hit added at `start`; what runs past the end continues at the start of the loop.
void addHit(Samples& out, std::size_t start, char hit, Noise& noise) {
    const double seconds = hit == 'k' ? 0.3 : hit == 's' ? 0.2 : 0.06;
    const std::size_t length = std::min(sampleCount(seconds), out.size());
    double phase = 0;
    double previous = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        if (hit == 'k') {
            v = std::sin(2 * kPi * phase) * std::exp(-t / 0.08);
            phase += (50.0 + 100.0 * std::exp(-t / 0.03)) / kSampleRate;
        } else if (hit == 's') {
            v = 0.6 * noise.next() * std::exp(-t / 0.05) +
                0.4 * std::sin(2 * kPi * 185.0 * t) * std::exp(-t / 0.03);
        } else {
            const double n = noise.next();
            v = 0.5 * (n - previous) * std::exp(-t / 0.015);
            previous = n;
        }
        out[(start + i) % out.size()] += v;
    }
}

Samples synthDrum(const SoundParams& s) {
    const std::size_t steps = s.pattern.size();
    Samples out(sampleCount(steps * 60.0 / s.bpm / s.stepsPerBeat));
    Noise noise(s.seed);
    for (std::size_t step = 0; step < steps; ++step) {
        if (s.pattern[step] == '.') continue;
        addHit(out, step * out.size() / steps, s.pattern[step], noise);
    }
    return out;
}

Samples synthMusic(const SoundParams& s) {
    const std::size_t steps = static_cast<std::size_t>(s.bars) * s.beatsPerBar * s.stepsPerBeat;
    Samples out(sampleCount(s.bars * s.beatsPerBar * 60.0 / s.bpm));
    const Envelope envelope{0.01, 0.05};
    for (std::size_t step = 0; step < steps; ++step) {
        const double freq = s.notes[step % s.notes.size()];
        if (freq <= 0) continue;
        // Whole-sample step bounds tile the clip exactly, and every note fades out inside its
        // own step, so the end meets the start without a click.
        const std::size_t begin = step * out.size() / steps;
        const std::size_t end = (step + 1) * out.size() / steps;
        const double length = static_cast<double>(end - begin) / kSampleRate;
        for (std::size_t i = begin; i < end; ++i) {
            const double t = static_cast<double>(i - begin) / kSampleRate;
            out[i] += waveAt(s.wave, freq * t) * envelopeAt(envelope, t, length);
        }
    }
    return out;
}

Samples synthesize(const SoundParams& s) {
    switch (s.kind) {
        case SoundKind::Tone:
            return synthTone(s, s.freq, s.freq);
        case SoundKind::Sweep:
            return synthTone(s, s.freq, s.to);
        case SoundKind::Noise:
            return synthNoise(s);
        case SoundKind::Drum:
            return synthDrum(s);
        case SoundKind::Music:
            return synthMusic(s);
    }
    return {};
}

void putLe(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

Bytes encodeWav(const Samples& samples, double volume) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataSize);
    putTag(out, "RIFF");
    putLe(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);               // fmt chunk size
    putLe(out, 1, 2);                // PCM
    putLe(out, 1, 2);                // mono
    putLe(out, kSampleRate, 4);      // sample rate
    putLe(out, kSampleRate * 2, 4);  // byte rate
    putLe(out, 2, 2);                // block align
    putLe(out, 16, 2);               // bits per sample
    putTag(out, "data");
    putLe(out, dataSize, 4);
    for (double v : samples) {
        const auto pcm = static_cast<std::int16_t>(std::nearbyint(std::clamp(v * volume, -1.0, 1.0) * 32767));
        putLe(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

// "A4" -> 440 Hz; "." -> 0 (rest); nothing when the text is not a note.
std::optional<double> noteFrequency(const std::string& note) {
    if (note == ".") return 0.0;
    static constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = kSemitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return std::nullopt;
    const int midi = 12 * (note[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Wave readWave(const Entry& entry, const std::string& fallback) {
    const std::string name = entry.text("wave", fallback);
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    entry.fail("unknown wave " + inQuotes(name) + " (expected one of sine, square, triangle, saw)");
}

Envelope readEnvelope(const Entry& entry, double seconds) {
    Envelope env;
    env.attack = std::min(env.attack, seconds);
    env.release = std::min(env.release, seconds);
    if (!entry.has("envelope")) return env;
    const Entry fields(entry.field("envelope"), entry.where() + " envelope");
    fields.allowOnly({"attack", "release"});
    env.attack = fields.number("attack", 0.0, seconds, env.attack);
    env.release = fields.number("release", 0.0, seconds, env.release);
    return env;
}

SoundParams readSound(const Entry& entry) {
    SoundParams s;
    const std::string kind = entry.text("kind");
    s.volume = entry.number("volume", 0.0, 1.0, s.volume);
    const int maxSeed = 2147483647;
    if (kind == "tone" || kind == "sweep") {
        s.kind = kind == "tone" ? SoundKind::Tone : SoundKind::Sweep;
        if (s.kind == SoundKind::Tone) {
            entry.allowOnly({"path", "kind", "volume", "freq", "seconds", "wave", "envelope"});
            s.freq = entry.number("freq", 1.0, 20000.0);
        } else {
            entry.allowOnly({"path", "kind", "volume", "from", "to", "seconds", "wave", "envelope"});
            s.freq = entry.number("from", 1.0, 20000.0);
            s.to = entry.number("to", 1.0, 20000.0);
        }
        s.seconds = entry.number("seconds", 0.001, kMaxSoundSeconds);
        s.wave = readWave(entry, "sine");
        s.envelope = readEnvelope(entry, s.seconds);
    } else if (kind == "noise") {
        s.kind = SoundKind::Noise;
        entry.allowOnly({"path", "kind", "volume", "seconds", "seed", "envelope"});
        s.seconds = entry.number("seconds", 0.001, kMaxSoundSeconds);
        s.seed = static_cast<std::uint32_t>(entry.integer("seed", 0, maxSeed, 1));
        s.envelope = readEnvelope(entry, s.seconds);
    } else if (kind == "drum") {
        s.kind = SoundKind::Drum;
        entry.allowOnly({"path", "kind", "volume", "bpm", "pattern", "steps_per_beat", "seed"});
        s.bpm = entry.number("bpm", 20.0, 400.0);
        s.stepsPerBeat = entry.integer("steps_per_beat", 1, 8, s.stepsPerBeat);
        s.seed = static_cast<std::uint32_t>(entry.integer("seed", 0, maxSeed, 1));
        s.pattern = entry.text("pattern");
        const bool valid = !s.pattern.empty() && s.pattern.find_first_not_of("ksh.") == std::string::npos;
        if (!valid) entry.fail("\"pattern\" must be steps of k (kick), s (snare), h (hat) or . (rest)");
        if (s.pattern.size() * 60.0 / s.bpm / s.stepsPerBeat > kMaxSoundSeconds) {
            entry.fail("the pattern lasts more than " + formatNumber(kMaxSoundSeconds) + " seconds");
        }
    } else if (kind == "music") {
        s.kind = SoundKind::Music;
        entry.allowOnly(
            {"path", "kind", "volume", "bpm", "bars", "beats_per_bar", "steps_per_beat", "notes", "wave"});
        s.bpm = entry.number("bpm", 20.0, 400.0);
        s.bars = entry.integer("bars", 1, 64);
        s.beatsPerBar = entry.integer("beats_per_bar", 1, 16, s.beatsPerBar);
        s.stepsPerBeat = entry.integer("steps_per_beat", 1, 8, s.stepsPerBeat);
        s.wave = readWave(entry, "triangle");
        if (s.bars * s.beatsPerBar * 60.0 / s.bpm > kMaxSoundSeconds) {
            entry.fail("the loop lasts more than " + formatNumber(kMaxSoundSeconds) + " seconds");
        }
        const Json& notes = entry.array("notes");
        if (notes.empty()) entry.fail("\"notes\" must not be empty");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::optional<double> freq =
                notes[i].is_string() ? noteFrequency(notes[i].get<std::string>()) : std::nullopt;
            if (!freq) {
                entry.fail("\"notes\"[" + std::to_string(i) + "] " + notes[i].dump() +
                           " is not a note (expected e.g. \"C4\", \"F#3\", \"Bb2\", or \".\" for a rest)");
            }
            s.notes.push_back(*freq);
        }
    } else {
        entry.fail("unknown sound kind " + inQuotes(kind) +
                   " (expected one of tone, sweep, noise, drum, music)");
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The plan: everything the manifests ask for, checked before any file is written.

struct SpriteJob {
    std::string path;
    int w, h;
    Style style;
};

struct AtlasItem {
    std::string name;
    int w, h;
    Style style;
    std::array<double, 2> pivot;
    int x = 0, y = 0;
};

struct AtlasJob {
    std::string path;
    std::vector<AtlasItem> items;
    int width = 0, height = 0;
};

// One shape of a layered clip: it glides from `from` to `to` (top-left corners in frame pixels)
// while the clip is between the fractions `between`, hopping `hops` times `hop` pixels high.
struct ClipLayer {
    int w, h;
    std::array<double, 2> from, to, between;
    double hop;
    int hops;
    Style style;
};

struct ClipJob {
    std::string path;
    int w, h, count;
    Json fps;
    Rgba background;
    int shapeW, shapeH;
    Style style;
    std::vector<ClipLayer> layers;  // when set, drawn in order instead of the one moving shape
};

struct SoundJob {
    std::string path;
    SoundParams params;
};

struct Plan {
    std::vector<SpriteJob> sprites;
    std::vector<AtlasJob> atlases;
    std::vector<ClipJob> clips;
    std::vector<SoundJob> sounds;
    std::map<std::string, std::string> writers;  // output file -> entry that writes it

    void claim(const std::string& file, const Entry& entry) {
        auto [it, fresh] = writers.emplace(file, entry.where());
        if (!fresh) entry.fail("writes " + file + ", which " + it->second + " writes too");
    }
};

std::string frameName(int index) {
    std::string digits = std::to_string(index);
    return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits;
}

// Shelf packing: tallest first, left to right, a new shelf when the row is full.
void pack(AtlasJob& atlas, const Entry& entry) {
    std::vector<std::size_t> order(atlas.items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const AtlasItem& l = atlas.items[a];
        const AtlasItem& r = atlas.items[b];
        return l.h != r.h ? l.h > r.h : l.w > r.w;
    });
    double area = 0;
    int widest = 0;
    for (const AtlasItem& item : atlas.items) {
        area += static_cast<double>(item.w + kAtlasPadding) * (item.h + kAtlasPadding);
        widest = std::max(widest, item.w);
    }
    const int target = std::max(widest + 2 * kAtlasPadding, static_cast<int>(std::ceil(std::sqrt(area))));
    int width = 1;
    while (width < target) width *= 2;
    int x = kAtlasPadding, y = kAtlasPadding, shelf = 0;
    for (std::size_t index : order) {
        AtlasItem& item = atlas.items[index];
        if (x + item.w + kAtlasPadding > width) {
            y += shelf + kAtlasPadding;
            x = kAtlasPadding;
            shelf = 0;
        }
        item.x = x;
        item.y = y;
        x += item.w + kAtlasPadding;
        shelf = std::max(shelf, item.h);
    }
    atlas.width = width;
    atlas.height = y + shelf + kAtlasPadding;
    if (atlas.width > kMaxAtlasSide || atlas.height > kMaxAtlasSide) {
        entry.fail("the packed atlas would be " + std::to_string(atlas.width) + "x" +
                   std::to_string(atlas.height) + ", more than " + std::to_string(kMaxAtlasSide) + " a side");
    }
}

void readSprites(const Json& list, const std::string& where, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(where, "sprites", i, list[i], "path"));
        entry.allowOnly(withStyleKeys({"path", "w", "h"}));
        SpriteJob job;
        job.path = checkedPath(entry);
        job.w = entry.integer("w", 1, kMaxSide);
        job.h = entry.integer("h", 1, kMaxSide);
        job.style = readStyle(entry, job.w, job.h);
        plan.claim(job.path + ".png", entry);
        plan.sprites.push_back(std::move(job));
    }
}

void readAtlases(const Json& list, const std::string& where, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(where, "atlases", i, list[i], "path"));
        entry.allowOnly({"path", "sprites"});
        AtlasJob job;
        job.path = checkedPath(entry);
        const Json& sprites = entry.array("sprites");
        if (sprites.empty()) entry.fail("\"sprites\" must not be empty");
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const Entry item(sprites[k], describe(entry.where() + " ", "sprites", k, sprites[k], "name"));
            item.allowOnly(withStyleKeys({"name", "w", "h", "pivot"}));
            AtlasItem sprite;
            sprite.name = item.text("name");
            if (sprite.name.empty() || !std::all_of(sprite.name.begin(), sprite.name.end(), isNameChar)) {
                item.fail("\"name\" must be letters, digits and \"_-.\"");
            }
            for (const AtlasItem& other : job.items) {
                if (other.name == sprite.name)
                    item.fail("the atlas already has a sprite named " + inQuotes(sprite.name));
            }
            sprite.w = item.integer("w", 1, kMaxSide);
            sprite.h = item.integer("h", 1, kMaxSide);
            sprite.pivot = item.numberPair("pivot", {0.5, 0.5}, -1.0, 2.0);
            sprite.style = readStyle(item, sprite.w, sprite.h);
            job.items.push_back(std::move(sprite));
        }
        pack(job, entry);
        plan.claim(job.path + ".png", entry);
        plan.claim(job.path + ".json", entry);
        plan.atlases.push_back(std::move(job));
    }
}

void readClips(const Json& list, const std::string& where, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(where, "frames", i, list[i], "path"));
        entry.allowOnly(withStyleKeys({"path", "w", "h", "count", "fps", "background", "size", "layers"}));
        ClipJob job;
        job.path = checkedPath(entry);
        job.w = entry.integer("w", 1, kMaxSide);
        job.h = entry.integer("h", 1, kMaxSide);
        job.count = entry.integer("count", 1, kMaxFrames);
        entry.number("fps", 0.01, 240.0);
        job.fps = entry.field("fps");
        job.background = entry.colour("background", {0, 0, 0, 255});
        if (entry.has("size")) {
            const Json& size = entry.field("size");
            const bool valid = size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
                               size[1].is_number_integer() && size[0].get<std::int64_t>() >= 1 &&
                               size[0].get<std::int64_t>() <= job.w && size[1].get<std::int64_t>() >= 1 &&
                               size[1].get<std::int64_t>() <= job.h;
            if (!valid) entry.fail("\"size\" must be [w, h], whole numbers from 1 to the frame's size");
            job.shapeW = size[0].get<int>();
            job.shapeH = size[1].get<int>();
        } else {
            job.shapeW = std::max(1, job.w / 4);
            job.shapeH = std::max(1, job.h / 4);
        }
        job.style = readStyle(entry, job.shapeW, job.shapeH);
        if (entry.has("layers")) {
            const Json& layers = entry.array("layers");
            if (layers.empty()) entry.fail("\"layers\" must not be empty");
            for (std::size_t k = 0; k < layers.size(); ++k) {
                const Entry item(layers[k], entry.where() + " layers[" + std::to_string(k) + "]");
                item.allowOnly(withStyleKeys({"w", "h", "from", "to", "between", "hop", "hops"}));
                ClipLayer layer;
                layer.w = item.integer("w", 1, job.w);
                layer.h = item.integer("h", 1, job.h);
                layer.from = item.numberPair("from", {0, 0}, -kMaxSide, kMaxSide);
                layer.to = item.numberPair("to", layer.from, -kMaxSide, kMaxSide);
                layer.between = item.numberPair("between", {0, 1}, 0, 1);
                if (layer.between[0] >= layer.between[1]) item.fail("\"between\" must rise: [start, end]");
                layer.hop = item.number("hop", 0, kMaxSide, 0);
                layer.hops = item.integer("hops", 0, kMaxFrames, 0);
                layer.style = readStyle(item, layer.w, layer.h);
                job.layers.push_back(std::move(layer));
            }
        }
        for (int f = 0; f < job.count; ++f) plan.claim(job.path + "/" + frameName(f) + ".png", entry);
        plan.claim(job.path + "/clip.json", entry);
        plan.clips.push_back(std::move(job));
    }
}

void readSounds(const Json& list, const std::string& where, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(where, "sounds", i, list[i], "path"));
        SoundJob job;
        job.path = checkedPath(entry);
        job.params = readSound(entry);
        plan.claim(job.path + ".wav", entry);
        plan.sounds.push_back(std::move(job));
    }
}

void readManifest(const std::string& manifest, Plan& plan) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) throw InputError(manifest + ": cannot be read");
    Json root;
    try {
        root = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw InputError(manifest + ": not valid JSON: " + e.what());
    }
    const Entry top(root, manifest);
    top.allowOnly({"sprites", "atlases", "frames", "sounds"});
    const std::string where = manifest + ": ";
    if (top.has("sprites")) readSprites(top.array("sprites"), where, plan);
    if (top.has("atlases")) readAtlases(top.array("atlases"), where, plan);
    if (top.has("frames")) readClips(top.array("frames"), where, plan);
    if (top.has("sounds")) readSounds(top.array("sounds"), where, plan);
}

// ---------------------------------------------------------------------------------------------
// Writing

class Writer {
  public:
    explicit Writer(fs::path root) : root_(std::move(root)) {}

    void write(const std::string& relative, const Bytes& bytes) {
        const fs::path file = root_ / relative;
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error)
            throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + error.message());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + file.string());
        ++written_;
    }

    void write(const std::string& relative, const OrderedJson& json) {
        const std::string text = json.dump(2) + "\n";
        write(relative, Bytes(text.begin(), text.end()));
    }

    int written() const { return written_; }

  private:
    fs::path root_;
    int written_ = 0;
};

void generate(const Plan& plan, Writer& writer) {
    for (const SpriteJob& job : plan.sprites) {
        Canvas canvas(job.w, job.h);
        drawShape(canvas, job.style, 0, 0, job.w, job.h);
        writer.write(job.path + ".png", encodePng(canvas));
    }

    for (const AtlasJob& job : plan.atlases) {
        Canvas canvas(job.width, job.height);
        OrderedJson sprites = OrderedJson::array();
        for (const AtlasItem& item : job.items) {
            drawShape(canvas, item.style, item.x, item.y, item.w, item.h);
            sprites.push_back({{"name", item.name},
                               {"x", item.x},
                               {"y", item.y},
                               {"w", item.w},
                               {"h", item.h},
                               {"pivot", {item.pivot[0], item.pivot[1]}}});
        }
        const std::string png = job.path + ".png";
        writer.write(png, encodePng(canvas));
        OrderedJson index;
        index["texture"] = fs::path(png).filename().string();
        index["width"] = job.width;
        index["height"] = job.height;
        index["sprites"] = std::move(sprites);
        writer.write(job.path + ".json", index);
    }

    for (const ClipJob& job : plan.clips) {
        const double travel = job.w - job.shapeW;
        for (int f = 0; f < job.count; ++f) {
            Canvas canvas(job.w, job.h);
            canvas.fill(job.background);
            const double progress = job.count > 1 ? static_cast<double>(f) / (job.count - 1) : 0.5;
            if (job.layers.empty())
                drawShape(canvas, job.style, travel * progress, (job.h - job.shapeH) / 2, job.shapeW,
                          job.shapeH);
            for (const ClipLayer& layer : job.layers) {
                const double span = layer.between[1] - layer.between[0];
                const double t = std::clamp((progress - layer.between[0]) / span, 0.0, 1.0);
                const double lift = layer.hop * std::abs(std::sin(kPi * layer.hops * t));
                const double x = layer.from[0] + (layer.to[0] - layer.from[0]) * t;
                const double y = layer.from[1] + (layer.to[1] - layer.from[1]) * t - lift;
                drawShape(canvas, layer.style, x, y, layer.w, layer.h);
            }
            writer.write(job.path + "/" + frameName(f) + ".png", encodePng(canvas));
        }
        OrderedJson clip;
        clip["fps"] = job.fps;
        clip["count"] = job.count;
        clip["width"] = job.w;
        clip["height"] = job.h;
        writer.write(job.path + "/clip.json", clip);
    }

    for (const SoundJob& job : plan.sounds) {
        writer.write(job.path + ".wav", encodeWav(synthesize(job.params), job.params.volume));
    }
}

void printUsage() {
    std::cerr << "usage: assetgen --out <resource root> <manifest.json>...\n"
                 "Generates the game's PNG sprites, atlases, frame clips and WAV sounds.\n";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string out;
        std::vector<std::string> manifests;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--out") {
                if (i + 1 >= argc) throw UsageError("--out needs a folder");
                out = argv[++i];
            } else if (arg == "--help" || arg == "-h") {
                printUsage();
                return 0;
            } else if (arg.starts_with("-")) {
                throw UsageError("unknown option " + arg);
            } else {
                manifests.push_back(arg);
            }
        }
        if (out.empty()) throw UsageError("--out is required");

        Plan plan;
        for (const std::string& manifest : manifests) readManifest(manifest, plan);
        Writer writer(out);
        generate(plan, writer);
        std::cout << "assetgen: wrote " << writer.written() << " files under " << out << "\n";
        return 0;
    } catch (const UsageError& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        printUsage();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
}
