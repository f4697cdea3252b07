#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/localization/CSVLoader.h"

namespace {

// Every code of the language enumeration; the first eleven are offered in the settings popup,
// the others ship a copy of the English table until they are translated.
const std::vector<std::string> kAllCodes = {"en", "zhs",  "zht", "ja", "ko", "fr", "pt", "de", "es", "th",
                                            "id", "ptbr", "it",  "vi", "ru", "ar", "pl", "nl", "tr", "hi"};
const std::vector<std::string> kTranslatedCodes = {"zhs", "zht", "ja", "ko", "fr",
                                                   "pt",  "de",  "es", "th", "id"};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TablePath(const std::string& code) {
    return std::string(EGGFRONT_TEST_SOURCE_DIR) + "/resources/data/csv/localization/" + code +
           "/localization_" + code + "_ui.csv";
}

const std::vector<std::string>& ListedKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> result;
        std::istringstream lines(
            ReadFile(std::string(EGGFRONT_TEST_SOURCE_DIR) + "/tests/core/localization_keys.txt"));
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            result.push_back(line);
        }
        return result;
    }();
    return keys;
}

CSVLoader::LocalizationResult LoadTable(const std::string& code) {
    return CSVLoader::ParseLocalizationUI(ReadFile(TablePath(code)));
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

TEST(LocalizationKeysTest, KeyListIsUsable) {
    const std::vector<std::string>& keys = ListedKeys();
    ASSERT_FALSE(keys.empty()) << "could not read the key list";
    std::set<std::string> seen;
    for (const std::string& key : keys) {
        EXPECT_TRUE(seen.insert(key).second) << "listed twice: " << key;
        // A comma would split the key across two cells of the table.
        EXPECT_EQ(key.find(','), std::string::npos) << key;
    }
}

class LocalizationTableTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LocalizationTableTest, LoadsWithoutWarnings) {
    const std::string text = ReadFile(TablePath(GetParam()));
    ASSERT_FALSE(text.empty()) << "missing or empty table " << TablePath(GetParam());
    EXPECT_EQ(CSVLoader::ParseLocalizationUI(text).warnings, std::vector<std::string>{});
}

TEST_P(LocalizationTableTest, GivesEveryListedKeyATextAndHoldsNoOtherKey) {
    const CSVLoader::Table table = LoadTable(GetParam()).table;
    const std::vector<std::string>& keys = ListedKeys();
    for (const std::string& key : keys) {
        const auto entry = table.find(key);
        if (entry == table.end()) {
            ADD_FAILURE() << GetParam() << " lacks " << key;
        } else {
            EXPECT_FALSE(IsBlank(entry->second)) << GetParam() << " has no text for " << key;
        }
    }
    const std::set<std::string> listed(keys.begin(), keys.end());
    for (const auto& [key, text] : table) {
        EXPECT_TRUE(listed.count(key)) << GetParam() << " holds the unlisted key \"" << key << "\"";
    }
}

TEST_P(LocalizationTableTest, WritesCommasInTextsAsAsterisks) {
    // A raw comma would cut the text short, and the parser keeps quiet about extra cells.
    for (const CsvData& line : CSVLoader::ReadCsv(ReadFile(TablePath(GetParam())))) {
        EXPECT_EQ(std::count(line.data.begin(), line.data.end(), ','), 2)
            << GetParam() << " line " << line.index + 1 << ": " << line.data;
    }
}

TEST_P(LocalizationTableTest, StageTitleKeepsItsTrailingSpace) {
    // The top bar joins the stage number straight to this text; editors that trim trailing
    // whitespace would glue the two together.
    const CSVLoader::Table table = LoadTable(GetParam()).table;
    const auto title = table.find("UI/CURRENTLEVEL");
    ASSERT_NE(title, table.end());
    ASSERT_FALSE(title->second.empty());
    EXPECT_EQ(title->second.back(), ' ') << GetParam() << ": \"" << title->second << "\"";
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LocalizationTableTest, ::testing::ValuesIn(kAllCodes),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(LocalizationTranslationTest, OfferedLanguagesAreNotEnglishCopies) {
    const CSVLoader::Table english = LoadTable("en").table;
    ASSERT_FALSE(english.empty());
    for (const std::string& code : kTranslatedCodes) {
        const CSVLoader::Table table = LoadTable(code).table;
        size_t same = 0;
        for (const auto& [key, text] : english) {
            const auto entry = table.find(key);
            if (entry != table.end() && entry->second == text) ++same;
        }
        // A few words are the same in several languages ("Lv.", "Shop"); most must not be.
        EXPECT_LT(same * 4, english.size()) << code << " repeats " << same << " English texts";
    }
}

}  // namespace
