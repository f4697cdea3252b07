// The analytics accounts' settings as shipped.
#include <gtest/gtest.h>

#include <regex>

#include "analytics_fixture.h"

using eg::test::ServicesTest;

namespace {

// Reads the analytics settings without an override and checks their shape: exactly 29 tokens of
// six lower-case letters or digits, a key of 32 capitals or digits, and an ad platform that is not
// empty.
TEST_F(ServicesTest, TheShippedAccountSettingsHaveTheirForms) {
    const nlohmann::json settings = eg::services::readSettings("analytics");
    const std::regex token("[a-z0-9]{6}");
    ASSERT_EQ(settings["tokens"].size(), 29u);
    for (const auto& [name, value] : settings["tokens"].items())
        EXPECT_TRUE(std::regex_match(value.get<std::string>(), token)) << name;
    EXPECT_TRUE(std::regex_match(settings["installAttributionApiKey"].get<std::string>(),
                                 std::regex("[A-Z0-9]{32}")));
    EXPECT_FALSE(settings["adPlatform"].get<std::string>().empty());
}

}  // namespace
