// The files every local stand-in shares: settings with a tester's override, and JSON-lines logs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/app/DataFiles.h"
#include "platform/standins/ServiceFiles.h"
#include "support/ChildProcess.h"
#include "support/DeepJson.h"
#include "service_fixture.h"

namespace {

namespace services = eg::services;
namespace fs = std::filesystem;
using json = nlohmann::json;

class ServiceFiles : public ServiceTest {
  protected:
    // Uses the services' own reader instead of raw getline, so a test sees what a later reader of
    // the log gets, with broken lines already left out.
    std::vector<json> lines(const std::string& file) const {
        return services::readJsonLines(servicesDir() / file);
    }
};

struct MergeCase {
    const char* settings;
    // Holds just the keys to change, in the nested shape of the settings file.
    json override;
    // Pointer into the merged settings and the value it must hold; none: the key must be gone.
    std::vector<std::pair<const char*, std::optional<json>>> expected;
};

// The merge goes key by key into nested sections. An override of backend.mode alone turns
// "success" into "failure" but keeps backend.latencySeconds at 0.02; replacing the whole section
// would lose it. The kept values come from the shipped settings, so a change there needs a change
// here.
TEST_F(ServiceFiles, AnOverrideReplacesOnlyTheKeysItNames) {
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
            // value() gives null for a pointer that leads nowhere, so a lost key fails as a
            // mismatch. A removed key is checked with contains(), because value() cannot tell an
            // absent key from one that holds null.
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
    // The rows are text that is no JSON at all, an object cut off halfway, valid JSON whose root
    // is an array, and an empty file. The array row shows that parsing is not enough: the root
    // must be an object before it can be merged.
    const std::vector<Case> cases = {
        {"cloud", "{not json", "/backend/mode", "success"},
        {"analytics", "{\"tokens\": {\"Launch_Event\": ", "/tokens/Launch_Event", "qa7tro"},
        {"ads", "[\"local\", {\"initialise\": \"failure\"}]", "/local/initialise", "success"},
        {"review", "", "/standIn/request", "failure"},
    };
    for (const Case& c : cases) {
        // One capture per row, so that the message and the file name checked below belong to this
        // row's read.
        eg::LogCapture log;
        writeServiceFile(std::string(c.settings) + ".json", c.text);
        EXPECT_EQ(services::readSettings(c.settings).value(json::json_pointer(c.pointer), json()), c.shipped)
            << c.settings;
        EXPECT_TRUE(log.contains("service settings are not a JSON object, ignored")) << c.settings;
        EXPECT_TRUE(log.contains(std::string("services/") + c.settings + ".json")) << "names the file";
    }
}

// The result is an empty object and not null, so a caller can still look up keys in it and get its
// fallbacks. Only the absent file under config/ is worth a message.
TEST_F(ServiceFiles, MissingSettingsAreLoggedAndReadAsEmpty) {
    eg::LogCapture log;
    EXPECT_EQ(services::readSettings("no_such_service"), json::object());
    EXPECT_TRUE(log.contains("service settings missing"));
    EXPECT_TRUE(log.contains("config/no_such_service.json"));
    EXPECT_FALSE(log.contains("services/no_such_service.json")) << "a missing override is normal";
}

TEST_F(ServiceFiles, ASettingOfTheWrongTypeReadsAsTheFallback) {
    const json settings = {{"text", "a"}, {"number", 2.5}, {"flag", false}, {"section", {{"k", 1}}}};
    // What each reader gives for the key, with the fallbacks "z", 7, true and an empty object.
    struct Case {
        const char* key;
        std::string text;
        double number;
        bool flag;
        json section;
    };
    // No reader converts between types. With 2.5 under "number", settingNumber gives 2.5, while
    // settingString gives "z", settingFlag true and settingSection an empty object. Each stored
    // value differs from its reader's fallback, so a reader that ignored the settings would fail
    // too.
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

    // Reads the raw text, because the order of the keys is part of the check. A plain
    // nlohmann::json object sorts its keys, which would put "event" before "service".
    std::ifstream in(servicesDir() / "app_analytics.jsonl");
    std::string first, second, third;
    ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
    // Two calls must give exactly two lines, so a third read has to fail.
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\{"service":"app_analytics","event":"ad_impression",)"
                                                   R"("params":\{"value":0\.25\},"user":"A1",)"
                                                   R"("time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ"\})")))
        << first;
    // Without a user id the key is left out altogether, not written as null or as empty text.
    EXPECT_EQ(second.find("\"user\""), std::string::npos) << "no user id was given";
}

