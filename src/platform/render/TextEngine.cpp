#include "platform/render/TextEngine.h"

#include <SDL2/SDL_ttf.h>
#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eg {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`; invalid or truncated bytes come back as U+FFFD, one byte long.
char32_t decode(const std::string& s, size_t i, size_t& length) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    length = 1;
    if (c < 0x80) return c;
    // The lead byte's high bits give the count of following bytes, its low bits the top of the
    // code point: C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else
        return kReplacement;
    // Until the sequence is complete length stays 1, so a caller resumes at the very next byte and
    // a good character after a broken one is not swallowed.
    if (i + extra >= s.size()) return kReplacement;
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not characters.
    static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0 with one extra byte, below the minimum 0x80, and is refused.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Where the lines of a paragraph may break, by the standard rules (UAX #14) through ICU: Thai by
// its dictionary, CJK between characters but never before a closing mark, Latin at spaces and
// after hyphens. `text` is UTF-16; the result holds every offset at which a new line may start.
std::vector<int32_t> lineBreaks(const std::u16string& text) {
    // Opened once and reused; a failure is remembered too, so it is logged a single time and later
    // calls take the fallback.
    static UBreakIterator* iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* made = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status)) {
            Log::error(std::string("line breaking is not available (") + u_errorName(status) +
                       "): lines break only at spaces");
            return static_cast<UBreakIterator*>(nullptr);
        }
        return made;
    }();
    std::vector<int32_t> out;
    // The new line starts after the space: in "ab cd" the only offset is 3.
    if (!iterator) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == u' ') out.push_back(static_cast<int32_t>(i + 1));
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                 &status);
    if (U_FAILURE(status)) return out;
    // Starting after 0 leaves out the trivial break at the beginning; the end of the text is still
    // reported, and layout disregards it.
    for (int32_t at = ubrk_following(iterator, 0); at != UBRK_DONE; at = ubrk_next(iterator))
        out.push_back(at);
    // The text belongs to the caller: drop it before the iterator outlives it.
    ubrk_setText(iterator, nullptr, 0, &status);
    return out;
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // Builds a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower
        // ten DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// An inline sprite stands in the text given to the line breaker as a private-use character, which
// the rules treat as a letter: a coin stays with the number before it.
constexpr char32_t kSpriteStandIn = 0xE000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a line in the making: a character, or an inline sprite.
struct Piece {
    std::string text;  // one character; empty for a sprite
    int sprite = -1;
    char32_t code = 0;
    bool newline = false;
};

// Straight-alpha "over" of one pixel.
void blend(uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    const float da = dst[3] / 255.0f;
    // Dividing by the resulting alpha keeps colours unpremultiplied: white at 0.5 over a clear
    // pixel stays 255 with alpha 128, where a plain mix would darken it to grey.
    const float outA = a + da * (1 - a);
    if (outA <= 0) return;
    const auto mix = [&](float src, uint8_t d) {
        return static_cast<uint8_t>(
            std::nearbyint(std::clamp((src * a + (d / 255.0f) * da * (1 - a)) / outA, 0.0f, 1.0f) * 255.0f));
    };
    dst[0] = mix(r, dst[0]);
    dst[1] = mix(g, dst[1]);
    dst[2] = mix(b, dst[2]);
    dst[3] = static_cast<uint8_t>(std::nearbyint(outA * 255.0f));
}

}  // namespace

struct TextEngine::Impl {
    // A face of a large font (a CJK collection) costs megabytes in FreeType and HarfBuzz for every
    // open copy, whatever its size: each face is opened at most this many times, and a copy is
    // set to another size or outline when all are taken. Two, so that a label's outline and its
    // letters are drawn with copies of their own.
    static constexpr size_t kCopies = 2;
    struct Copy {
        TTF_Font* font = nullptr;
        int size = 0, outline = 0;
        unsigned long long used = 0;
    };
    using Key = std::pair<std::string, int>;  // file, face
    std::map<Key, std::vector<Copy>> faces;
    std::set<Key> failed;  // opening failed (logged once)
    unsigned long long uses = 0;
    bool ready = false;
    bool initFailed = false;

