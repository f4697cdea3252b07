// Text: sprite-tag splitting, layout sizes and wrapping, glyph coverage and the rendered texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/TextEngine.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

// An installed font: the usual Debian path first, then anywhere under the system font folders.
std::shared_ptr<eg::FontAsset> findFont(const std::string& usual, int face = 0) {
    // Stays empty until a file is found, which both the search below and the null return test for.
    fs::path found;
    std::error_code ec;
    // The overloads taking an error_code report a missing path or unreadable folder through ec
    // instead of throwing, so a machine without these folders gets a null font and not a failed
    // test.
    if (fs::is_regular_file(usual, ec)) {
        found = usual;
    } else {
        const std::string name = fs::path(usual).filename().string();
        for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            // Constructing the iterator sets ec afresh, so an error under the first root ends that
            // walk only and the second root is still tried.
            for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
                 it.increment(ec))
                if (it->path().filename() == name) {
                    found = it->path();
                    break;
                }
            // The break above leaves only the walk of one root; this one keeps the second root
            // from being searched after a match.
            if (!found.empty()) break;
        }
    }
    if (found.empty()) return nullptr;
    auto f = std::make_shared<eg::FontAsset>();
    f->name = fs::path(found).stem().string();
    f->file = found;
    // Picks one font inside a collection file such as a .ttc.
    f->faceIndex = face;
    return f;
}

std::shared_ptr<eg::FontAsset> latinFont() {
    return findFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
}
std::shared_ptr<eg::FontAsset> cjkFont() {
    return findFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2);
}
std::shared_ptr<eg::FontAsset> thaiFont() { return findFont("/usr/share/fonts/opentype/tlwg/Loma.otf"); }

// GTEST_SKIP returns from the function it stands in, so this works only directly in a test body,
// before the font is used. The second argument must be a string literal, because it is joined to
// the message by literal concatenation.
#define REQUIRE_FONT(f, what) \
    if (!(f)) GTEST_SKIP() << what " font is not installed"

// Writes a line as one comparable string: text runs as they are, sprite runs as their index in
// angle brackets, so "100" followed by sprite 0 reads "100<0>". Index 0 is a sprite; negative
// means text.
std::string lineText(const std::vector<eg::TextRun>& line) {
    std::string s;
    for (const auto& r : line) s += r.sprite >= 0 ? "<" + std::to_string(r.sprite) + ">" : r.text;
    return s;
}

// Adds up the runs, sprites included, so the wrapping tests can check a line's width independently
// of the size the layout reports.
float lineWidth(const std::vector<eg::TextRun>& line) {
    float w = 0;
    for (const auto& r : line) w += r.size.x;
    return w;
}

// --- tag splitting ---

struct TagCase {
    // Becomes part of the generated test name, so it must be unique in its table and made of
    // characters googletest accepts there.
    const char* name;
    std::string text;
    bool parseTags;
    std::vector<std::pair<std::string, int>> runs;  // text and sprite index (-1 for text)
};

class SplitTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(SplitTags, SplitsOnlyWellFormedSpriteTags) {
    const TagCase& c = GetParam();
    const auto runs = eg::TextEngine::splitTags(c.text, c.parseTags);
    // Stops here on a wrong count, since the loop indexes both lists by the same position.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].first) << "run " << i;
        EXPECT_EQ(runs[i].sprite, c.runs[i].second) << "run " << i;
    }
}

