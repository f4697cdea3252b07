// The local stand-ins of the cloud backend and the cloud-services core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/standins/cloud/CloudBackend.h"
#include "platform/standins/cloud/CloudServicesCore.h"
#include "service_fixture.h"

namespace {

using eg::services::CloudBackend;
using eg::services::CloudServicesCore;
using eg::services::ServicesState;

class Standins : public ServiceTest {
  protected:
    // A failed login fills text too: it holds the payload when ok is true and the refusal reason
    // when ok is false. answered stays false if neither callback ran, which tells silence apart
    // from a refusal.
    struct Answer {
        bool answered = false, ok = false;
        std::string text;
    };
    // Turns the callback pair into a value. The request is made first, then the given number of
    // frames is run so that the pending answer can be delivered, and whichever callback fired has
    // filled the result by the time it is returned.
    Answer login(const std::string& id, bool create, int frames = 10) {
        Answer a;
        CloudBackend::current().loginWithCustomId(
            {id, create},
            [&a](const std::string& p) {
                a = {true, true, p};
            },
            [&a](const std::string& r) {
                a = {true, false, r};
            });
        driver.frames(frames);
        return a;
    }
};

TEST_F(Standins, AnUnknownModeWarnsAndAnswers) {
    // The word is none of the modes the other tests use. The login must still succeed, so a
    // misspelt setting costs a warning and not the service.
    setCloud({{"backend", {{"mode", "sometimes"}}}});
    eg::LogCapture log;
    EXPECT_TRUE(login("guest-1", true).ok);
    EXPECT_TRUE(log.contains("unknown mode"));
}

TEST_F(Standins, TheBackendNeverAnswersInsideTheCall) {
    bool answered = false;
    CloudBackend::current().loginWithCustomId(
        {"guest-1", true}, [&](const std::string&) { answered = true; },
        [&](const std::string&) { answered = true; });
    // Checked before any frame has run. Either callback sets the flag, so this rules out an early
    // refusal as well as an early success; callers may rely on their own code after the call
    // running first.
    EXPECT_FALSE(answered);
    driver.frames(10);
    EXPECT_TRUE(answered);
}

TEST_F(Standins, TheBackendRefusesWhatItCannotServe) {
    // An empty id is refused even though creating an account is allowed. The second login has a
    // usable id but may not create one, so it fails because the account is absent.
    EXPECT_EQ(login("", true).ok, false);
    const Answer unknown = login("guest-1", false);
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.text.find("AccountNotFound"), std::string::npos);
}

TEST_F(Standins, AnUnreadableAccountStoreFailsTheLoginAndIsNotWrittenOver) {
    // The text breaks off in the middle of an object, so it cannot be parsed. The login below uses
    // a different id, guest-2, so treating the file as an empty store and saving the new account
    // would visibly replace the guest-1 text.
    writeServiceFile("accounts.json", "{\"accounts\": {\"guest-1\": ");
    const Answer a = login("guest-2", true);
    EXPECT_TRUE(a.answered);
    EXPECT_FALSE(a.ok);
    std::ifstream in(servicesDir() / "accounts.json");
    // The file is compared as raw text because it is not valid JSON; even a reformatted copy would
    // fail here.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"accounts\": {\"guest-1\": ");
}

// Follows the state through a failure and a retry: Uninitialized, Initializing, back to
// Uninitialized, and at last Initialized. The step back matters, since a core left in Initializing
// could not be told from one that is still starting.
TEST_F(Standins, ACoreStartThatFailsCanBeTriedAgain) {
    auto& core = CloudServicesCore::current();
    setCloud({{"core", {{"mode", "failure"}}}});
    auto first = core.initialize();
    // No frame has run yet, so initialize itself must move the state before it hands back the
    // task.
    EXPECT_EQ(core.state(), ServicesState::Initializing);
    ASSERT_TRUE(runUntilDone(first));
    EXPECT_TRUE(first.failed());
    EXPECT_EQ(core.state(), ServicesState::Uninitialized);
    setCloud({{"core", {{"mode", "success"}}}});
    auto second = core.initialize();
    auto joined = core.initialize();  // asked again while the first runs: waits for the same start
    ASSERT_TRUE(runUntilDone(second));
    ASSERT_TRUE(runUntilDone(joined));
    EXPECT_FALSE(second.failed());
    EXPECT_FALSE(joined.failed());
    EXPECT_EQ(core.state(), ServicesState::Initialized);
}

