/*
 * Finds resource files under one root folder, decodes or parses them, and hands them out as shared
 * objects. Each loader follows the same path: look in the cache, resolve the name to a file, read
 * it, fill the asset and store it. Cache keys start with a prefix for the asset's type, so one
 * path can be loaded as several types. A failed load is logged, returns null and is not cached, so
 * the next request tries again. Decoded images remember their file, which lets loadPixels bring
 * back pixels that were let go.
 */
#include "platform/resources/Resources.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "platform/core/Log.h"

namespace eg {

namespace fs = std::filesystem;

std::shared_ptr<Sprite> SpriteAtlas::getSprite(const std::string& spriteName) const {
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : it->second;
}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::defaultRoot() {
    // An empty variable counts as unset. The order is the environment, the folder beside the
    // executable, the built-in path if there is one, and last "resources" under the working
    // directory.
    if (const char* env = std::getenv("EGGFRONT_RESOURCES"); env && *env) return env;
    // Next to the executable (build/eggfront and build/resources).
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "resources")) return exe.parent_path() / "resources";
#ifdef EGGFRONT_DEFAULT_RESOURCES
    return EGGFRONT_DEFAULT_RESOURCES;
#else
    return "resources";
#endif
}

// The order of the extensions is the order of preference: with {".png", ".jpg"}, "icons/coin"
// gives icons/coin.png even if a .jpg lies beside it. An empty path means not found.
fs::path Resources::resolve(const std::string& path, const std::vector<std::string>& extensions) const {
    // Resource paths are relative and never climb out of the root.
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos) return {};
    for (const auto& ext : extensions) {
        fs::path p = root_ / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool Resources::exists(const std::string& path, const std::vector<std::string>& extensions) const {
    // Only looks for the file; one that exists may still fail to load.
    return !resolve(path, extensions).empty();
}

// The cast is unchecked, so `key` must carry the prefix of the type T. A new asset type needs a
// prefix of its own.
template <class T>
std::shared_ptr<T> Resources::cached(const std::string& key) {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
}

// Leaves `out` alone when the file cannot be opened. An empty file is a success with empty text.
static bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The file's pixels as RGBA bytes, rows from the top; false (logged) when it cannot be read.
static bool decodeInto(const fs::path& file, int& width, int& height, std::vector<uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::error("cannot read image \"" + file.string() + "\": " + IMG_GetError());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    // The outputs are written only once the image is decoded and converted, so a failure leaves
    // the caller's values as they were.
    rgba.resize(static_cast<size_t>(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch can be larger than width times 4; the copy has
    // no such padding.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * converted->w * 4],
                    static_cast<uint8_t*>(converted->pixels) + y * converted->pitch,
                    static_cast<size_t>(converted->w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

static std::shared_ptr<Texture> decodeImage(const fs::path& file, const std::string& name) {
    auto t = std::make_shared<Texture>();
    if (!decodeInto(file, t->width, t->height, t->rgba)) return nullptr;
    t->name = name;
    t->source = file;
    // The window keeps what it draws from on its own side; the file stays at hand for the rest.
    t->keepPixels = false;
    return t;
}

// Makes sure the pixels are in memory, reading the file again if they were let go. Textures made
// in memory have no source and give false once their pixels are gone.
bool loadPixels(Texture& texture) {
    if (texture.hasPixels()) return true;
    if (texture.source.empty()) return false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const bool read = decodeInto(texture.source, w, h, rgba);
    if (read && (w != texture.width || h != texture.height))
        Log::error("image \"" + texture.source.string() + "\" changed size since it was first read");
    // Sprite rectangles and the kept alpha were made for the old size, so an image of another size
    // is refused rather than swapped in.
    if (!read || w != texture.width || h != texture.height) {
        // Told once: the picture is drawn as missing from now on, not read again every frame.
        texture.source.clear();
        return false;
    }
    texture.rgba = std::move(rgba);
    return true;
}

std::shared_ptr<Texture> Resources::texture(const std::string& path) {
    const std::string key = "tex:" + path;
    if (auto c = cached<Texture>(key)) return c;
    fs::path file = resolve(path, {".png", ".jpg"});
    if (file.empty()) {
        Log::error("missing texture \"" + path + "\"");
        return nullptr;
    }
    auto t = decodeImage(file, path);
    // The cache holds a shared pointer, so the texture outlives its users until clearCache.
    if (t) cache_[key] = t;
    return t;
}

std::shared_ptr<Sprite> Resources::sprite(const std::string& path) {
    const std::string key = "sprite:" + path;
    if (auto c = cached<Sprite>(key)) return c;
    fs::path file = resolve(path, {".png", ".jpg"});
    if (file.empty()) {
        Log::error("missing sprite \"" + path + "\"");
        return nullptr;
    }
    // Decodes its own texture: the same path asked for through texture() is a separate copy with a
    // separate cache entry.
    auto tex = decodeImage(file, path);
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = fs::path(path).filename().string();
    s->texture = tex;
    // The sprite covers the whole image with the default centre pivot and 100 pixels per unit, so
    // a 256 x 128 image measures 2.56 x 1.28 world units.
    s->w = tex->width;
    s->h = tex->height;
    cache_[key] = s;
    return s;
}

std::shared_ptr<SpriteAtlas> Resources::atlas(const std::string& path) {
    const std::string key = "atlas:" + path;
    if (auto c = cached<SpriteAtlas>(key)) return c;
    fs::path file = resolve(path, {".json"});
    std::string text;
    if (file.empty() || !readFile(file, text)) {
        Log::error("missing atlas \"" + path + "\"");
        return nullptr;
    }
    // With exceptions off, text that does not parse gives a discarded value, tested on the next
    // line.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
        Log::error("atlas \"" + path + "\" has no valid index");
        return nullptr;
    }
    // The index names its texture relative to its own folder, extension included. All sprites of
    // the atlas share this one texture.
    auto tex = decodeImage(file.parent_path() / j["texture"].get<std::string>(), path);
    if (!tex) return nullptr;
    auto a = std::make_shared<SpriteAtlas>();
    a->name = fs::path(path).filename().string();
    if (j.contains("sprites") && j["sprites"].is_array()) {
        for (auto& sj : j["sprites"]) {
            auto s = std::make_shared<Sprite>();
            s->name = sj.value("name", "");
            s->texture = tex;
            s->x = sj.value("x", 0), s->y = sj.value("y", 0), s->w = sj.value("w", 0),
            s->h = sj.value("h", 0);
            if (sj.contains("pivot") && sj["pivot"].is_array() && sj["pivot"].size() == 2)
                s->pivot = {sj["pivot"][0].get<float>(), sj["pivot"][1].get<float>()};
            // Touching the edge is allowed: in a texture 256 wide, x 200 with w 56 ends at 256 and
            // passes, while w 64 ends at 264 and is left out. A missing w or h defaults to 0 and
            // is refused too. The other sprites still load.
            if (s->x < 0 || s->y < 0 || s->w <= 0 || s->h <= 0 || s->x + s->w > tex->width ||
                s->y + s->h > tex->height) {
                Log::error("atlas \"" + path + "\": sprite \"" + s->name + "\" lies outside its texture");
                continue;
            }
            // When two entries have the same name, the later one replaces the earlier.
            a->sprites[s->name] = s;
        }
    }
    cache_[key] = a;
    return a;
}

std::shared_ptr<Template> Resources::prefab(const std::string& path) {
    const std::string key = "tmpl:" + path;
    if (auto c = cached<Template>(key)) return c;
    fs::path file = resolve(path, {".json"});
    std::string text;
    if (file.empty() || !readFile(file, text)) {
        Log::error("missing template \"" + path + "\"");
        return nullptr;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("template \"" + path + "\" is not valid JSON");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->path = path;
    // The tree is const because everyone who asks for this path shares it; an object built from it
    // must copy what it wants to change.
    t->root = std::make_shared<const nlohmann::json>(std::move(j));
    cache_[key] = t;
    return t;
}

std::shared_ptr<TextAsset> Resources::text(const std::string& path) {
    const std::string key = "text:" + path;
    if (auto c = cached<TextAsset>(key)) return c;
    fs::path file = resolve(path, {".json", ".csv", ".txt", ".bytes"});
    // Made before the read because the bytes go straight into it; on failure it is simply dropped.
    auto t = std::make_shared<TextAsset>();
    if (file.empty() || !readFile(file, t->text)) {
        Log::error("missing text asset \"" + path + "\"");
        return nullptr;
    }
    t->name = fs::path(path).filename().string();
    cache_[key] = t;
    return t;
}

// Finds the length from the chunk headers without decoding: the size of the data divided by the
// byte rate. At 176400 bytes a second (44.1 kHz, 16-bit stereo), 352800 bytes give 2 seconds. Zero
// means it could not be told.
static float wavLength(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return 0;
    uint32_t byteRate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        const std::string tag(id, 4);
        if (tag == "fmt ") {
            std::string fmt(size, '\0');
            if (!in.read(fmt.data(), size)) break;
            // The byte rate sits 8 bytes into the format chunk, so 12 bytes are the least that
            // hold it.
            if (size >= 12) std::memcpy(&byteRate, fmt.data() + 8, 4);
        } else if (tag == "data") {
            // Relies on the format chunk coming before the data; otherwise the rate is still 0 and
            // so is the length.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            // Chunks are padded to an even size and the padding is not counted in `size`: a chunk
            // of 5 bytes is skipped as 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

std::shared_ptr<AudioClip> Resources::audio(const std::string& path) {
    const std::string key = "audio:" + path;
    if (auto c = cached<AudioClip>(key)) return c;
    fs::path file = resolve(path, {".wav", ".ogg"});
    if (file.empty()) {
        Log::error("missing audio clip \"" + path + "\"");
        return nullptr;
    }
    auto a = std::make_shared<AudioClip>();
    a->name = fs::path(path).filename().string();
    a->file = file;
    // Only a .wav is measured; an .ogg keeps length 0, so 0 means unknown rather than silent. The
    // samples are not read here.
    a->length = file.extension() == ".wav" ? wavLength(file) : 0;
    cache_[key] = a;
    return a;
}

std::shared_ptr<FontAsset> Resources::font(const std::string& path) {
    const std::string key = "font:" + path;
    if (auto c = cached<FontAsset>(key)) return c;
    auto f = std::make_shared<FontAsset>();
    f->name = fs::path(path).filename().string();
    // A font file under the root wins over a descriptor of the same name, and then keeps
    // FontAsset's defaults: face 0 and no outline.
    if (fs::path direct = resolve(path, {".ttf", ".otf", ".ttc"}); !direct.empty()) {
        f->file = direct;
    } else if (fs::path desc = resolve(path, {".json"}); !desc.empty()) {
        // A descriptor naming installed font files: {"files": [...], "face": 0, "outline": 2, ...}
        std::string text;
        // The result needs no check: an unreadable file leaves the text empty, which does not
        // parse, and the lookup ends in the error below.
        readFile(desc, text);
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("files") && j["files"].is_array())
            for (auto& cand : j["files"]) {
                std::error_code ec;
                if (cand.is_string() && fs::is_regular_file(cand.get<std::string>(), ec)) {
                    // The list is in order of preference: the first file present on this system is
                    // taken.
                    f->file = cand.get<std::string>();
                    break;
                }
            }
        if (j.is_object()) {
            f->faceIndex = j.value("face", 0);
            f->outlineWidth = j.value("outline", 0.0f);
            if (j.contains("outlineColor") && j["outlineColor"].is_array() && j["outlineColor"].size() >= 3) {
                auto& c = j["outlineColor"];
                // Three numbers give an opaque colour; a fourth sets the alpha.
                f->outlineColor = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                                   c.size() > 3 ? c[3].get<float>() : 1.0f};
            }
        }
        if (f->file.empty()) {
            Log::error("font \"" + path + "\": none of its font files is installed");
            return nullptr;
        }
    } else {
        Log::error("missing font \"" + path + "\"");
        return nullptr;
    }
    cache_[key] = f;
    return f;
}

std::shared_ptr<VideoClip> Resources::video(const std::string& path) {
    const std::string key = "video:" + path;
    if (auto c = cached<VideoClip>(key)) return c;
    // A video is a folder holding clip.json; its frames are looked for in that same folder.
    fs::path file = resolve(path + "/clip", {".json"});
    std::string text;
    if (file.empty() || !readFile(file, text)) {
        Log::error("missing video \"" + path + "\"");
        return nullptr;
    }
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::error("video \"" + path + "\" has no valid clip file");
        return nullptr;
    }
    auto v = std::make_shared<VideoClip>();
    v->name = fs::path(path).filename().string();
    v->folder = file.parent_path();
    // The count is taken from the clip file and not compared with the frames on disk. Without it
    // the video has 0 frames and a length of 0.
    v->frameCount = j.value("count", 0);
    v->fps = j.value("fps", 30.0f);
    v->width = j.value("width", 0);
    v->height = j.value("height", 0);
    cache_[key] = v;
    return v;
}

// Gives names without extension, from this folder only and not its subfolders. Extensions must
// match exactly, dot and case included. A folder that cannot be opened gives an empty list.
std::vector<std::string> Resources::list(const std::string& folder,
                                         const std::vector<std::string>& extensions) const {
    std::vector<std::string> out;
    if (folder.find("..") != std::string::npos) return out;
    std::error_code ec;
    std::set<std::string> seen;
    for (auto& e : fs::directory_iterator(root_ / folder, ec)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        const std::string stem = e.path().stem().string();
        // "a.png" and "a.jpg" would both be "a", which a loader could not tell apart, so the name
        // is listed once.
        if (!seen.insert(stem).second) {
            Log::error("resource folder \"" + folder + "\" has two assets named \"" + stem + "\"");
            continue;
        }
        out.push_back(stem);
    }
    // Directory order is unspecified; sorting makes the list the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// Drops only the cache's own references. Assets still in use live on, and a later request loads a
// second, separate object.
void Resources::clearCache() { cache_.clear(); }

}  // namespace eg
