// Loaded resource types: textures, sprites, atlases, templates, text, audio clips, fonts, videos.
// All are shared: the resource cache and every user hold shared pointers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace eg {

/// RGBA pixels, rows from the top. The window backend uploads it lazily into `gpu`.
struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string name;
    std::shared_ptr<void> gpu;  // backend-owned handle
    /// False: `rgba` is let go once the renderer holds the pixels, so they are not kept twice. A
    /// texture read from `source` keeps `alpha` and is read again when its pixels are wanted
    /// (loadPixels); one without (text) is rendered again by its owner.
    bool keepPixels = true;
    /// The image file the pixels were read from (empty for pixels made in memory).
    std::filesystem::path source;
    /// The alpha of every pixel, rows from the top, kept when `rgba` goes.
    std::vector<uint8_t> alpha;

    bool hasPixels() const { return rgba.size() >= static_cast<size_t>(width) * height * 4; }
    bool hasAlpha() const { return hasPixels() || alpha.size() >= static_cast<size_t>(width) * height; }
    uint8_t alphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        const size_t at = static_cast<size_t>(y) * width + x;
        if (hasPixels()) return rgba[at * 4 + 3];
        return at < alpha.size() ? alpha[at] : 0;
    }
};

/// A rectangle of a texture with a pivot; 100 pixels make one world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, from the texture's top-left
    Vec2 pivot{0.5f, 0.5f};          // fraction of the size, from the lower left
    float pixelsPerUnit = 100;
    Vec2 worldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};

/// Named sprites packed into one texture; read from "<path>.json" and its PNG.
struct SpriteAtlas {
    std::string name;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    /// Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> getSprite(const std::string& spriteName) const;
};

/// An object template: a JSON tree of objects and components.
struct Template {
    std::string path;
    std::shared_ptr<const nlohmann::json> root;
};

/// A text file (JSON, CSV, plain text) as raw bytes.
struct TextAsset {
    std::string name;
    std::string text;
};

/// A sound file. The audio backend decodes it lazily into `handle`.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    float length = 0;  // seconds
    std::shared_ptr<void> handle;
};

/// A font face: a font file installed on the system (found from a descriptor) and a face index.
struct FontAsset {
    std::string name;
    std::filesystem::path file;
    int faceIndex = 0;
    /// Outline defaults of the font's material.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
};

/// A frame-sequence video: numbered PNG frames and their rate.
struct VideoClip {
    std::string name;
    std::filesystem::path folder;
    int frameCount = 0;
    float fps = 30;
    int width = 0, height = 0;
    float length() const { return fps > 0 ? frameCount / fps : 0; }
};

}  // namespace eg