// The core is deliberately not started here. Both tasks must finish as failed instead of staying
// pending, so a caller that waits for them is not stuck.
TEST_F(Standins, SignInAndFetchNeedAStartedCore) {
    auto& core = CloudServicesCore::current();
    auto signIn = core.authentication().signInAnonymously();
    auto fetch = core.remoteConfig().fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    ASSERT_TRUE(runUntilDone(signIn));
    ASSERT_TRUE(runUntilDone(fetch));
    EXPECT_TRUE(signIn.failed());
    EXPECT_TRUE(fetch.failed());
    EXPECT_FALSE(core.authentication().isSignedIn());
}

TEST_F(Standins, AFetchRaisesTheEventOncePerHandlerBeforeItCompletes) {
    auto& core = CloudServicesCore::current();
    auto init = core.initialize();
    ASSERT_TRUE(runUntilDone(init));
    writeServiceFile("remote_config.json", R"({"VersionControl": "2.5"})");
    int calls = 0;
    std::string seenDuringEvent;
    // Reading the value back inside the handler shows that the new configuration is already in
    // place when the event is raised; otherwise the captured text would not be 2.5.
    auto handler = [&](const eg::services::ConfigResponse&) {
        ++calls;
        seenDuringEvent = core.remoteConfig().getString("VersionControl");
    };
    core.remoteConfig().onFetchCompleted(handler);
    // The same handler is registered twice on purpose. Registrations are not merged, so one fetch
    // gives two calls.
    core.remoteConfig().onFetchCompleted(handler);
    auto fetch = core.remoteConfig().fetchConfigs(nlohmann::json::object(), nlohmann::json::object());
    ASSERT_TRUE(runUntilDone(fetch));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seenDuringEvent, "2.5");
    EXPECT_EQ(core.remoteConfig().getString("Missing", "fallback"), "fallback");
}

TEST_F(Standins, TheAnonymousPlayerKeepsItsIdOnTheDevice) {
    auto& core = CloudServicesCore::current();
    auto init = core.initialize();
    ASSERT_TRUE(runUntilDone(init));
    auto signIn = core.authentication().signInAnonymously();
    ASSERT_TRUE(runUntilDone(signIn));
    ASSERT_TRUE(core.authentication().isSignedIn());
    EXPECT_EQ(readServiceFile("cloud_session.json")["playerId"], core.authentication().playerId());
}

struct SessionCase {
    const char* name;
    const char* text;  // cloud_session.json as it was left
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class DamagedSession : public Standins, public ::testing::WithParamInterface<SessionCase> {};

// Each damaged text must lead to the same result: sign-in succeeds with a new id, the new session
// is saved under the usual name, and the old text survives in a file of its own.
TEST_P(DamagedSession, IsSetAsideWithAnErrorAndANewSessionBegins) {
    const SessionCase& c = GetParam();
    writeServiceFile("cloud_session.json", c.text);
    auto& core = CloudServicesCore::current();
    auto init = core.initialize();
    ASSERT_TRUE(runUntilDone(init));
    eg::LogCapture log;
    auto signIn = core.authentication().signInAnonymously();
    ASSERT_TRUE(runUntilDone(signIn));
    ASSERT_TRUE(core.authentication().isSignedIn());
    // The ids in the damaged texts are much shorter, such as a1b2, so a length of 24 also shows
    // that none of them was taken over.
    EXPECT_EQ(core.authentication().playerId().size(), 24u);
    EXPECT_EQ(readServiceFile("cloud_session.json")["playerId"], core.authentication().playerId());

    std::vector<std::filesystem::path> aside;
    // rfind with position 0 can only match at the start of the name, so this collects the files
    // that begin with the prefix and passes over the new cloud_session.json.
    for (const auto& e : std::filesystem::directory_iterator(servicesDir()))
        if (e.path().filename().string().rfind("cloud_session_corrupt_", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u) << "the damaged session is kept";
    std::ifstream in(aside[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    const int line = log.indexOf("cloud_session.json set aside");
    ASSERT_GE(line, 0);
    EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Error);
    // The log must give the full path of the kept copy, so that whoever reads the error can find
    // it.
    EXPECT_TRUE(log.contains(aside[0].string()));
}

// CutShort and Empty do not parse at all. Null and AList are valid JSON but not objects.
// IdIsANumber and NoId are objects without a playerId in text form, so a check for parse errors
// alone would let four of the six through.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedSession,
                         ::testing::Values(SessionCase{"CutShort", R"({"playerId": "a1b2)"},
                                           SessionCase{"Empty", ""}, SessionCase{"Null", "null"},
                                           SessionCase{"AList", R"(["a1b2c3"])"},
                                           SessionCase{"IdIsANumber", R"({"playerId": 7})"},
                                           SessionCase{"NoId", R"({"player": "a1b2c3"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