// A tag that fails to parse stays in the surrounding text and the scan goes on inside it: in
// "<sprite=<sprite=3>" the first "<sprite=" has no digits, so it becomes a text run, and the tag
// after it still gives sprite 3. Empty text gives no runs, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitTags,
    ::testing::Values(TagCase{"CoinCost", "<sprite=0> 100", true, {{"", 0}, {" 100", -1}}},
                      TagCase{"SpriteBetweenText", "a<sprite=12>b", true, {{"a", -1}, {"", 12}, {"b", -1}}},
                      TagCase{"TwoSpritesInARow", "<sprite=1><sprite=2>", true, {{"", 1}, {"", 2}}},
                      TagCase{
                          "UnknownTagLiteral", "<b>win</b> <sprite=0>", true, {{"<b>win</b> ", -1}, {"", 0}}},
                      TagCase{"OutsideTextLiteral", "<sprite=0> 100", false, {{"<sprite=0> 100", -1}}},
                      TagCase{"NoDigits", "<sprite=> 5", true, {{"<sprite=> 5", -1}}},
                      TagCase{"NotANumber", "<sprite=x>", true, {{"<sprite=x>", -1}}},
                      TagCase{"Unclosed", "cost <sprite=3", true, {{"cost <sprite=3", -1}}},
                      TagCase{"BrokenThenGood", "<sprite=<sprite=3>", true, {{"<sprite=", -1}, {"", 3}}},
                      TagCase{"Empty", "", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- layout ---

TEST(TextLayout, GrowsWithTheTextOnOneLine) {
    auto font = latinFont();
    REQUIRE_FONT(font, "Latin");
    eg::TextStyle style;
    style.font = font;
    style.size = 32;
    auto& te = eg::TextEngine::instance();
    const auto one = te.layout("1", style), three = te.layout("100", style), six = te.layout("100000", style);
    EXPECT_GT(one.size.x, 0);
    EXPECT_LT(one.size.x, three.size.x);
    EXPECT_LT(three.size.x, six.size.x);
    EXPECT_GT(one.lineHeight, 0);
    EXPECT_EQ(six.lines.size(), 1u);
    EXPECT_EQ(six.size.y, six.lineHeight);
    // The earlier layouts keep their values measured at size 32, so the next check compares "100"
    // at 64 with "100" at 32.
    style.size = 64;
    EXPECT_GT(te.layout("100", style).size.x, three.size.x);
    // A newline starts a new line even though no wrap width has been set here.
    EXPECT_EQ(te.layout("a\nb", style).lines.size(), 2u);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    auto font = latinFont();
    REQUIRE_FONT(font, "Latin");
    eg::TextStyle style;
    style.font = font;
    auto& te = eg::TextEngine::instance();
    const std::string text = "alpha beta gamma delta epsilon";
    const float unwrapped = te.layout(text, style).size.x;
    // The layout on the right is measured before the assignment takes effect, so "alpha beta" is
    // still unwrapped and gives its natural width.
    style.wrapWidth = te.layout("alpha beta", style).size.x;
    const auto lay = te.layout(text, style);
    ASSERT_GE(lay.lines.size(), 3u);
    EXPECT_EQ(lineText(lay.lines[0]), "alpha beta");  // exactly the width still fits
    std::string joined;
    for (const auto& line : lay.lines) {
        EXPECT_LE(lineWidth(line), style.wrapWidth) << lineText(line);
        EXPECT_NE(lineText(line).front(), ' ');
        EXPECT_NE(lineText(line).back(), ' ');
        // The spaces at the breaks belong to neither line, so putting one back between lines must
        // restore the text; a lost or repeated word would show here.
        joined += (joined.empty() ? "" : " ") + lineText(line);
    }
    EXPECT_EQ(joined, text);
    EXPECT_LE(lay.size.x, style.wrapWidth);
    EXPECT_LT(lay.size.x, unwrapped);
    EXPECT_EQ(lay.size.y, lay.lineHeight * lay.lines.size());
}

TEST(TextLayout, SplitsAWordWiderThanTheWidth) {
    auto font = latinFont();
    REQUIRE_FONT(font, "Latin");
    eg::TextStyle style;
    style.font = font;
    auto& te = eg::TextEngine::instance();
    style.wrapWidth = te.layout("abc", style).size.x;
    const auto lay = te.layout("abcdefghij", style);
    // Ten letters at the width of "abc" need several lines, but letters differ in width, so only a
    // lower bound holds for whatever font file is installed.
    ASSERT_GE(lay.lines.size(), 3u);
    std::string joined;
    for (const auto& line : lay.lines) {
        EXPECT_LE(lineWidth(line), style.wrapWidth);
        // Joined without spaces, unlike the test above: a split inside a word must neither drop
        // nor add a character.
        joined += lineText(line);
    }
    EXPECT_EQ(joined, "abcdefghij");
}

TEST(TextLayout, BreaksBetweenCjkCharactersWithoutSpaces) {
    auto font = cjkFont();
    REQUIRE_FONT(font, "CJK");
    eg::TextStyle style;
    style.font = font;
    auto& te = eg::TextEngine::instance();
    style.wrapWidth = te.layout("金币不", style).size.x;
    const auto lay = te.layout("金币不够钻石不够", style);
    // Eight characters at three to a line: 3, 3 and 2.
    ASSERT_EQ(lay.lines.size(), 3u);
    EXPECT_EQ(lineText(lay.lines[0]), "金币不");
    EXPECT_EQ(lineText(lay.lines[1]), "够钻石");
    EXPECT_EQ(lineText(lay.lines[2]), "不够");
    // Closing punctuation stays with the character before it.
    const auto punct = te.layout("金币不。够", style);
    // Three characters would fit, but the full stop would then start the second line, so the break
    // moves back one and 不 goes down with it.
    ASSERT_EQ(punct.lines.size(), 2u);
    EXPECT_EQ(lineText(punct.lines[0]), "金币");
    EXPECT_EQ(lineText(punct.lines[1]), "不。够");
}

TEST(TextLayout, InlineSpriteIsOneLineHighAndKeepsItsAspect) {
    auto font = latinFont();
    REQUIRE_FONT(font, "Latin");
    auto coin = std::make_shared<eg::Sprite>();
    // Twice as wide as high, so at one line height the run must be two line heights wide.
    coin->w = 40, coin->h = 20;
    eg::TextStyle style;
    style.font = font;
    style.sprites = {coin};
    auto& te = eg::TextEngine::instance();
    const auto lay = te.layout("<sprite=0> 100", style);
    ASSERT_EQ(lay.lines.size(), 1u);
    ASSERT_EQ(lay.lines[0].size(), 2u);
    EXPECT_EQ(lay.lines[0][0].sprite, 0);
    EXPECT_EQ(lay.lines[0][0].size.y, lay.lineHeight);
    EXPECT_EQ(lay.lines[0][0].size.x, lay.lineHeight * 2);
    // The text run keeps its leading space, so it is measured here as " 100" and not "100".
    EXPECT_EQ(lay.size.x, lay.lines[0][0].size.x + te.layout(" 100", style).size.x);
    // A sprite the set lacks keeps a square space.
    const auto missing = te.layout("<sprite=5>", style);
    EXPECT_EQ(missing.size.x, missing.lineHeight);
    // Outside text is measured as the characters it shows.
    style.parseTags = false;
    EXPECT_GT(te.layout("<sprite=0> 100", style).size.x, lay.size.x);
}

TEST(TextLayout, WithoutAFontMeasuresTheSameFallbackEverywhere) {
    // Must exist before the layout with the broken font, whose log message is checked at the end.
    eg::LogCapture log;
    eg::TextStyle style;
    style.size = 20;
    auto& te = eg::TextEngine::instance();
    const auto none = te.layout("abcd", style);
    // At size 20 each of the four characters counts as half the size, 10 pixels, and the line
    // height is 1.25 times the size.
    EXPECT_EQ(none.size.x, 40);
    EXPECT_EQ(none.lineHeight, 25);
    // A font whose file cannot be opened must measure exactly like no font at all, and its path
    // must be logged.
    auto broken = std::make_shared<eg::FontAsset>();
    broken->file = "/nonexistent/font.ttf";
    style.font = broken;
    const auto bad = te.layout("abcd", style);
    EXPECT_EQ(bad.size.x, none.size.x);
    EXPECT_EQ(bad.size.y, none.size.y);
    EXPECT_TRUE(log.contains("/nonexistent/font.ttf"));
}

// --- where lines break, script by script ---

struct BreakCase {
    const char* name;
    std::string text;
    int columns;  // the wrap width in characters of the fallback measure
    std::vector<std::string> lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

// Without a font every character is 10 pixels wide, so the cases count characters, not glyphs.
TEST_P(LineBreaks, FollowTheStandardRules) {
    const BreakCase& c = GetParam();
    eg::TextStyle style;
    style.size = 20;
    // The factor 10 is the fallback width at size 20; changing the size above means changing it
    // too.
    style.wrapWidth = static_cast<float>(c.columns * 10);
    const auto lay = eg::TextEngine::instance().layout(c.text, style);
    std::vector<std::string> got;
    for (const auto& line : lay.lines) got.push_back(lineText(line));
    EXPECT_EQ(got, c.lines);
}

// Examples of the rules: "well-known" has 10 characters for 8 columns, so it breaks after the
// hyphen. In the full stop case 金币不够 would fit in 4, but 。 may not start a line, so 够 moves down
// with it. In the coin case the limit is 60 pixels: "pay 100" would take 70, while "100" and its
// sprite, a square of the 25-pixel line height, take 55 and stay together.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaks,
    ::testing::Values(
        BreakCase{"latinAtSpaces", "the quick brown fox", 10, {"the quick", "brown fox"}},
        BreakCase{"latinAfterAHyphen", "well-known words", 8, {"well-", "known", "words"}},
        BreakCase{"chineseNeverStartsALineWithAFullStop", "金币不够。再来", 4, {"金币不", "够。再来"}},
        BreakCase{"chineseKeepsQuotesWithTheirText", "他说「好」了", 4, {"他说", "「好」了"}},
        BreakCase{"japaneseCommaStaysBehind", "今日は、いい天気", 3, {"今日", "は、い", "い天気"}},
        BreakCase{"thaiInsideWordsByTheDictionary", "ภาษาไทยง่ายนิดเดียว", 8, {"ภาษาไทย", "ง่ายนิด", "เดียว"}},
        BreakCase{"aCoinStaysWithItsNumber", "pay 100<sprite=0> now", 6, {"pay", "100<0>", "now"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- coverage ---

TEST(TextCoverage, ChecksEveryCodePoint) {
    auto latin = latinFont();
    REQUIRE_FONT(latin, "Latin");
    auto& te = eg::TextEngine::instance();
    std::string missing;
    // The newline at the end has no glyph to look for and must not count as missing.
    EXPECT_TRUE(te.covers(*latin, "Victory! 100 coins\n", &missing));
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(te.covers(*latin, "Coins 金币", &missing));
    EXPECT_EQ(missing, "金币");
    // A byte that is not valid UTF-8 counts as not covered; the list of missing characters may be
    // null.
    EXPECT_FALSE(te.covers(*latin, std::string("bad \xff byte"), nullptr));
    // These fonts are optional: without them their checks are left out and the Latin ones above
    // still count.
    if (auto cjk = cjkFont()) {
        EXPECT_TRUE(te.covers(*cjk, "金币不够 100"));
    }
    if (auto thai = thaiFont()) {
        EXPECT_TRUE(te.covers(*thai, "สวัสดี"));
        EXPECT_FALSE(te.covers(*thai, "金"));
    }
}

// --- rendering ---

TEST(TextRender, TextureIsTheLayoutPlusTheOutline) {
    auto font = latinFont();
    REQUIRE_FONT(font, "Latin");
    auto coin = std::make_shared<eg::Sprite>();
    coin->texture = std::make_shared<eg::Texture>();
    coin->texture->width = coin->texture->height = 4;
    coin->texture->rgba.assign(4 * 4 * 4, 0);
    // Opaque red, a colour neither the text nor its outline uses, so the sprite's pixels can be
    // told apart below.
    for (size_t i = 0; i < 16; ++i) coin->texture->rgba[i * 4] = 255, coin->texture->rgba[i * 4 + 3] = 255;
    coin->w = coin->h = 4;
    eg::TextStyle style;
    style.font = font;
    style.size = 40;
    style.color = eg::Color::white();
    style.outlineWidth = 2.5f;  // rounds up to a 3-pixel margin
    style.outlineColor = eg::Color::black();
    style.sprites = {coin};
    auto& te = eg::TextEngine::instance();
    const auto lay = te.layout("<sprite=0>Hi", style);
    const auto tex = te.render("<sprite=0>Hi", style);
    ASSERT_TRUE(tex);
    // The 3-pixel margin lies on both sides, hence 6 more than the layout rounded up.
    EXPECT_EQ(tex->width, static_cast<int>(std::ceil(lay.size.x)) + 6);
    EXPECT_EQ(tex->height, static_cast<int>(std::ceil(lay.size.y)) + 6);
    // Rows are packed at four bytes a pixel, which the loop below relies on when it steps through
    // the whole buffer.
    ASSERT_EQ(tex->rgba.size(), static_cast<size_t>(tex->width) * tex->height * 4);
    int white = 0, black = 0, red = 0;
    for (size_t i = 0; i < tex->rgba.size(); i += 4) {
        const uint8_t* p = &tex->rgba[i];
        // Skips clear and partly blended edge pixels, leaving those whose colour is nearly pure.
        if (p[3] < 250) continue;
        if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
        if (p[0] < 15 && p[1] < 15 && p[2] < 15) ++black;
        if (p[0] > 240 && p[1] < 15 && p[2] < 15) ++red;
    }
    // Low bounds, since the exact number of pixels depends on the shapes in the installed font.
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    EXPECT_GT(red, static_cast<int>(lay.lineHeight * lay.lineHeight) / 2);  // the sprite fills its square
    EXPECT_EQ(tex->alphaAt(0, 0), 0);
    // Empty text still gives a texture object, of width 0, rather than null.
    EXPECT_EQ(te.render("", style)->width, 0);
}

}  // namespace
