/*
 * Turns a picture entry into one SVG document, and that document into premultiplied pixels blended
 * onto a canvas. composeSvg settles the variables and the view box, then sends each part's text
 * through its own Expander, which first drops the level blocks of other levels and then replaces
 * the double-brace marks. The expanders share one gradient map, so the definitions can be written
 * only after the last part is expanded. rasteriseSvg has SDL_image draw the document into a w by h
 * raster, which drawRaster blends pixel by pixel.
 */
#include "svg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

constexpr int kLevels = 10;

// The one shading rule: a shape is lit from above, so its top is the light tone and its bottom
// the dark one.
constexpr double kDarken = 0.8;
constexpr double kLighten = 0.28;

struct Colour {
    int r, g, b;
};

// Takes only a hash and six hex digits of either case; short forms and colour names give no value.
// "#3366cc" builds up 0x3366cc, which splits into 51, 102 and 204.
std::optional<Colour> parseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return Colour{static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xff),
                  static_cast<int>(value & 0xff)};
}

// Writes lower-case digits whatever the source used, so equal colours give equal text, which the
// gradient ids rely on. Clamping keeps each channel to two digits.
std::string hexColour(const Colour& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255),
                  std::clamp(c.b, 0, 255));
    return text;
}

Colour darker(const Colour& c) {
    auto f = [](int v) { return static_cast<int>(std::nearbyint(v * kDarken)); };
    return {f(c.r), f(c.g), f(c.b)};
}

// Closes 28% of each channel's gap to 255, so 100 becomes 143 and 255 stays put, whereas darker
// scales towards 0 and turns 100 into 80.
Colour lighter(const Colour& c) {
    auto f = [](int v) { return static_cast<int>(std::nearbyint(v + (255 - v) * kLighten)); };
    return {f(c.r), f(c.g), f(c.b)};
}

// A file that cannot be opened and an empty one both come back as empty text, and composeSvg
// refuses either.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One part being expanded: where it came from, for messages, and what it may read.
class Expander {
  public:
    Expander(const Entry& entry, std::string file, const Vars& vars, const Vars* palette, int level,
             std::map<std::string, std::string>& gradients)
        : entry_(entry),
          file_(std::move(file)),
          vars_(vars),
          palette_(palette),
          level_(level),
          gradients_(gradients) {}

    // Blocks go first, so a mark inside a dropped block is never looked up and may name a variable
    // that does not exist.
    std::string expand(const std::string& text) const { return substitute(levelBlocks(text)); }

  private:
    [[noreturn]] void fail(const std::string& message) const { entry_.fail(file_ + ": " + message); }

