// The cloud guest login against the local backend: first run, reuse, failure and time-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/app/App.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "services/cloud/CloudGuestAuth.h"
#include "services/cloud/CloudLoginControl.h"
#include "service_fixture.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

namespace {

// A snapshot taken when the awaiting code resumes. The flag resumed tells a login that ended
// without an id from one that never came back.
struct Seen {
    std::optional<std::string> userID;
    bool network = false;
    bool resumed = false;
};

class CloudLogin : public ServiceTest {
  protected:
    eg::App& app() { return driver.engine().app(); }

    // Awaits the login the way the start-up does and notes what it sees on resuming.
    eg::Task<void> LoginAndLook(Seen& seen) {
        // The task writes through the reference, so the caller's Seen must outlive it.
        eg::Object* holder = driver.engine().scene().createObject("InitManager");
        auto login = holder->addComponent<CloudLoginControl>()->Init();
        co_await login;
        // Copied at the moment of resuming, which proves that the id was stored before the waiting
        // code went on. Reading it after the task has ended could not show that order.
        seen.userID = GameData::userForeverData->userID;
        seen.network = MiscData::network;
        seen.resumed = true;
    }
    // Fits logins that end within maxSeconds. If that runs out, the failure is recorded and the
    // Seen comes back with resumed still false.
    Seen login(double maxSeconds = 5) {
        Seen seen;
        auto task = LoginAndLook(seen);
        EXPECT_TRUE(runUntilDone(task, maxSeconds));
        return seen;
    }
};

TEST_F(CloudLogin, AFirstRunCreatesTheGuestIdAndTheAccountAndStoresThePlayerIdBeforeResuming) {
    ASSERT_FALSE(app().hasKey("guest_id"));
    // The capture begins before the login so that it holds the lines the login writes.
    eg::LogCapture log;
    const Seen seen = login();
    const std::string guest = app().getString("guest_id");
    EXPECT_TRUE(
        std::regex_match(guest, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << guest;
    EXPECT_TRUE(MiscData::isNewID);
    const nlohmann::json accounts = readServiceFile("accounts.json");
    ASSERT_TRUE(accounts.contains("accounts") && accounts["accounts"].contains(guest));
    const std::string playerId = accounts["accounts"][guest]["playerId"];
    ASSERT_TRUE(seen.resumed);
    EXPECT_EQ(seen.userID, playerId);
    EXPECT_TRUE(seen.network);
    EXPECT_TRUE(log.contains("generated a new guest id"));
    EXPECT_TRUE(log.contains("guest login succeeded, player id " + playerId));
    // The guest id alone is enough to get the same player back, so no log line may contain it, not
    // even those about creating it.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(guest), std::string::npos) << line.text;
}

TEST_F(CloudLogin, ALaterRunReusesTheGuestIdAndGetsTheSamePlayer) {
    const Seen first = login();
    const std::string guest = app().getString("guest_id");
    // Undoes what the first login left in memory, as a new process would. Otherwise the checks
    // below could pass on leftovers; the stored guest id stays.
    MiscData::isNewID = false;
    GameData::userForeverData->userID.reset();
    eg::LogCapture log;
    const Seen second = login();
    EXPECT_EQ(app().getString("guest_id"), guest);
    EXPECT_FALSE(MiscData::isNewID);
    EXPECT_FALSE(log.contains("generated a new guest id"));
    EXPECT_EQ(second.userID, first.userID);
    EXPECT_EQ(readServiceFile("accounts.json")["accounts"].size(), 1u);
}

TEST_F(CloudLogin, AGuestIdOfBlanksIsSentUnchanged) {
    // Only a missing id leads to a new one. Three spaces count as stored and are neither trimmed
    // nor replaced.
    app().setString("guest_id", "   ");
    login();
    EXPECT_EQ(app().getString("guest_id"), "   ");
    EXPECT_TRUE(readServiceFile("accounts.json")["accounts"].contains("   "));
    EXPECT_FALSE(MiscData::isNewID);
}

TEST_F(CloudLogin, AFailureLeavesThePlayerIdAndClearsTheNetworkFlag) {
    setCloud({{"backend", {{"mode", "failure"}}}});
    // Both values are set so that a change would show: the id must survive the failure, while the
    // flag must go from true to false.
    GameData::userForeverData->userID = "FROMSAVE";
    MiscData::network = true;
    eg::LogCapture log;
    const Seen seen = login();
    ASSERT_TRUE(seen.resumed);
    EXPECT_EQ(seen.userID, "FROMSAVE");
    EXPECT_FALSE(seen.network);
    ASSERT_GE(log.indexOf("guest login failed"), 0);
    EXPECT_EQ(log.lines()[log.indexOf("guest login failed")].level, eg::LogLevel::Error);
    EXPECT_TRUE(log.contains("ConnectionError")) << "the backend's report is in the line";
}

TEST_F(CloudLogin, AFirstRunThatFailsKeepsNoPlayerId) {
    setCloud({{"backend", {{"mode", "failure"}}}});
    const Seen seen = login();
    EXPECT_FALSE(seen.userID.has_value());
    EXPECT_TRUE(app().hasKey("guest_id")) << "the id is kept for the next try";
}

TEST_F(CloudLogin, ABackendThatNeverAnswersTimesOutInRealTime) {
    setCloud({{"backend", {{"mode", "silent"}}}, {"login", {{"timeoutSeconds", 0.5}}}});
    eg::LogCapture log;
    // At this scale a limit of 0.5 seconds counted in game time would take 50 real seconds, far
    // beyond the one second allowed below.
    driver.engine().timeScale = 0.01f;  // the limit is real time, not game time
    Seen seen;
    auto task = LoginAndLook(seen);
    // Long enough to show that the login is waiting, but it must stay below the half second limit.
    driver.frames(20);
    EXPECT_FALSE(task.done()) << "still waiting before the limit";
    EXPECT_TRUE(runUntilDone(task, 1));
    EXPECT_FALSE(seen.network);
    EXPECT_TRUE(log.contains("no answer within"));
}

TEST_F(CloudLogin, ALimitBelowZeroIsTheDefaultTenSecondsWithAWarning) {
    setCloud({{"backend", {{"mode", "silent"}}}, {"login", {{"timeoutSeconds", -5}}}});
    eg::LogCapture log;
    Seen seen;
    // The task is driven directly because login() gives up after 5 seconds and would report a
    // failure before the default limit is reached.
    auto task = LoginAndLook(seen);
    // The same task is carried on by the next call, so the default of 10 seconds has to fall
    // between 9.5 and 10.5.
    EXPECT_FALSE(runUntilDone(task, 9.5));
    EXPECT_TRUE(runUntilDone(task, 1));
    const int line = log.indexOf("cloud.login.timeoutSeconds is -5");
    ASSERT_GE(line, 0);
    EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Warning);
}

TEST_F(CloudLogin, AnAnswerAfterTheTimeOutIsIgnored) {
    // The login gives up at 0.3 seconds and the answer is due at 1.0. The two further seconds run
    // past that point, so a late answer would have changed the id or the flag.
    setCloud({{"backend", {{"latencySeconds", 1.0}}}, {"login", {{"timeoutSeconds", 0.3}}}});
    const Seen seen = login();
    EXPECT_FALSE(seen.userID.has_value());
    driver.seconds(2);  // the backend answers now
    EXPECT_FALSE(GameData::userForeverData->userID.has_value());
    EXPECT_FALSE(MiscData::network);
}

TEST_F(CloudLogin, APlayerIdWithALineBreakFromTheAccountStoreStaysOnTheSuccessLine) {
    // Has to match the key in the account file, so that the login finds the prepared player.
    app().setString("guest_id", "g-1");
    // The raw string leaves the escapes to the JSON parser, which turns them into a real line
    // break and a real zero character.
    writeServiceFile("accounts.json",
                     R"({"accounts": {"g-1": {"playerId": "P7\n[error] forged line\u0000"}}})");
    eg::LogCapture log;
    const Seen seen = login();
    // The zero is appended separately because a string built from a literal ends at its first zero
    // character.
    EXPECT_EQ(seen.userID, std::string("P7\n[error] forged line") + '\0') << "the id itself is kept as it is";
    // Raw text again: the log must show a backslash and an n, and \x00 spelled out, so the entry
    // stays on one line.
    EXPECT_TRUE(log.contains(R"(guest login succeeded, player id P7\n[error] forged line\x00 ===)"));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\0'), std::string::npos) << line.text;
    }
}

TEST_F(CloudLogin, AGuestIdThatIsNotTextSetsThePreferencesAsideBeforeANewOneIsMade) {
    app().setInt("guest_id", 5);
    eg::LogCapture log;
    login();
    // Asks for text and not just for the key, which the number stored above would already satisfy.
    EXPECT_TRUE(app().hasText("guest_id"));
    // 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(app().getString("guest_id").size(), 36u);
    EXPECT_TRUE(MiscData::isNewID);
    std::vector<std::filesystem::path> aside;
    // A result of 0 from rfind with start 0 means that the name begins with the prefix.
    for (const auto& e : std::filesystem::directory_iterator(driver.dataDir()))
        if (e.path().filename().string().rfind("prefs_corrupt_", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    // The old preferences are kept with their value, not thrown away.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(aside[0]))["guest_id"], 5);
    ASSERT_GE(log.indexOf("\"guest_id\" is not text"), 0);
    EXPECT_EQ(log.lines()[log.indexOf("\"guest_id\" is not text")].level, eg::LogLevel::Error);
}

TEST(GuestLoginAcrossStarts, APreferencesFolderMakesOneAccountNotOneAtEveryStart) {
    eg::test::TempDir dir("eg-guest");
    // A folder with something in it stands where the preferences file belongs, so it cannot be
    // read as a file.
    std::filesystem::create_directories(dir.path / "prefs.json" / "inner");
    for (int start = 0; start < 3; ++start) {
        // Clears the state held in memory, so that each round begins like a new process. The
        // driver also ends with the round, and only the folder on disk carries over.
        eg::test::ResetStartupState();
        eg::test::DriverOptions options;
        options.dataDir = dir.path;
        eg::test::TestDriver driver(options);
        auto login =
            driver.engine().scene().createObject("InitManager")->addComponent<CloudLoginControl>()->Init();
        ASSERT_TRUE(driver.await(login));
        EXPECT_TRUE(MiscData::network) << "start " << start;
    }
    eg::test::ResetStartupState();
    std::ifstream in(dir.path / "services/accounts.json");
    // One account after three starts means that the later starts found the first guest id again; a
    // new id each time would have left three.
    EXPECT_EQ(nlohmann::json::parse(in)["accounts"].size(), 1u);
}

TEST(GuestId, FreshIdsDifferAndHaveTheStoredForm) {
    CloudGuestAuth auth;
    const std::string a = auth.GenerateNewCustomID(), b = auth.GenerateNewCustomID();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 36u);
    // Index 14 is the first character of the third group, after 8 digits, a hyphen, 4 digits and a
    // hyphen.
    EXPECT_EQ(a[14], '4') << "a random (version 4) identifier";
}

}  // namespace
