// Every text of every offered language has a glyph in its group's font, so no label draws boxes;
// and each group's outline material names the same face with an outline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/data/Utility.h"
#include "core/localization/CSVLoader.h"
#include "platform/render/TextEngine.h"
#include "platform/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, with no newline translation; a file that cannot be opened gives an
// empty string, not an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FontCoverage : public testing::TestWithParam<const char*> {
  protected:
    eg::Resources resources{eg::Resources::defaultRoot()};

    // Both tests differ only in the suffix they pass, so languages that map to one group load the
    // same asset.
    std::shared_ptr<eg::FontAsset> Font(const std::string& code, const char* suffix) {
        return resources.font("Local/font/localization_" + Utility::CheckLanguageGroup(code) + suffix);
    }
};

TEST_P(FontCoverage, EveryTextHasItsGlyphs) {
    const std::string code = GetParam();
    // For "en" this is data/csv/localization/en/localization_en_ui.csv under the resource root.
    const fs::path file =
        resources.root() / "data/csv/localization" / code / ("localization_" + code + "_ui.csv");
    ASSERT_TRUE(fs::exists(file)) << file;
    const auto parsed = CSVLoader::ParseLocalizationUI(ReadText(file));
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(parsed.warnings.empty()) << parsed.warnings.front();
    // With an empty table the loop below would pass without checking a single text.
    ASSERT_FALSE(parsed.table.empty());

    auto font = Font(code, "_font");
    ASSERT_TRUE(font) << "the font of the group " << Utility::CheckLanguageGroup(code)
                      << " is not installed (scripts/deps.sh installs it)";
    for (const auto& [key, text] : parsed.table) {
        std::string missing;
        // EXPECT rather than ASSERT, so one run lists every text that lacks a glyph.
        EXPECT_TRUE(eg::TextEngine::instance().covers(*font, text, &missing))
            << code << " " << key << ": no glyph for \"" << missing << "\" in " << font->file;
    }
}

TEST_P(FontCoverage, TheOutlineMaterialIsTheSameFaceWithAnOutline) {
    const std::string code = GetParam();
    auto font = Font(code, "_font");
    auto outline = Font(code, "_font_outline");
    ASSERT_TRUE(font);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->file, font->file);
    // One font file can hold several faces, so equal paths alone do not prove the same face.
    EXPECT_EQ(outline->faceIndex, font->faceIndex);
    EXPECT_GT(outline->outlineWidth, 0);
    EXPECT_EQ(font->outlineWidth, 0);
}

// The code becomes the test name's ending, as in EveryTextHasItsGlyphs/zhs, so it must be unique
// and hold no hyphen.
INSTANTIATE_TEST_SUITE_P(OfferedLanguages, FontCoverage,
                         testing::Values("en", "zhs", "zht", "ja", "ko", "fr", "pt", "de", "es", "th", "id"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