    // Keeps the text of the level blocks that hold this picture's level and drops the others.
    std::string levelBlocks(const std::string& text) const {
        static const std::string kOpen = "<!--lv ";
        static const std::string kClose = "<!--/lv-->";
        std::string out;
        std::vector<bool> keeping;  // one entry per open block
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t open = text.find(kOpen, at);
            const std::size_t close = text.find(kClose, at);
            // npos is the largest size_t, so the smaller position is the nearer marker, and it is
            // npos only when neither marker is left.
            const std::size_t next = std::min(open, close);
            // Text is kept only if every block around it is; with no block open the test holds for
            // the empty list, so plain text passes.
            const bool kept = std::all_of(keeping.begin(), keeping.end(), [](bool k) { return k; });
            if (kept) out.append(text, at, next == std::string::npos ? std::string::npos : next - at);
            if (next == std::string::npos) break;
            if (next == close) {
                if (keeping.empty()) fail("<!--/lv--> without an opening <!--lv ...-->");
                keeping.pop_back();
                at = close + kClose.size();
                continue;
            }
            const std::size_t end = text.find("-->", open);
            if (end == std::string::npos) fail("unclosed <!--lv");
            const std::string range = text.substr(open + kOpen.size(), end - open - kOpen.size());
            int from = 0, to = 0;
            char dash = 0;
            std::istringstream in(range);
            in >> from;
            // "3-6" gives 3, the dash and 6; "4" ends before a dash and means 4 to 4. Text that
            // does not start with a number leaves 0, which the range check rejects.
            if (!(in >> dash)) {
                to = from;
            } else if (dash != '-' || !(in >> to)) {
                fail("level block " + inQuotes(range) + " must be a level or a range such as 3-6");
            }
            if (from < 1 || to > kLevels || from > to)
                fail("level block " + inQuotes(range) + " is out of 1-10");
            // Pushed even inside a dropped block, so that each closing marker pops its own opening
            // one.
            keeping.push_back(level_ >= from && level_ <= to);
            at = end + 3;
        }
        if (!keeping.empty()) fail("a <!--lv ...--> block is not closed");
        return out;
    }

    // A value may itself hold marks ("{{metal}}"), which are expanded in turn.
    std::string value(const std::string& name) const {
        // Counts nested lookups, not marks: two variables that name each other reach the ninth
        // level and fail here instead of recursing without end. A chain of nine different names
        // fails too.
        if (++depth_ > kMaxDepth) fail("variable " + inQuotes(name) + " refers to itself");
        std::string text = rawValue(name);
        if (text.find("{{") != std::string::npos) text = substitute(text);
        --depth_;
        return text;
    }

    // The picture's own variables hide palette entries of the same name.
    std::string rawValue(const std::string& name) const {
        const Json* found = nullptr;
        if (auto it = vars_.find(name); it != vars_.end()) {
            found = &it->second;
        } else if (palette_) {
            if (auto p = palette_->find(name); p != palette_->end()) found = &p->second;
        }
        if (!found) fail("unknown variable " + inQuotes(name));
        const Json* v = found;
        if (v->is_array()) {
            // A list shorter than the levels keeps its last value for the higher ones.
            if (v->empty()) fail("variable " + inQuotes(name) + " must not be an empty list");
            // With three values, level 2 takes index 1 and level 7 takes index 2. A level below 1
            // counts as 1, so the cast never sees a negative number.
            v = &(*v)[std::min(v->size(), static_cast<std::size_t>(std::max(level_, 1))) - 1];
        }
        if (v->is_string()) return v->get<std::string>();
        if (v->is_number()) return formatNumber(v->get<double>());
        fail("variable " + inQuotes(name) + " must be a string or a number");
    }

    // A literal such as #336699 is used as it stands; anything else is a variable name, looked up
    // with its nested marks expanded.
    Colour colourOf(const std::string& name) const {
        const std::string text = name.starts_with('#') ? name : value(name);
        const std::optional<Colour> c = parseColour(text);
        if (!c) fail("variable " + inQuotes(name) + " is not a colour #rrggbb");
        return *c;
    }

    // The rasteriser reads plain numbers of a bounding-box gradient as user units, so the ends
    // are given in percent of the shape's box.
    std::string gradient(const Colour& c) const {
        // The id is the colour itself, such as shade3366cc, so parts that shade with the same
        // colour share one entry: emplace leaves an existing definition alone.
        const std::string id = "shade" + hexColour(c).substr(1);
        gradients_.emplace(
            id, "<linearGradient id=\"" + id +
                    "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"" +
                    hexColour(lighter(c)) + "\"/><stop offset=\"0.45\" stop-color=\"" + hexColour(c) +
                    "\"/><stop offset=\"1\" stop-color=\"" + hexColour(darker(c)) + "\"/></linearGradient>");
        return "url(#" + id + ")";
    }

    std::string mark(const std::string& inside) const {
        std::istringstream in(inside);
        std::string first, second, rest;
        in >> first >> second >> rest;
        if (first.empty() || !rest.empty())
            fail("mark {{" + inside + "}} must be a name or a function and a name");
        if (second.empty()) return first == "level" ? std::to_string(level_) : value(first);
        if (first == "dark") return hexColour(darker(colourOf(second)));
        if (first == "light") return hexColour(lighter(colourOf(second)));
        if (first == "shade") return gradient(colourOf(second));
        fail("unknown function " + inQuotes(first) + " in {{" + inside +
             "}} (expected dark, light or shade)");
    }

    std::string substitute(const std::string& text) const {
        std::string out;
        std::size_t at = 0;
        while (true) {
            const std::size_t open = text.find("{{", at);
            if (open == std::string::npos) break;
            const std::size_t close = text.find("}}", open);
            if (close == std::string::npos) fail("unclosed {{");
            out.append(text, at, open - at);
            out += mark(text.substr(open + 2, close - open - 2));
            at = close + 2;
        }
        out.append(text, at, std::string::npos);
        return out;
    }

    const Entry& entry_;
    std::string file_;
    const Vars& vars_;
    const Vars* palette_;
    int level_;
    std::map<std::string, std::string>& gradients_;
    static constexpr int kMaxDepth = 8;
    // Mutable because the lookups are const; each finished lookup takes its step back, so it is 0
    // again between marks.
    mutable int depth_ = 0;
};

// The vars argument is a copy of the starting set, overwritten name by name, so a part's own
// values stay with that part.
Vars readVars(const Entry& entry, const char* key, Vars vars) {
    if (!entry.has(key)) return vars;
    const Json& given = entry.field(key);
    if (!given.is_object()) entry.fail(inQuotes(key) + " must be an object of names and values");
    for (const auto& item : given.items()) vars[item.key()] = item.value();
    return vars;
}

}  // namespace

