#include "manifest.h"

#include <fstream>

namespace assetgen {

std::string frameName(int index) {
    std::string digits = std::to_string(index);
    return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits;
}

namespace {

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

}  // namespace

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

}  // namespace assetgen