    ~Impl() {
        for (auto& [key, copies] : faces)
            for (auto& c : copies) TTF_CloseFont(c.font);
        if (ready) TTF_Quit();
    }

    /// The face at `size` pixels with an outline of `outline` pixels, until the next open of the
    /// same face with other sizes (which may take the copy least used of late).
    TTF_Font* open(const FontAsset* asset, int size, int outline) {
        if (!asset || asset->file.empty()) return nullptr;
        if (!ready && !initFailed) {
            if (TTF_Init() != 0) {
                Log::error(std::string("cannot start the font renderer: ") + TTF_GetError());
                initFailed = true;
            } else {
                ready = true;
            }
        }
        if (!ready) return nullptr;
        const Key key{asset->file.string(), asset->faceIndex};
        if (failed.count(key)) return nullptr;
        auto& copies = faces[key];
        for (auto& c : copies)
            if (c.size == size && c.outline == outline) {
                c.used = ++uses;
                return c.font;
            }
        if (copies.size() < kCopies) {
            TTF_Font* f = TTF_OpenFontIndex(asset->file.c_str(), size, asset->faceIndex);
            if (!f) {
                Log::error("cannot open font \"" + asset->file.string() + "\": " + TTF_GetError());
                failed.insert(key);
                return nullptr;
            }
            if (outline > 0) TTF_SetFontOutline(f, outline);
            copies.push_back({f, size, outline, ++uses});
            return f;
        }
        Copy& c = *std::min_element(copies.begin(), copies.end(),
                                    [](const Copy& a, const Copy& b) { return a.used < b.used; });
        if (c.size != size && TTF_SetFontSize(c.font, size) != 0) {
            Log::error("cannot size font \"" + asset->file.string() + "\": " + TTF_GetError());
            return nullptr;
        }
        if (c.outline != outline) TTF_SetFontOutline(c.font, outline);
        c.size = size;
        c.outline = outline;
        c.used = ++uses;
        return c.font;
    }
};

size_t TextEngine::openCopies(const FontAsset& font) {
    auto it = impl().faces.find({font.file.string(), font.faceIndex});
    return it == impl().faces.end() ? 0 : it->second.size();
}

TextEngine& TextEngine::instance() {
    static TextEngine engine;
    return engine;
}

TextEngine::Impl& TextEngine::impl() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    return *impl_;
}

std::vector<TextRun> TextEngine::splitTags(const std::string& text, bool parseTags) {
    std::vector<TextRun> runs;
    auto addText = [&](const std::string& t) {
        if (t.empty()) return;
        // Joining text to the previous text run means a rejected tag, added in parts, does not
        // split the run.
        if (!runs.empty() && runs.back().sprite < 0)
            runs.back().text += t;
        else
            runs.push_back({t, -1, {}});
    };
    if (!parseTags) {
        addText(text);
        return runs;
    }
    static const std::string open = "<sprite=";
    size_t i = 0;
    while (i < text.size()) {
        const size_t tag = text.find(open, i);
        if (tag == std::string::npos) {
            addText(text.substr(i));
            break;
        }
        // At most six digits are read, which keeps std::stoi in range; with a seventh, the next
        // character is not the closing bracket and the tag stays text.
        size_t end = tag + open.size();
        while (end < text.size() && isDigit(text[end]) && end - (tag + open.size()) < 6) ++end;
        const size_t digits = end - (tag + open.size());
        if (digits == 0 || end >= text.size() || text[end] != '>') {
            // Not a sprite tag after all: its first character is text, and scanning goes on after it.
            addText(text.substr(i, tag + 1 - i));
            i = tag + 1;
            continue;
        }
        addText(text.substr(i, tag - i));
        runs.push_back({"", std::stoi(text.substr(tag + open.size(), digits)), {}});
        i = end + 1;
    }
    return runs;
}