TEST_F(ServiceFiles, ALineTornByAKillMidWriteDoesNotStopTheNextReader) {
    services::appendEvent("attribution", "qa7tro", {{"transactionId", "Launch_Event"}});
    // What a kill in the middle of the next write leaves: half a line, no line end.
    std::ofstream(servicesDir() / "attribution.jsonl", std::ios::app) << R"({"service":"attribution","eve)";
    // The append has to end the torn line before it writes its own. Glued to the half line, the
    // new record would be unreadable along with it and only one record would come back.
    services::appendStateLine("attribution.jsonl", json{{"event", "wm3ple"}});

    // The file now holds three lines but two records: the torn one stays in the file, and the
    // reader skips it and says so in the log.
    const auto read = lines("attribution.jsonl");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]["event"], "qa7tro");
    EXPECT_EQ(read[1]["event"], "wm3ple");
    EXPECT_TRUE(driver.log().contains("skipped a broken line"));
}

// Both ways of writing a line are tried, since each has to cope with bad text. The bytes 0xff and
// 0xfe never occur in UTF-8, and nlohmann's dump() throws on them by default, which would cost the
// whole line.
TEST_F(ServiceFiles, TextThatIsNotUtf8IsReplacedAndTheLineStillLands) {
    services::appendEvent("product_analytics", "Pass", {{"level", std::string("1_\xff")}});
    services::appendStateLine("ads.jsonl", json{{"placement", std::string("Default\xfe")}});
    const auto events = lines("product_analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    // EF BF BD is U+FFFD, the replacement character. One bad byte becomes one such character, and
    // the text before it is kept.
    EXPECT_EQ(events[0]["params"]["level"], "1_\xEF\xBF\xBD");
    const auto ads = lines("ads.jsonl");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["placement"], "Default\xEF\xBF\xBD");
}

// What a tester or an attacker can leave in place of a service file, and the phrase the one error
// line gives for it. `other` is a file beside it whose content would change the settings.
struct OddFileCase {
    const char* name;
    const char* settings;  // the override "<name>.json" under services/
    // Puts the odd thing at `file`, whose folder must exist already. Of the makers here only
    // MakeLink uses `other`, as the target of its link.
    std::function<void(const fs::path& file, const fs::path& other)> make;
    const char* pointer;  // a shipped value that must stay in force
    json shipped;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// row type.
void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

// create_symlink takes the target first and the new link second, the reverse of this function's
// parameters.
void MakeLink(const fs::path& file, const fs::path& other) { fs::create_symlink(other, file); }
// A plain open of a FIFO waits until the other end is opened too, so a careless read or append
// would block here for ever.
void MakeFifo(const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }
// The inner folder keeps the outer one from being empty, so a plain remove or a rename over it
// cannot succeed unnoticed.
void MakeFolder(const fs::path& file, const fs::path&) { fs::create_directories(file / "inner"); }
// Valid JSON that would turn local.initialise to "failure" if it were read, so the size alone is
// the reason to refuse it. The padding is 1048576 bytes (1 << 20), exactly the limit, and the text
// around it takes the file over.
void MakeLarge(const fs::path& file, const fs::path&) {
    std::string bytes = R"({"local": {"initialise": "failure"}, "pad": ")";
    bytes.append(1u << 20, 'x');
    std::ofstream(file) << bytes << "\"}";
}
// Each level takes six bytes, so 60000 levels make 360001 bytes with the inner "1". That is well
// under the size limit of 1048576, which leaves the nesting limit of 64 to refuse the file.
void MakeDeep(const fs::path& file, const fs::path&) {
    std::ofstream(file) << eg::test::NestedObjects(60000);
}

