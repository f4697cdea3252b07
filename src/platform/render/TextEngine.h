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
    /// Where each line sits across the widest line in the rendered texture: 0 left, 0.5 centre, 1 right.
    float horizontalAlign = 0;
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
    /// The process-wide engine. Each face of a font file is opened at most twice, whatever the sizes
    /// and outlines asked for: an open copy is set to the size and outline in use, which measures
    /// and draws exactly as a copy opened at them. Needs no window: headless measures with the
    /// same fonts.
    static TextEngine& instance();
    /// Lays the text out in lines; sizes are in pixels of the font size. "\n" breaks a line; with a
    /// wrap width, lines break where the standard line-breaking rules (UAX #14, through ICU) allow:
    /// at spaces (the space is dropped) and after hyphens, between CJK characters but never before
    /// a closing mark or after an opening one, inside Thai words by the Thai dictionary. An inline
    /// sprite counts as a letter of the word it touches. A word wider than the whole width is split
    /// between characters. An inline sprite is as high as a line and keeps its sprite's aspect (a
    /// sprite the set lacks keeps a square space). Without a font, or when it cannot be opened
    /// (logged once), every character measures half the size and a line is 1.25 sizes high.
    /// Layout never depends on the backend, so headless and the window measure alike.
    TextLayout layout(const std::string& text, const TextStyle& style);
    /// Renders the text into an RGBA texture (transparent background, rows from the top): the
    /// layout's size plus outlinePadding on every side, lines placed by horizontalAlign. Text pixels
    /// carry the style's colour, inline sprites their own colours times the style's alpha. Empty
    /// text gives an empty (0 x 0) texture. The caller owns the texture; nothing is cached. Its
    /// pixels go once the window has uploaded them (Texture::keepPixels is off).
    std::shared_ptr<Texture> render(const std::string& text, const TextStyle& style);
    /// The margin render() leaves on every side for the outline, in whole pixels (the outline width
    /// rounded half up).
    static int outlinePadding(const TextStyle& style);
    /// Whether the font has a glyph for every code point of the UTF-8 text (line breaks and other
    /// control characters excepted; invalid UTF-8 counts as missing). `missing` receives each
    /// missing character once. False when the font cannot be opened.
    bool covers(const FontAsset& font, const std::string& text, std::string* missing = nullptr);
    /// Splits text into runs at `<sprite=N>` tags (when parsing tags). Any other tag, and anything
    /// that is not exactly `<sprite=` digits `>`, stays literal text. Sprite runs have empty text
    /// and a zero size (layout sizes them).
    static std::vector<TextRun> splitTags(const std::string& text, bool parseTags);
    /// How many copies of the font's face are open (for tests of the memory they take).
    size_t openCopies(const FontAsset& font);

  private:
    TextEngine() = default;
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Impl& impl();
};

}  // namespace eg