std::string composeSvg(const Entry& entry, const SvgContext& context, int level, int w, int h) {
    const Vars vars = readVars(entry, "vars", {});
    // Without a "view", one SVG unit is one pixel; a given view is scaled to the same w by h
    // picture.
    std::string view = "0 0 " + std::to_string(w) + " " + std::to_string(h);
    if (entry.has("view")) {
        const Json& v = entry.field("view");
        const bool valid = v.is_array() && v.size() == 4 &&
                           std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); }) &&
                           v[2].get<double>() > 0 && v[3].get<double>() > 0;
        if (!valid) entry.fail("\"view\" must be [x, y, width, height] with a positive size");
        view = formatNumber(v[0].get<double>()) + " " + formatNumber(v[1].get<double>()) + " " +
               formatNumber(v[2].get<double>()) + " " + formatNumber(v[3].get<double>());
    }
    const Json& parts = entry.array("parts");
    if (parts.empty()) entry.fail("\"parts\" must not be empty");

    // Declared outside the loop so that parts share definitions. The map is sorted, so they are
    // written in order of id, whichever part asked first.
    std::map<std::string, std::string> gradients;
    std::string body;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string file;
        std::string transform;
        Vars partVars = vars;
        if (parts[i].is_string()) {
            file = parts[i].get<std::string>();
        } else {
            const Entry part(parts[i], entry.where() + " parts[" + std::to_string(i) + "]");
            part.allowOnly({"file", "transform", "vars"});
            file = part.text("file");
            transform = part.text("transform", "");
            partVars = readVars(part, "vars", vars);
        }
        // Checked before the path is joined, because joining an absolute path would discard the
        // folder. The test for ".." is on the plain text, so a..b.svg is refused too.
        if (file.empty() || file.find("..") != std::string::npos || file.front() == '/')
            entry.fail("part " + inQuotes(file) + " must be a file below the manifest's folder");
        const std::string text = readText(context.folder / file);
        if (text.empty()) entry.fail("part " + inQuotes(file) + " cannot be read");
        const Expander expander(entry, file, partVars, context.palette, level, gradients);
        const std::string expanded = expander.expand(text);
        if (transform.empty()) {
            body += expanded;
        } else {
            body += "<g transform=\"" + transform + "\">" + expanded + "</g>";
        }
    }
    std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                           "\" height=\"" + std::to_string(h) + "\" viewBox=\"" + view + "\"><defs>";
    for (const auto& [id, definition] : gradients) document += definition;
    document += "</defs>" + body + "</svg>";
    return document;
}

std::vector<Premul> rasteriseSvg(const std::string& document, int w, int h) {
    // SDL reads the string's memory in place, so the document must live until the source is
    // closed.
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    if (!source) throw std::runtime_error(std::string("cannot read an SVG document: ") + SDL_GetError());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_LoadSizedSVG_RW(source, w, h),
                                                                 SDL_FreeSurface);
    // The SVG loader leaves the source open, so it is closed here, ahead of the null check, on
    // success and failure alike.
    SDL_RWclose(source);
    if (!raw) throw std::runtime_error(std::string("cannot rasterise an SVG picture: ") + IMG_GetError());
    // RGBA32 fixes the byte order as red, green, blue, alpha on every platform, which the reads of
    // p[0] to p[3] rely on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(std::string("cannot convert an SVG picture: ") + SDL_GetError());
    std::vector<Premul> raster(static_cast<std::size_t>(w) * h);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // The surface may differ in size from w by h, so only the overlap is copied and the rest of
    // the raster keeps its default pixels.
    for (int y = 0; y < std::min(h, rgba->h); ++y) {
        for (int x = 0; x < std::min(w, rgba->w); ++x) {
            const std::uint8_t* p = pixels + static_cast<std::size_t>(y) * rgba->pitch + x * 4;
            if (p[3] != 0) raster[static_cast<std::size_t>(y) * w + x] = premultiply(p[0], p[1], p[2], p[3]);
        }
    }
    return raster;
}

// The raster carries no size of its own, so w must be the width it was made with: for w = 4, index
// 9 lands at column 1, row 2.
void drawRaster(Canvas& canvas, const std::vector<Premul>& raster, int x0, int y0, int w) {
    for (std::size_t i = 0; i < raster.size(); ++i) {
        if (raster[i].a <= 0) continue;
        canvas.blend(x0 + static_cast<int>(i % w), y0 + static_cast<int>(i / w), raster[i]);
    }
}

void drawSvg(Canvas& canvas, const std::string& document, int x0, int y0, int w, int h) {
    drawRaster(canvas, rasteriseSvg(document, w, h), x0, y0, w);
}

}  // namespace assetgen
