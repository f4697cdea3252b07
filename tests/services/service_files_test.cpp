// The files every local stand-in shares: settings with a tester's override, and JSON-lines logs.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/services/ServiceFiles.h"
#include "service_fixture.h"

namespace {

namespace services = eg::services;
using json = nlohmann::json;

// Checks how shipped settings merge with a tester's override, how the typed readers fall back, and
// how log lines are written and read again. A settings test puts an override into the services
// folder of the driver's data folder, then calls readSettings and looks values up by JSON pointer.
// A log test appends through appendEvent or appendStateLine and reads the result as raw text where
// the exact form matters, otherwise through lines(). The override must be on disk before
// readSettings runs; the data folder belongs to one test, so no file carries over to the next.
class ServiceFiles : public ServiceTest {
  protected:
    // Lines that do not parse are skipped by the reader, so the size of the result counts only the
    // readable records.
    std::vector<json> lines(const std::string& file) const {
        return services::readJsonLines(servicesDir() / file);
    }
};

struct MergeCase {
    // Base name used twice: as the argument of readSettings and, with ".json" added, as the name
    // of the override file.
    const char* settings;
    json override;
    // Pointer into the merged settings and the value it must hold; none: the key must be gone.
    std::vector<std::pair<const char*, std::optional<json>>> expected;
};

TEST_F(ServiceFiles, AnOverrideReplacesOnlyTheKeysItNames) {
    // The cases share one data folder but name different settings, so an override written for one
    // cannot reach another. In the first, only /backend/mode changes to "failure"; its neighbour
    // latencySeconds keeps 0.02, which shows that sections merge key by key instead of being
    // replaced whole.
    const std::vector<MergeCase> cases = {
        {"cloud",
         {{"backend", {{"mode", "failure"}}}},
         {{"/backend/mode", json("failure")},
          {"/backend/latencySeconds", json(0.02)},  // kept from the shipped section
          {"/core/mode", json("success")}}},
        {"analytics",
         {{"tokens", {{"Launch_Event", "zz9zzz"}}}, {"adPlatform", nullptr}},
         {{"/tokens/Launch_Event", json("zz9zzz")},
          {"/tokens/Launch_User", json("wm3ple")},
          {"/adPlatform", std::nullopt}}},  // a null in the override removes the key
        {"ads",
         {{"local", {{"answerSeconds", 0}}}},
         {{"/local/answerSeconds", json(0)}, {"/appKey", json("1c9a3e5f7")}}},
    };
    for (const MergeCase& c : cases) {
        writeServiceFile(std::string(c.settings) + ".json", c.override.dump());
        const json settings = services::readSettings(c.settings);
        for (const auto& [pointer, value] : c.expected) {
            const json::json_pointer at(pointer);
            // A key that is absent reads as null here, so it shows up as a failed comparison and
            // not as an exception.
            if (value)
                EXPECT_EQ(settings.value(at, json()), *value) << c.settings << pointer;
            else
                EXPECT_FALSE(settings.contains(at)) << c.settings << pointer;
        }
    }
}

TEST_F(ServiceFiles, ABrokenOverrideIsLoggedAndTheShippedSettingsStay) {
    struct Case {
        const char* settings;
        const char* text;
        const char* pointer;
        json shipped;
    };
    // Three texts cannot be parsed: plain garbage, an object cut off halfway and an empty file.
    // The "ads" text is valid JSON but an array, so it is refused for its type alone.
    const std::vector<Case> cases = {
        {"cloud", "{not json", "/backend/mode", "success"},
        {"analytics", "{\"tokens\": {\"Launch_Event\": ", "/tokens/Launch_Event", "qa7tro"},
        {"ads", "[\"local\", {\"initialise\": \"failure\"}]", "/local/initialise", "success"},
        {"review", "", "/standIn/request", "failure"},
    };
    for (const Case& c : cases) {
        // One capture per case, so a message logged for an earlier case cannot satisfy the checks
        // of a later one.
        eg::LogCapture log;
        writeServiceFile(std::string(c.settings) + ".json", c.text);
        EXPECT_EQ(services::readSettings(c.settings).value(json::json_pointer(c.pointer), json()), c.shipped)
            << c.settings;
        EXPECT_TRUE(log.contains("service settings are not a JSON object, ignored")) << c.settings;
        EXPECT_TRUE(log.contains(std::string("services/") + c.settings + ".json")) << "names the file";
    }
}

TEST_F(ServiceFiles, MissingSettingsAreLoggedAndReadAsEmpty) {
    eg::LogCapture log;
    // The result is an empty object and not null, so callers can look keys up in it without a
    // check.
    EXPECT_EQ(services::readSettings("no_such_service"), json::object());
    EXPECT_TRUE(log.contains("service settings missing"));
    EXPECT_TRUE(log.contains("config/no_such_service.json"));
    EXPECT_FALSE(log.contains("services/no_such_service.json")) << "a missing override is normal";
}

TEST_F(ServiceFiles, ASettingOfTheWrongTypeReadsAsTheFallback) {
    // The stored values differ from the fallbacks, so the two cannot be confused: "flag" holds
    // false where the fallback is true. Reading "number" gives "z", 2.5, true and an empty object,
    // since no reader converts from another type.
    const json settings = {{"text", "a"}, {"number", 2.5}, {"flag", false}, {"section", {{"k", 1}}}};
    // What each reader gives for the key, with the fallbacks "z", 7, true and an empty object.
    struct Case {
        const char* key;
        std::string text;
        double number;
        bool flag;
        json section;
    };
    const std::vector<Case> cases = {
        {"text", "a", 7, true, json::object()},    {"number", "z", 2.5, true, json::object()},
        {"flag", "z", 7, false, json::object()},   {"section", "z", 7, true, {{"k", 1}}},
        {"missing", "z", 7, true, json::object()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services::settingString(settings, c.key, "z"), c.text) << c.key;
        EXPECT_EQ(services::settingNumber(settings, c.key, 7), c.number) << c.key;
        EXPECT_EQ(services::settingFlag(settings, c.key, true), c.flag) << c.key;
        EXPECT_EQ(services::settingSection(settings, c.key), c.section) << c.key;
    }
}

TEST_F(ServiceFiles, AnEventIsOneJsonLineWithServiceNameParametersUserAndUtcTime) {
    services::appendEvent("app_analytics", "ad_impression", {{"value", 0.25}}, std::string("A1"));
    services::appendEvent("app_analytics", "Launch_Event", json::object());

    // Read as raw text because parsing would hide the layout. The pattern demands the order
    // service, event, params, user, time, which is not the alphabetical order that a plain
    // nlohmann::json object is dumped in.
    std::ifstream in(servicesDir() / "app_analytics.jsonl");
    std::string first, second, third;
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\{"service":"app_analytics","event":"ad_impression",)"
                                                   R"("params":\{"value":0\.25\},"user":"A1",)"
                                                   R"("time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})")))
        << first;
    EXPECT_EQ(second.find("\"user\""), std::string::npos) << "no user id was given";
}

