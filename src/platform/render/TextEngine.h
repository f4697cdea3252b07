// Text shaping and rasterising through SDL_ttf (with its HarfBuzz shaping), used by labels in both
// backends: headless measures exactly as the window does, so layout and hit-testing agree.
//
// Markup: the only tag understood is `<sprite=N>`, an inline sprite of the label's sprite set
// (0 = the coin). Text from outside the game is passed with `parseTags = false` and shown literally.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

namespace eg {

struct TextStyle {
    std::shared_ptr<FontAsset> font;
    int size = 32;  // pixels
    Color color = Color::white();
    float outlineWidth = 0;  // pixels; 0 = none
    Color outlineColor = Color::black();
    bool parseTags = true;
    float wrapWidth = 0;  // 0 = no wrapping
    /// Inline sprites, indexed by the tag's number.
    std::vector<std::shared_ptr<Sprite>> sprites;
};

/// A run of a laid-out line: either text or an inline sprite.
struct TextRun {
    std::string text;  // empty for a sprite
    int sprite = -1;
    Vec2 size;
};

struct TextLayout {
    std::vector<std::vector<TextRun>> lines;
    Vec2 size;  // preferred width and height in pixels
    float lineHeight = 0;
};

class TextEngine {
  public:
    /// The process-wide engine (fonts are opened once per file, face and size).
    static TextEngine& instance();
    /// Lays the text out in lines; sizes are in pixels of the font size.
    TextLayout layout(const std::string& text, const TextStyle& style);
    /// Renders the text into an RGBA texture (transparent background), outline included.
    std::shared_ptr<Texture> render(const std::string& text, const TextStyle& style);
    /// Whether the font has a glyph for every code point of the UTF-8 text.
    bool covers(const FontAsset& font, const std::string& text, std::string* missing = nullptr);
    /// Splits text into runs at `<sprite=N>` tags (when parsing tags).
    static std::vector<TextRun> splitTags(const std::string& text, bool parseTags);

  private:
    TextEngine() = default;
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Impl& impl();
};

}  // namespace eg
