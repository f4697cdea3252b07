// The stand-ins' JSON-lines logs and settings files.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "analytics_fixture.h"

using eg::test::ServicesTest;

namespace {

namespace analytics = eg::analytics;

// Events are appended and settings loaded through the analytics functions, then checked in the raw
// log file, in the parsed lines or in the engine's own log. The data folder is fresh for each
// test, so the line counts are exact. Tests of overrides write their file first and load the
// settings afterwards, because the merge is made on loading.
TEST_F(ServicesTest, AnEventIsOneJsonLineWithServiceNameParametersUserAndUtcTime) {
    analytics::appendServiceEvent("app_analytics", "ad_impression", {{"value", 0.25}}, std::string("A1"));
    analytics::appendServiceEvent("app_analytics", "Launch_Event", nlohmann::json::object());

    std::ifstream in(analytics::serviceLogPath("app_analytics"));
    std::string first, second, third;
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    // The third read has to fail: two events make two lines and nothing more.
    EXPECT_FALSE(std::getline(in, third));
    // The whole line has to match, so the order of the keys is fixed too: service, event, params,
    // user, time.
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\{"service":"app_analytics","event":"ad_impression",)"
                                                   R"("params":\{"value":0\.25\},"user":"A1",)"
                                                   R"("time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})")))
        << first;
    EXPECT_EQ(second.find("\"user\""), std::string::npos) << "no user id was given";
}

TEST_F(ServicesTest, ALineTornByAKillMidWriteDoesNotStopTheNextReader) {
    analytics::appendServiceEvent("attribution", "qa7tro", {{"transactionId", "Launch_Event"}});
    // What a kill in the middle of the next write leaves: half a line, no line end.
    std::ofstream(analytics::serviceLogPath("attribution"), std::ios::app)
        << R"({"service":"attribution","eve)";
    // This write has to begin on a new line. Joined to the torn half, the event would be lost
    // together with it.
    analytics::appendServiceEvent("attribution", "wm3ple", {{"transactionId", "Launch_User"}});

    const auto lines = Lines("attribution");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "qa7tro");
    EXPECT_EQ(lines[1]["event"], "wm3ple");
    EXPECT_TRUE(driver->log().contains("skipped a broken line"));
}

TEST_F(ServicesTest, TextThatIsNotUtf8IsReplacedAndTheEventStillLands) {
    // The byte 0xFF never occurs in UTF-8, and the JSON library's default dump throws on it. The
    // log holds U+FFFD instead, the three bytes EF BF BD.
    analytics::appendServiceEvent("product_analytics", "Pass", {{"level", std::string("1_\xff")}});
    const auto lines = Lines("product_analytics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["level"], "1_\xEF\xBF\xBD");
}

TEST_F(ServicesTest, ATestersOverrideIsMergedOverTheShippedSettings) {
    // Objects merge key by key, so one token changes and its neighbours stay, while a null removes
    // its key altogether.
    Override("analytics", {{"tokens", {{"Launch_Event", "zz9zzz"}}}, {"adPlatform", nullptr}});
    const nlohmann::json settings = analytics::loadServiceSettings("analytics");
    EXPECT_EQ(settings["tokens"]["Launch_Event"], "zz9zzz");
    EXPECT_EQ(settings["tokens"]["Launch_User"], "wm3ple") << "what the override leaves alone stays";
    EXPECT_FALSE(settings.contains("adPlatform"));
}

TEST_F(ServicesTest, ABrokenOverrideIsLoggedAndTheShippedSettingsStay) {
    std::filesystem::create_directories(driver->dataDir() / "services");
    // Text that does not parse must not cost the shipped values: the override is dropped as a
    // whole.
    std::ofstream(driver->dataDir() / "services/analytics.json") << "{ not json";
    const nlohmann::json settings = analytics::loadServiceSettings("analytics");
    EXPECT_EQ(settings["tokens"]["Launch_Event"], "qa7tro");
    EXPECT_TRUE(driver->log().contains("not a JSON object"));
}

TEST_F(ServicesTest, MissingSettingsAreLoggedAndReadAsEmpty) {
    // The result is an empty object and not null, so a caller can go on looking up keys in it.
    EXPECT_EQ(analytics::loadServiceSettings("no_such_service"), nlohmann::json::object());
    EXPECT_TRUE(driver->log().contains("config/no_such_service"));
}

TEST_F(ServicesTest, TheShippedAccountSettingsHaveTheirForms) {
    const nlohmann::json settings = analytics::loadServiceSettings("analytics");
    const std::regex token("[a-z0-9]{6}");
    // The count is exact, so adding or removing a shipped token means changing it here.
    ASSERT_EQ(settings["tokens"].size(), 29u);
    for (const auto& [name, value] : settings["tokens"].items())
        EXPECT_TRUE(std::regex_match(value.get<std::string>(), token)) << name;
    EXPECT_TRUE(std::regex_match(settings["installAttributionApiKey"].get<std::string>(),
                                 std::regex("[A-Z0-9]{32}")));
    EXPECT_FALSE(settings["adPlatform"].get<std::string>().empty());
}

}  // namespace