// WithParamInterface adds the rows to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class OddServiceFile : public ServiceFiles, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(OddServiceFile, AnOverrideThatIsNotAPlainFileIsIgnoredWithOneErrorAndLeftAsItIs) {
    const OddFileCase& c = GetParam();
    const fs::path file = servicesDir() / (std::string(c.settings) + ".json");
    // Lies outside the services folder, so nothing but a followed link leads to it.
    const fs::path other = driver.dataDir() / "other.json";
    // Says "success" where the shipped review settings say "failure", so following the link would
    // show as a changed value.
    const std::string otherText = R"({"standIn": {"request": "success"}, "backend": {"mode": "failure"}})";
    fs::create_directories(servicesDir());
    std::ofstream(other) << otherText;
    c.make(file, other);
    const json::json_pointer at(c.pointer);

    // A reader that waits on the file or recurses over it must fail the test, not hang or end it.
    const auto child = eg::test::RunInChild(
        [&] { return services::readSettings(c.settings).value(at, json()) == c.shipped ? 0 : 1; }, 10);
    // The order of these three matters for the message: a child killed at the deadline also has
    // exit status -1. They are ASSERTs because the reads below run in the test's own process,
    // which a hang or a crash would take down.
    ASSERT_FALSE(child.hung) << "reading the settings waited on the file";
    ASSERT_EQ(child.signal, 0) << "reading the settings crashed";
    ASSERT_EQ(child.exitStatus, 0) << "the override was applied";

    // Whatever the child remembered about faults already told ended with it, so the first read in
    // this process must still log the error.
    eg::LogCapture log;
    for (int read = 0; read < 3; ++read)
        EXPECT_EQ(services::readSettings(c.settings).value(at, json()), c.shipped);
    EXPECT_EQ(log.count(file.string()), 1) << "one error names the file, not one per read";
    // Stops the test when no line matches, before the result is used as an index into the lines.
    ASSERT_GE(log.indexOf(file.string()), 0);
    EXPECT_EQ(log.lines()[log.indexOf(file.string())].level, eg::LogLevel::Error);
    EXPECT_TRUE(log.contains(c.why));
    EXPECT_TRUE(eg::somethingAt(file)) << "an override is ignored, not moved";
    // The neighbouring file must be unchanged byte for byte, which also rules out a write through
    // the link.
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), otherText);
}

// /dev/zero has no end, so a reader that followed that link would never finish the file. The deep
// file is tried under all four settings names used here. The row names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OddServiceFile,
    ::testing::Values(
        OddFileCase{"LinkToAnotherFile", "review", MakeLink, "/standIn/request", "failure",
                    "is a symbolic link"},
        OddFileCase{"LinkToDevZero", "ads",
                    [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
                    "/local/initialise", "success", "is a symbolic link"},
        OddFileCase{"Fifo", "cloud", MakeFifo, "/backend/mode", "success", "is a FIFO"},
        OddFileCase{"Folder", "analytics", MakeFolder, "/tokens/Launch_Event", "qa7tro", "is a folder"},
        OddFileCase{"LargerThan1MiB", "ads", MakeLarge, "/local/initialise", "success",
                    "is larger than 1048576 bytes"},
        OddFileCase{"NestedTooDeepCloud", "cloud", MakeDeep, "/backend/mode", "success",
                    "nests deeper than 64 levels"},
        OddFileCase{"NestedTooDeepAds", "ads", MakeDeep, "/local/initialise", "success",
                    "nests deeper than 64 levels"},
        OddFileCase{"NestedTooDeepAnalytics", "analytics", MakeDeep, "/tokens/Launch_Event", "qa7tro",
                    "nests deeper than 64 levels"},
        OddFileCase{"NestedTooDeepReview", "review", MakeDeep, "/standIn/request", "failure",
                    "nests deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFiles, ABadOverrideIsLoggedOnceAndAMendedOneAppliesAtOnce) {
    eg::LogCapture log;
    writeServiceFile("ads.json", "{not json");
    // Nine reads of the same broken file may log one error, as the settings can be read many times
    // in a run.
    for (int read = 0; read < 9; ++read) services::readSettings("ads");
    EXPECT_EQ(log.count("services/ads.json"), 1);
    // The very next read must see the mended text, so neither the settings nor the earlier failure
    // may be held on to.
    writeServiceFile("ads.json", R"({"local": {"initialise": "failure"}})");
    EXPECT_EQ(services::readSettings("ads").value(json::json_pointer("/local/initialise"), json()),
              "failure");
    writeServiceFile("ads.json", "{broken again");
    services::readSettings("ads");
    // The same capture still holds the first error, so the total is 1 + 1 = 2. The good read in
    // between is what lets the fault be told again.
    EXPECT_EQ(log.count("services/ads.json"), 2) << "a new fault after a mend is told again";
}

// A kind of thing in a file's place, made beside `other`, and the phrase the error gives for it.
struct OddKindCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& other)> make;
    const char* why;
};

void PrintTo(const OddKindCase& c, std::ostream* os) { *os << c.name; }

class OddStateFile : public ServiceFiles, public ::testing::WithParamInterface<OddKindCase> {};

