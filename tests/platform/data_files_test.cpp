// The nesting limit on JSON from outside: counted as the parser would nest, with brackets inside
// strings left out, so a value at the limit still reads and one level more is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/DataFiles.h"
#include "support/DeepJson.h"

namespace {

TEST(JsonNesting, TheLimitCountsOnlyTheBracketsThatNest) {
    struct Case {
        const char* name;
        std::string text;
        bool deeper;  // than 3 levels
    };
    const std::vector<Case> cases = {
        {"three levels", R"({"a": [{"b": 1}]})", false},
        {"four levels", R"({"a": [{"b": [1]}]})", true},
        {"siblings do not add up", R"([[[1]], [[2]], [[3]]])", false},
        {"brackets in a string", R"([["[[[[{{{{"]])", false},
        {"an escaped quote keeps the string open", R"([["\"[[[["]])", false},
        {"an escaped backslash ends before the quote", R"([["\\"], [[[1]]]])", true},
    };
    for (const Case& c : cases) EXPECT_EQ(eg::nestsDeeperThan(c.text, 3), c.deeper) << c.name;
}

TEST(JsonNesting, OutsideJsonReadsAtSixtyFourLevelsAndIsRefusedAtSixtyFive) {
    std::string why;
    EXPECT_FALSE(eg::parseOutsideJson(eg::test::NestedArrays(64), &why).is_discarded()) << why;
    EXPECT_TRUE(eg::parseOutsideJson(eg::test::NestedArrays(65), &why).is_discarded());
    EXPECT_EQ(why, "nests deeper than 64 levels");
    EXPECT_TRUE(eg::parseOutsideJson(R"({"a": )", &why).is_discarded());
    EXPECT_EQ(why, "does not parse as JSON");
}

}  // namespace
