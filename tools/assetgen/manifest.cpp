/*
 * Turns manifest files into a plan, stopping at the first fault with the place it was found. Every
 * file is parsed and its palette stored before any section is read; then one reader per section
 * wraps each JSON element in an Entry, checks its fields and fills a job. The readers claim their
 * output files in the plan, so two entries that would write the same file are caught even across
 * manifests. No output is written here; generate() works from the jobs later.
 */
#include "manifest.h"

#include <fstream>

#include "svg.h"

namespace assetgen {

// The min() keeps the unsigned subtraction from wrapping when there are more than four digits;
// such numbers come out unpadded, so 12345 stays "12345".
std::string frameName(int index) {
    std::string digits = std::to_string(index);
    return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits;
}

namespace {

// Bounds "level", "levels" and the length of a palette list. The message in readPalette() spells
// the ten out, so the two must change together.
constexpr int kMaxLevels = 10;

// What one manifest's entries are read against.
struct Source {
    std::string where;  // "<manifest>: "
    // Points at the plan's palette, so the plan must outlive it.
    SvgContext svg;
};

// The fields of an entry that picks how it looks: a shape, or a picture of SVG parts.
std::vector<std::string_view> withLookKeys(std::vector<std::string_view> keys) {
    keys = withStyleKeys(std::move(keys));
    keys.insert(keys.end(), std::begin(kPictureKeys), std::end(kPictureKeys));
    return keys;
}

// "parts" decides between the two looks. withLookKeys() lets the fields of both through, so each
// branch refuses those that belong to the other. The width and height must be read before, since
// both ways of building the style take them.
Style readLook(const Entry& entry, const Source& source, int level, int w, int h) {
    if (!entry.has("parts")) {
        for (const char* key : kPictureKeys) {
            if (entry.has(key)) entry.fail(inQuotes(key) + " needs \"parts\"");
        }
        return readStyle(entry, w, h);
    }
    for (std::string_view key : withStyleKeys({})) {
        // A string_view need not end in a zero byte, which the const char* of has() requires,
        // hence the copy.
        if (entry.has(std::string(key).c_str()))
            entry.fail("a picture of \"parts\" takes no shape field such as " + inQuotes(key));
    }
    // The entry's own level wins over the one passed in. The two cannot conflict, as
    // expandLevels() refuses "level" beside "levels".
    if (entry.has("level")) level = entry.integer("level", 1, kMaxLevels);
    Style style;
    style.svg = composeSvg(entry, source.svg, level, w, h);
    return style;
}

// An entry with "levels": n stands for n entries, levels 1 to n, each with "{level}" in its path
// replaced by the level.
std::vector<std::pair<Json, int>> expandLevels(const Entry& entry, const Json& value) {
    if (!entry.has("levels")) return {{value, 1}};
    if (entry.has("level")) entry.fail("\"level\" and \"levels\" do not go together");
    const int count = entry.integer("levels", 1, kMaxLevels);
    const std::string path = entry.text("path");
    // Without the placeholder all levels would share one path and clash in claim().
    if (path.find("{level}") == std::string::npos) entry.fail("\"levels\" needs \"{level}\" in \"path\"");
    std::vector<std::pair<Json, int>> out;
    for (int level = 1; level <= count; ++level) {
        Json one = value;
        // Each copy loses "levels" and then reads like a single entry written out by hand.
        one.erase("levels");
        std::string p = path;
        // Replaces every occurrence, 7 being the length of "{level}": with two levels,
        // "rank{level}" gives "rank1" and "rank2". The loop ends because the digits put in never
        // form a new placeholder.
        for (std::size_t at; (at = p.find("{level}")) != std::string::npos;)
            p.replace(at, 7, std::to_string(level));
        one["path"] = p;
        out.emplace_back(std::move(one), level);
    }
    return out;
}

void readSprites(const Json& list, const Source& source, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry outer(list[i], describe(source.where, "sprites", i, list[i], "path"));
        // The expanded copies live until this loop ends, which the entries need, as they only
        // refer to their JSON. The path is checked on the copies, because the braces of "{level}"
        // would fail checkedPath().
        for (const auto& [value, level] : expandLevels(outer, list[i])) {
            const Entry entry(value, describe(source.where, "sprites", i, value, "path"));
            entry.allowOnly(withLookKeys({"path", "w", "h"}));
            SpriteJob job;
            job.path = checkedPath(entry);
            job.w = entry.integer("w", 1, kMaxSide);
            job.h = entry.integer("h", 1, kMaxSide);
            job.style = readLook(entry, source, level, job.w, job.h);
            // Claimed before the move, after which job.path can no longer be relied on.
            plan.claim(job.path + ".png", entry);
            plan.sprites.push_back(std::move(job));
        }
    }
}

void readAtlases(const Json& list, const Source& source, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(source.where, "atlases", i, list[i], "path"));
        entry.allowOnly({"path", "sprites"});
        AtlasJob job;
        job.path = checkedPath(entry);
        const Json& sprites = entry.array("sprites");
        if (sprites.empty()) entry.fail("\"sprites\" must not be empty");
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const Entry item(sprites[k], describe(entry.where() + " ", "sprites", k, sprites[k], "name"));
            item.allowOnly(withLookKeys({"name", "w", "h", "pivot"}));
            AtlasItem sprite;
            sprite.name = item.text("name");
            if (sprite.name.empty() || !std::all_of(sprite.name.begin(), sprite.name.end(), isNameChar)) {
                item.fail("\"name\" must be letters, digits and \"_-.\"");
            }
            // Names need to be unique only within one atlas, as each atlas has its own index file.
            for (const AtlasItem& other : job.items) {
                if (other.name == sprite.name)
                    item.fail("the atlas already has a sprite named " + inQuotes(sprite.name));
            }
            sprite.w = item.integer("w", 1, kMaxSide);
            sprite.h = item.integer("h", 1, kMaxSide);
            sprite.pivot = item.numberPair("pivot", {0.5, 0.5}, -1.0, 2.0);
            sprite.style = readLook(item, source, 1, sprite.w, sprite.h);
            job.items.push_back(std::move(sprite));
        }
        // Packing comes after the last sprite is read and before the job is moved: nothing else in
        // this function sets the positions and the atlas size that generate() uses.
        pack(job, entry);
        plan.claim(job.path + ".png", entry);
        plan.claim(job.path + ".json", entry);
        plan.atlases.push_back(std::move(job));
    }
}