TEST_P(OddStateFile, ReadsAsNoneWithOneErrorWithoutWaitingOnIt) {
    const OddKindCase& c = GetParam();
    const fs::path file = servicesDir() / "remote_config.json";
    const fs::path other = driver.dataDir() / "other.json";
    fs::create_directories(servicesDir());
    // Valid state text, so a reader that followed the link would return it and the child would
    // exit with 1.
    std::ofstream(other) << R"({"VersionControl": "99.0"})";
    c.make(file, other);

    // The result is turned into an exit status, since the child's memory is lost to the test: 1
    // when a state came back, 0 when there was none.
    const auto child =
        eg::test::RunInChild([] { return services::readState("remote_config.json") ? 1 : 0; }, 10);
    ASSERT_FALSE(child.hung) << "reading the state waited on the file";
    ASSERT_EQ(child.signal, 0) << "reading the state crashed";
    ASSERT_EQ(child.exitStatus, 0) << "the file was read";

    eg::LogCapture log;
    // Two reads, one error: as with the overrides, a fault that lasts is not logged at each read.
    EXPECT_FALSE(services::readState("remote_config.json"));
    EXPECT_FALSE(services::readState("remote_config.json"));
    EXPECT_EQ(log.count(file.string()), 1);
    EXPECT_TRUE(log.contains(c.why));
}

// State files obey the same limits on size and nesting as the overrides, and the errors use the
// same phrases.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OddStateFile,
    ::testing::Values(OddKindCase{"LinkToAnotherFile", MakeLink, "is a symbolic link"},
                      OddKindCase{"Fifo", MakeFifo, "is a FIFO"},
                      OddKindCase{"Folder", MakeFolder, "is a folder"},
                      OddKindCase{"LargerThan1MiB", MakeLarge, "is larger than 1048576 bytes"},
                      OddKindCase{"NestedTooDeep", MakeDeep, "nests deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFiles, AStateFileIsNeverWrittenThroughALink) {
    const fs::path victim = driver.dataDir() / "victim.json";
    std::ofstream(victim) << "keep me";
    fs::create_directories(servicesDir());
    // A link planted as the temporary file of the next write, and a state file that is a link.
    fs::create_symlink(victim, servicesDir() / "accounts.json.tmp");
    // This write must succeed although a link waits at its temporary name. Opening that name as it
    // stands would follow the link and overwrite the victim, so the link has to go first.
    EXPECT_TRUE(services::writeState("accounts.json", json{{"accounts", json::object()}}));
    // symlink_status looks at the entry itself; status() would follow a link and report its target
    // as a regular file.
    EXPECT_EQ(fs::symlink_status(servicesDir() / "accounts.json").type(), fs::file_type::regular);
    fs::create_symlink(victim, servicesDir() / "cloud_session.json");
    eg::LogCapture log;
    // A link at the final name is handled differently from one at the temporary name: the write is
    // refused with false and the link stays where it is.
    EXPECT_FALSE(services::writeState("cloud_session.json", json{{"playerId", "abc"}}));
    EXPECT_TRUE(log.contains("is a symbolic link"));
    EXPECT_EQ(fs::symlink_status(servicesDir() / "cloud_session.json").type(), fs::file_type::symlink);
    // One check at the end covers both writes, since both links point at this file.
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

class OddLogFile : public ServiceFiles, public ::testing::WithParamInterface<OddKindCase> {};

TEST_P(OddLogFile, IsNeverAppendedToAndTheFaultIsToldOnce) {
    const OddKindCase& c = GetParam();
    const fs::path file = servicesDir() / "analytics.jsonl";
    // The save stands in for the file a link points at: appending to it would lose the player's
    // coins at the next start.
    const fs::path save = driver.dataDir() / "Resources/data/user/userdata.json";
    fs::create_directories(save.parent_path());
    fs::create_directories(servicesDir());
    std::ofstream(save) << R"({"userForeverData":{"currentCoin":900.0}})";
    c.make(file, save);

    // The body returns 0 whatever happens, so this part checks just that the append comes back in
    // time.
    const auto child = eg::test::RunInChild(
        [] {
            services::appendEvent("analytics", "Pass", json::object());
            return 0;
        },
        10);
    ASSERT_FALSE(child.hung) << "the append waited on the file";

    eg::LogCapture log;
    services::appendEvent("analytics", "Pass", json::object());
    // A different event on the same file must not log again: the fault belongs to the file, not to
    // the event.
    services::appendEvent("analytics", "Fail", json::object());
    EXPECT_EQ(log.count(file.string()), 1);
    EXPECT_TRUE(log.contains(c.why));
    // The save is compared as raw text, so even one appended line after the valid JSON would show.
    std::ifstream in(save);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              R"({"userForeverData":{"currentCoin":900.0}})");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddLogFile,
                         ::testing::Values(OddKindCase{"LinkToTheSave", MakeLink, "is a symbolic link"},
                                           OddKindCase{"Fifo", MakeFifo, "is a FIFO"},
                                           OddKindCase{"Folder", MakeFolder, "is a folder"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
