// The pixel font of shape labels: 5x7 glyphs of digits, letters and the space.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace assetgen {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = kGlyphWidth + 1;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// The glyph of a digit, a letter (either case) or a space; nothing for any other character.
std::optional<Glyph> glyphFor(char c);

// The largest whole scale at which the text fits 80 % of the width and half the height; 0 when
// it does not fit even at scale 1.
int labelScale(const std::string& label, int w, int h);

}  // namespace assetgen