void readClips(const Json& list, const Source& source, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(source.where, "frames", i, list[i], "path"));
        entry.allowOnly(withStyleKeys({"path", "w", "h", "count", "fps", "background", "size", "layers"}));
        ClipJob job;
        job.path = checkedPath(entry);
        job.w = entry.integer("w", 1, kMaxSide);
        job.h = entry.integer("h", 1, kMaxSide);
        job.count = entry.integer("count", 1, kMaxFrames);
        // This read only checks the range. The JSON value itself is kept, so a whole number such
        // as 12 reaches clip.json as 12 and not as 12.0.
        entry.number("fps", 0.01, 240.0);
        job.fps = entry.field("fps");
        job.background = entry.colour("background", {0, 0, 0, 255});
        if (entry.has("size")) {
            const Json& size = entry.field("size");
            // The order of the tests matters: the element count and types are known before an
            // element is read as a number.
            const bool valid = size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
                               size[1].is_number_integer() && size[0].get<std::int64_t>() >= 1 &&
                               size[0].get<std::int64_t>() <= job.w && size[1].get<std::int64_t>() >= 1 &&
                               size[1].get<std::int64_t>() <= job.h;
            if (!valid) entry.fail("\"size\" must be [w, h], whole numbers from 1 to the frame's size");
            job.shapeW = size[0].get<int>();
            job.shapeH = size[1].get<int>();
        } else {
            // A quarter of the frame, but never zero: a width of 100 gives 25, a width of 3 gives
            // 1.
            job.shapeW = std::max(1, job.w / 4);
            job.shapeH = std::max(1, job.h / 4);
        }
        // Read even when there are layers, although generate() then draws only those.
        job.style = readStyle(entry, job.shapeW, job.shapeH);
        if (entry.has("layers")) {
            const Json& layers = entry.array("layers");
            if (layers.empty()) entry.fail("\"layers\" must not be empty");
            for (std::size_t k = 0; k < layers.size(); ++k) {
                const Entry item(layers[k], entry.where() + " layers[" + std::to_string(k) + "]");
                item.allowOnly(withLookKeys({"w", "h", "from", "to", "between", "shown", "hop", "hops"}));
                ClipLayer layer;
                layer.w = item.integer("w", 1, job.w);
                layer.h = item.integer("h", 1, job.h);
                layer.from = item.numberPair("from", {0, 0}, -kMaxSide, kMaxSide);
                // Falls back to `from`, so a layer without "to" does not glide.
                layer.to = item.numberPair("to", layer.from, -kMaxSide, kMaxSide);
                layer.between = item.numberPair("between", {0, 1}, 0, 1);
                // Strictly rising, because generate() divides by the difference. "shown" may have
                // equal ends, which limits the layer to a frame at exactly that fraction.
                if (layer.between[0] >= layer.between[1]) item.fail("\"between\" must rise: [start, end]");
                layer.shown = item.numberPair("shown", {0, 1}, 0, 1);
                if (layer.shown[0] > layer.shown[1]) item.fail("\"shown\" must not fall: [start, end]");
                layer.hop = item.number("hop", 0, kMaxSide, 0);
                layer.hops = item.integer("hops", 0, kMaxFrames, 0);
                layer.style = readLook(item, source, 1, layer.w, layer.h);
                job.layers.push_back(std::move(layer));
            }
        }
        // Every frame is claimed, not just the folder, so a sprite with the path "walk/0003"
        // clashes with a clip "walk" of four or more frames.
        for (int f = 0; f < job.count; ++f) plan.claim(job.path + "/" + frameName(f) + ".png", entry);
        plan.claim(job.path + "/clip.json", entry);
        plan.clips.push_back(std::move(job));
    }
}

