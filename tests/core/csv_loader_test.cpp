/*
 * Checks how CSVLoader turns localization text into a key-to-text table and which lines it skips
 * with a warning. A parameterized test runs each ParseCase through ParseLocalizationUI and
 * compares the table and the number of warnings. Two plain tests cover what that comparison leaves
 * open: the line index ReadCsv hands out, and the wording of the warnings. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/CSVLoader.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// One row of the table-driven test: the whole input text, the table it must give and how many
// lines must be reported. The name becomes the suffix of the test name, so it must be unique and
// hold only letters and digits.
struct ParseCase {
    const char* name;
    std::string text;
    CSVLoader::Table expected;
    // Only the count is compared here; the warning texts are checked in
    // WarningsNameTheLineAndTheReason.
    size_t warnings;
};

class ParseLocalizationTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLocalizationTest, GivesTheExpectedTable) {
    const ParseCase& c = GetParam();
    const CSVLoader::LocalizationResult result = CSVLoader::ParseLocalizationUI(c.text);
    EXPECT_EQ(result.table, c.expected);
    // On a mismatch the warnings themselves are printed, since two bare counts would not tell
    // which line was reported.
    EXPECT_EQ(result.warnings.size(), c.warnings) << ::testing::PrintToString(result.warnings);
}

// The last five rows expect warnings, one for each skipped line. RepeatedKeyKeepsTheFirst gives 2,
// for the second and the third a/b; SkippedLinesDoNotStopTheRest gives 2, for the bare "2" and the
// repeated a/b. Empty lines and surplus cells count as normal input and give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLocalizationTest,
    ::testing::Values(
        ParseCase{"EmptyText", "", {}, 0}, ParseCase{"HeaderOnly", "id,key,text", {}, 0},
        ParseCase{"HeaderOnlyWithLineFeed", "id,key,text\n", {}, 0},
        ParseCase{
            "FirstLineIsAlwaysTheHeader", "1,UI/LOADING,Loading\n2,UI/CARD,Cards", {{"UI/CARD", "Cards"}}, 0},
        ParseCase{"AsteriskStandsForComma",
                  "id,key,text\n7,UI/LOADING,Loading*please wait",
                  {{"UI/LOADING", "Loading,please wait"}},
                  0},
        ParseCase{"EveryAsteriskIsReplaced", "id,key,text\n1,a/b,**x*", {{"a/b", ",,x,"}}, 0},
        ParseCase{"CrLfReadsLikeLf",
                  "id,key,text\r\n1,a/b,One\r\n2,c/d,Two\r\n",
                  {{"a/b", "One"}, {"c/d", "Two"}},
                  0},
        ParseCase{"CarriageReturnInsideTextIsRemoved", "id,key,text\n1,a/b,On\re", {{"a/b", "One"}}, 0},
        ParseCase{"EmptyLinesAreDropped",
                  "id,key,text\n\n1,a/b,One\n\n\n2,c/d,Two\n",
                  {{"a/b", "One"}, {"c/d", "Two"}},
                  0},
        ParseCase{"CellsAfterTheThirdAreIgnored", "id,key,text\n1,a/b,Text,extra,more", {{"a/b", "Text"}}, 0},
        ParseCase{"CellsKeepTheirSpaces", "id,key,text\n1, a/b , spaced ", {{" a/b ", " spaced "}}, 0},
        ParseCase{"KeysCompareWithCase",
                  "id,key,text\n1,a/B,Upper\n2,a/b,Lower",
                  {{"a/B", "Upper"}, {"a/b", "Lower"}},
                  0},
        ParseCase{"EmptyTextIsKept", "id,key,text\n1,a/b,", {{"a/b", ""}}, 0},
        ParseCase{"FirstCellIsNotChecked", "id,key,text\nnot a number,a/b,One", {{"a/b", "One"}}, 0},
        ParseCase{"FullWidthCommaIsText",
                  "id,key,text\n1,金币不够,金币不够，快去战斗吧",
                  {{"金币不够", "金币不够，快去战斗吧"}},
                  0},
        ParseCase{"ByteOrderMarkBeforeHeader", "\xEF\xBB\xBFid,key,text\n1,a/b,One", {{"a/b", "One"}}, 0},
        ParseCase{"ShortLineIsSkipped", "id,key,text\n1,a/b\n2,c/d,Two", {{"c/d", "Two"}}, 1},
        ParseCase{"OneCellLineIsSkipped", "id,key,text\nlonely\n2,c/d,Two", {{"c/d", "Two"}}, 1},
        ParseCase{"SpacesOnlyLineIsSkipped", "id,key,text\n   \n2,c/d,Two", {{"c/d", "Two"}}, 1},
        ParseCase{
            "BlankKeyIsSkipped", "id,key,text\n1,,Nothing\n2,  ,Spaces\n3,c/d,Two", {{"c/d", "Two"}}, 2},
        ParseCase{"RepeatedKeyKeepsTheFirst",
                  "id,key,text\n1,a/b,First\n2,a/b,Second\n3,a/b,Third",
                  {{"a/b", "First"}},
                  2},
        ParseCase{"SkippedLinesDoNotStopTheRest",
                  "id,key,text\n1,a/b,One\n2\n3,a/b,Again\n4,c/d,Two",
                  {{"a/b", "One"}, {"c/d", "Two"}},
                  2}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(CSVLoaderTest, ReadCsvNumbersLinesCountingTheHeaderAndEmptyLines) {
    const std::vector<CsvData> lines = CSVLoader::ReadCsv("id,key,text\r\n\r\n1,a/b,One\n\n2,c/d,Two\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].index, 2);
    EXPECT_EQ(lines[0].data, "1,a/b,One");
    EXPECT_EQ(lines[1].index, 4);
    EXPECT_EQ(lines[1].data, "2,c/d,Two");
}

TEST(CSVLoaderTest, WarningsNameTheLineAndTheReason) {
    const CSVLoader::LocalizationResult result =
        CSVLoader::ParseLocalizationUI("id,key,text\n1,a/b,First\n2,c/d\n\n4,a/b,Second\n");
    ASSERT_EQ(result.warnings.size(), 2u);
    // Lines are counted as an editor shows them, the header being line 1.
    EXPECT_NE(result.warnings[0].find("line 3"), std::string::npos) << result.warnings[0];
    EXPECT_NE(result.warnings[0].find("fewer than three cells"), std::string::npos) << result.warnings[0];
    EXPECT_NE(result.warnings[1].find("line 5"), std::string::npos) << result.warnings[1];
    EXPECT_NE(result.warnings[1].find("\"a/b\""), std::string::npos) << result.warnings[1];
    EXPECT_NE(result.warnings[1].find("line 2"), std::string::npos) << result.warnings[1];
}

}  // namespace