TEST_F(ServiceFiles, ALineTornByAKillMidWriteDoesNotStopTheNextReader) {
    services::appendEvent("attribution", "qa7tro", {{"transactionId", "Launch_Event"}});
    // What a kill in the middle of the next write leaves: half a line, no line end.
    std::ofstream(servicesDir() / "attribution.jsonl", std::ios::app) << R"({"service":"attribution","eve)";
    // The append has to end the torn half before writing its own record. Joined to that half,
    // "wm3ple" would be lost in one broken line and the reader would return one record instead of
    // two.
    services::appendStateLine("attribution.jsonl", json{{"event", "wm3ple"}});

    const auto read = lines("attribution.jsonl");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]["event"], "qa7tro");
    EXPECT_EQ(read[1]["event"], "wm3ple");
    EXPECT_TRUE(driver.log().contains("skipped a broken line"));
}

TEST_F(ServiceFiles, TextThatIsNotUtf8IsReplacedAndTheLineStillLands) {
    // The bytes 0xff and 0xfe never occur in UTF-8, and nlohmann's dump throws on them by default.
    // Both writers must replace such a byte with U+FFFD, which is EF BF BD in UTF-8.
    services::appendEvent("product_analytics", "Pass", {{"level", std::string("1_\xff")}});
    services::appendStateLine("ads.jsonl", json{{"placement", std::string("Default\xfe")}});
    const auto events = lines("product_analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["level"], "1_\xEF\xBF\xBD");
    const auto ads = lines("ads.jsonl");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["placement"], "Default\xEF\xBF\xBD");
}

}  // namespace