TextLayout TextEngine::layout(const std::string& text, const TextStyle& style) {
    const int size = std::clamp(style.size, 1, 1024);
    TTF_Font* font = impl().open(style.font.get(), size, 0);
    TextLayout out;
    // Without a font a line is 1.25 times the size and a character half of it, both rounded up:
    // size 20 gives 25 and 10.
    out.lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(size * 1.25f);
    const float lineHeight = out.lineHeight;

    auto textWidth = [&](const std::string& s) -> float {
        if (s.empty()) return 0;
        if (!font) {
            size_t n = 0;
            for (size_t i = 0, len = 0; i < s.size(); i += len, ++n) decode(s, i, len);
            return static_cast<float>(n) * std::ceil(size * 0.5f);
        }
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    auto spriteWidth = [&](int index) -> float {
        // The sprite is scaled to the line's height: 32 by 16 in a line of 20 is 40 wide.
        if (index >= 0 && index < static_cast<int>(style.sprites.size()) && style.sprites[index] &&
            style.sprites[index]->h > 0)
            return std::nearbyint(lineHeight * style.sprites[index]->w / style.sprites[index]->h);
        return lineHeight;  // a missing sprite keeps a square space, so the text does not jump
    };

    // Characters and sprites in order.
    std::vector<Piece> pieces;
    for (const auto& run : splitTags(text, style.parseTags)) {
        if (run.sprite >= 0) {
            pieces.push_back({"", run.sprite, 0, false});
            continue;
        }
        for (size_t i = 0, len = 0; i < run.text.size(); i += len) {
            const char32_t cp = decode(run.text, i, len);
            // Dropping the carriage return makes a CR LF pair one line break.
            if (cp == '\r') continue;
            // An invalid byte is swapped for an encoded U+FFFD, so SDL_ttf receives valid UTF-8.
            // The length tells it from a real U+FFFD, which takes three bytes.
            pieces.push_back({cp == kReplacement && len == 1 ? encode(kReplacement) : run.text.substr(i, len),
                              -1, cp, cp == '\n'});
        }
    }

    // Runs of a range of pieces: characters merged into text runs between sprites.
    auto makeRuns = [&](size_t from, size_t to) {
        std::vector<TextRun> runs;
        for (size_t k = from; k < to; ++k) {
            if (pieces[k].sprite >= 0) {
                runs.push_back({"", pieces[k].sprite, {spriteWidth(pieces[k].sprite), lineHeight}});
            } else if (!runs.empty() && runs.back().sprite < 0) {
                runs.back().text += pieces[k].text;
            } else {
                runs.push_back({pieces[k].text, -1, {}});
            }
        }
        // Text is measured once a run is complete, since kerning can make a string's width differ
        // from the sum of its characters.
        for (auto& r : runs)
            if (r.sprite < 0) r.size = {textWidth(r.text), lineHeight};
        return runs;
    };
    auto width = [&](const std::vector<TextRun>& runs) {
        float w = 0;
        for (const auto& r : runs) w += r.size.x;
        return w;
    };
    auto emit = [&](size_t from, size_t to) { out.lines.push_back(makeRuns(from, to)); };

    const bool wrap = style.wrapWidth > 0;
    // Whether a line may break after piece k (before piece k + 1), from the standard rules.
    std::vector<bool> mayBreakAfter(pieces.size(), false);
    if (wrap && !pieces.empty()) {
        std::u16string utf16;
        std::vector<int32_t> startOf;  // piece index -> its first UTF-16 unit
        // A character beyond U+FFFF takes two units, so piece indices and UTF-16 offsets drift
        // apart and have to be mapped.
        startOf.reserve(pieces.size());
        for (const Piece& p : pieces) {
            startOf.push_back(static_cast<int32_t>(utf16.size()));
            appendUtf16(utf16, p.sprite >= 0 ? kSpriteStandIn : p.code);
        }
        size_t k = 0;
        // Both sequences ascend, so k only moves forward. For "a b" the break at 2 is the start of
        // piece 2 and marks piece 1, the space.
        for (const int32_t at : lineBreaks(utf16)) {
            while (k + 1 < pieces.size() && startOf[k + 1] < at) ++k;
            if (k + 1 < pieces.size() && startOf[k + 1] == at) mayBreakAfter[k] = true;
        }
    }
    auto breakAfter = [&](size_t k) { return k + 1 >= pieces.size() || mayBreakAfter[k]; };
    // Used for the width test and for wrapped ends, so trailing spaces do not force a wrap; before
    // a newline or at the end of the text they are still emitted.
    auto trimmedEnd = [&](size_t from, size_t to) {
        while (to > from && pieces[to - 1].code == ' ' && pieces[to - 1].sprite < 0) --to;
        return to;
    };

    size_t lineStart = 0, k = 0;
    while (k < pieces.size()) {
        if (pieces[k].newline) {
            emit(lineStart, k);
            // Moves past the newline piece, which belongs to no line. An "a" with a newline after
            // it gives two lines, the second empty.
            lineStart = k = k + 1;
            if (k == pieces.size()) out.lines.push_back({});  // a final line break starts an empty line
            continue;
        }
        // The next word: up to and including the next break opportunity.
        size_t wordEnd = k;
        while (wordEnd < pieces.size() && !pieces[wordEnd].newline) {
            ++wordEnd;
            if (breakAfter(wordEnd - 1)) break;
        }
        if (!wrap || width(makeRuns(lineStart, trimmedEnd(lineStart, wordEnd))) <= style.wrapWidth) {
            k = wordEnd;
            continue;
        }
        if (lineStart < k) {
            // Break before this word; the spaces that ended the line go with the break.
            emit(lineStart, trimmedEnd(lineStart, k));
            lineStart = k;
            continue;  // the word is measured again, alone on its new line
        }
        // A word wider than the whole width: as many characters as fit, at least one.
        size_t cut = k + 1;
        while (cut < wordEnd && width(makeRuns(lineStart, cut + 1)) <= style.wrapWidth) ++cut;
        // Compares without trailing spaces, so a cut that would push only spaces to the next line
        // is not made.
        if (cut >= trimmedEnd(k, wordEnd)) {
            k = wordEnd;  // a single character wider than the line overflows it
            continue;
        }
        emit(lineStart, cut);
        lineStart = k = cut;
    }
    if (lineStart < pieces.size()) emit(lineStart, pieces.size());

    for (const auto& line : out.lines) out.size.x = std::max(out.size.x, width(line));
    out.size.y = static_cast<float>(out.lines.size()) * lineHeight;
    if (text.empty()) out.size = {0, 0};
    return out;
}

std::shared_ptr<Texture> TextEngine::render(const std::string& text, const TextStyle& style) {
    const TextLayout lay = layout(text, style);
    auto tex = std::make_shared<Texture>();
    tex->name = "text";
    tex->keepPixels = false;
    if (lay.size.x <= 0 || lay.size.y <= 0) return tex;
    const int size = std::clamp(style.size, 1, 1024);
    const int outline = outlinePadding(style);
    TTF_Font* font = impl().open(style.font.get(), size, 0);
    TTF_Font* outlined = outline > 0 ? impl().open(style.font.get(), size, outline) : nullptr;
    tex->width = static_cast<int>(std::ceil(lay.size.x)) + 2 * outline;
    tex->height = static_cast<int>(std::ceil(lay.size.y)) + 2 * outline;
    tex->rgba.assign(static_cast<size_t>(tex->width) * tex->height * 4, 0);

    auto blitText = [&](TTF_Font* f, const std::string& s, Color c, int x, int y) {
        if (!f || s.empty()) return;
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), white);
        if (!glyphs) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        for (int py = 0; py < rgba->h; ++py) {
            const int ty = y + py;
            if (ty < 0 || ty >= tex->height) continue;
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(py) * rgba->pitch;
            for (int px = 0; px < rgba->w; ++px) {
                const int tx = x + px;
                if (tx < 0 || tx >= tex->width) continue;
                const float a = row[px * 4 + 3] / 255.0f * c.a;
                blend(&tex->rgba[(static_cast<size_t>(ty) * tex->width + tx) * 4], c.r, c.g, c.b, a);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    };
    auto blitSprite = [&](int index, int x, int y, int w, int h) {
        if (index < 0 || index >= static_cast<int>(style.sprites.size()) || w <= 0 || h <= 0) return;
        const Sprite* sp = style.sprites[index].get();
        // A picture the window uploaded may have let its pixels go: they are read again.
        if (!sp || !sp->texture || sp->w <= 0 || sp->h <= 0 || !loadPixels(*sp->texture)) return;
        const Texture& src = *sp->texture;
        for (int py = 0; py < h; ++py) {
            const int ty = y + py;
            if (ty < 0 || ty >= tex->height) continue;
            const int sy = std::clamp(sp->y + (py * sp->h) / h, 0, src.height - 1);
            for (int px = 0; px < w; ++px) {
                const int tx = x + px;
                if (tx < 0 || tx >= tex->width) continue;
                const int sx = std::clamp(sp->x + (px * sp->w) / w, 0, src.width - 1);
                const uint8_t* s = &src.rgba[(static_cast<size_t>(sy) * src.width + sx) * 4];
                blend(&tex->rgba[(static_cast<size_t>(ty) * tex->width + tx) * 4], s[0] / 255.0f,
                      s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f * style.color.a);
            }
        }
    };

    const float align = std::clamp(style.horizontalAlign, 0.0f, 1.0f);
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        float lineWidth = 0;
        for (const auto& r : lay.lines[i]) lineWidth += r.size.x;
        float x = outline + std::floor((lay.size.x - lineWidth) * align);
        const int y = outline + static_cast<int>(i * lay.lineHeight);
        for (const auto& r : lay.lines[i]) {
            const int ix = static_cast<int>(x);
            if (r.sprite >= 0) {
                blitSprite(r.sprite, ix, y, static_cast<int>(r.size.x), static_cast<int>(r.size.y));
            } else {
                blitText(outlined, r.text, style.outlineColor, ix - outline, y - outline);
                blitText(font, r.text, style.color, ix, y);
            }
            x += r.size.x;
        }
    }
    return tex;
}

int TextEngine::outlinePadding(const TextStyle& style) {
    // Rounds half up: 1.5 gives 2 and 0.4 gives 0, which means no outline and no padding.
    return style.outlineWidth > 0 ? static_cast<int>(std::floor(style.outlineWidth + 0.5f)) : 0;
}

bool TextEngine::covers(const FontAsset& font, const std::string& text, std::string* missing) {
    if (missing) missing->clear();
    TTF_Font* f = impl().open(&font, 16, 0);
    std::set<char32_t> reported;
    bool all = true;
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        const char32_t cp = decode(text, i, len);
        if (cp < 0x20 || cp == 0x7F) continue;  // line breaks and tabs are never drawn as glyphs
        // An invalid byte counts as missing even if the font has a glyph for U+FFFD.
        const bool invalid = cp == kReplacement && len == 1;
        if (!invalid && f && TTF_GlyphIsProvided32(f, cp)) continue;
        all = false;
        // The set reports each character once, in order of first appearance.
        if (missing && reported.insert(cp).second) *missing += encode(cp);
    }
    // Without a font the answer is false even for empty text.
    return all && f;
}

}  // namespace eg