void readSounds(const Json& list, const Source& source, Plan& plan) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry entry(list[i], describe(source.where, "sounds", i, list[i], "path"));
        SoundJob job;
        job.path = checkedPath(entry);
        job.params = readSound(entry);
        plan.claim(job.path + ".wav", entry);
        plan.sounds.push_back(std::move(job));
    }
}

Json parseManifest(const std::string& manifest) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) throw InputError(manifest + ": cannot be read");
    try {
        // An empty file ends up in the handler below too, since it holds no JSON value.
        return Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw InputError(manifest + ": not valid JSON: " + e.what());
    }
}

void readPalette(const Json& root, const std::string& manifest, Plan& plan) {
    const Entry top(root, manifest);
    if (!top.has("palette")) return;
    const Entry palette(top.field("palette"), manifest + ": palette");
    for (const auto& item : top.field("palette").items()) {
        const Json& v = item.value();
        const auto plain = [](const Json& x) { return x.is_string() || x.is_number(); };
        const bool valid = plain(v) || (v.is_array() && !v.empty() && v.size() <= kMaxLevels &&
                                        std::all_of(v.begin(), v.end(), plain));
        if (!valid)
            palette.fail(inQuotes(item.key()) + " must be a string, a number or a list of up to ten of them");
        // emplace() leaves an existing name alone and reports it, so palettes cannot override one
        // another. Giving a manifest with a filled palette twice fails here.
        if (!plan.palette.emplace(item.key(), v).second)
            palette.fail(inQuotes(item.key()) + " is named by another palette too");
    }
}

void readSections(const Json& root, const std::string& manifest, Plan& plan) {
    const Entry top(root, manifest);
    // "palette" is listed although it was read earlier, as this check covers all the top-level
    // keys.
    top.allowOnly({"palette", "sprites", "atlases", "frames", "sounds"});
    Source source{manifest + ": ", {std::filesystem::path(manifest).parent_path(), &plan.palette}};
    if (top.has("sprites")) readSprites(top.array("sprites"), source, plan);
    if (top.has("atlases")) readAtlases(top.array("atlases"), source, plan);
    if (top.has("frames")) readClips(top.array("frames"), source, plan);
    if (top.has("sounds")) readSounds(top.array("sounds"), source, plan);
}

}  // namespace

void readManifests(const std::vector<std::string>& manifests, Plan& plan) {
    // Palettes first, so a picture may use the colours of any manifest.
    std::vector<Json> roots;
    // Since every file is parsed in this pass, broken JSON in the last one is reported before a
    // bad entry in the first. With no manifests the plan stays as it was.
    for (const std::string& manifest : manifests) {
        roots.push_back(parseManifest(manifest));
        readPalette(roots.back(), manifest, plan);
    }
    for (std::size_t i = 0; i < manifests.size(); ++i) readSections(roots[i], manifests[i], plan);
}

}  // namespace assetgen
