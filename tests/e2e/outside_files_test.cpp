// The game as its own process, headless, against a data folder that a damaged install or a hostile
// tester left behind: it starts, says what it found in its log file, stops when told to at any
// moment, and reports by its exit status a run in which nothing could be kept.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const char* const kGame = EGGFRONT_TEST_BINARY_DIR "/eggfront";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

eg::test::ChildEnd RunGame(const fs::path& data, const char* seconds, double deadline) {
    return eg::test::RunProgram({kGame, "--headless", "--seconds", seconds, "--data-dir", data.string()},
                                deadline);
}

TEST(OutsideFiles, ADamagedPreferencesFileIsToldInTheGamesLogFile) {
    eg::test::TempDir data("eggfront-prefs");
    std::ofstream(data.path / "prefs.json") << R"(["not", "an", "object"])";
    const auto end = RunGame(data.path, "0", 60);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.exitStatus, 0) << end.errorOutput;
    const std::string log = ReadText(data.path / "eggfront.log");
    const auto line = log.find("[error] preferences file " + (data.path / "prefs.json").string());
    EXPECT_NE(line, std::string::npos) << log;
    EXPECT_LT(line, log.find("eggfront ")) << "told before the start-up's first line";
}

struct FifoCase {
    const char* name;
    const char* file;  // below the data folder
};

void PrintTo(const FifoCase& c, std::ostream* os) { *os << c.name; }

class FifoInPlace : public ::testing::TestWithParam<FifoCase> {};

TEST_P(FifoInPlace, BlocksNeitherTheStartNorTheEndOfTheRun) {
    eg::test::TempDir data("eggfront-fifo");
    const fs::path fifo = data.path / GetParam().file;
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto end = RunGame(data.path, "3", 60);
    ASSERT_FALSE(end.hung) << "the run waited on the FIFO";
    EXPECT_EQ(end.exitStatus, 0) << end.errorOutput;
    EXPECT_TRUE(fs::exists(data.path / "Resources/data/user/userdata.json")) << "the run saved";
    EXPECT_NE(ReadText(data.path / "eggfront.log").find("is a FIFO"), std::string::npos)
        << "and said what it found";
}

INSTANTIATE_TEST_SUITE_P(Files, FifoInPlace,
                         ::testing::Values(FifoCase{"Save", "Resources/data/user/userdata.json"},
                                           FifoCase{"CloudSettings", "services/cloud.json"},
                                           FifoCase{"AdSettings", "services/ads.json"},
                                           FifoCase{"Accounts", "services/accounts.json"},
                                           FifoCase{"AnalyticsLog", "services/app_analytics.jsonl"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideFiles, AStopInTheFirstMomentsEndsTheRunCleanly) {
    eg::test::TempDir data("eggfront-early-stop");
    // The engine reads the preferences while it is built. A FIFO there shows the moment: the
    // open is seen, and a reader that waits for bytes is held at it, as long as this end is open.
    const fs::path prefs = data.path / "prefs.json";
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0);
    const int fifo = ::open(prefs.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, prefs.c_str(), IN_OPEN), 0);

    const int child = eg::test::StartProgram(
        {kGame, "--headless", "--seconds", "100000", "--data-dir", data.path.string()});
    ASSERT_GE(child, 0);
    pollfd ready{watch, POLLIN, 0};
    const bool opened = ::poll(&ready, 1, 20000) == 1;
    if (opened) ::kill(child, SIGINT);
    const eg::test::ChildEnd end = eg::test::WaitForChild(child, 30);
    ::close(watch);
    ::close(fifo);
    ASSERT_TRUE(opened) << "the game never opened its preferences";
    ASSERT_FALSE(end.hung) << "the stop did not end the run";
    EXPECT_EQ(end.signal, 0) << "ended by the signal itself";
    EXPECT_EQ(end.exitStatus, 0);
}

TEST(OutsideFiles, AHeadlessRunInWhichNoSaveWasKeptSaysSoAndFails) {
    eg::test::TempDir data("eggfront-no-save");
    // The save's folder cannot be made: a file stands where it would be.
    fs::create_directories(data.path / "Resources/data");
    std::ofstream(data.path / "Resources/data/user") << "in the way";
    const auto end = RunGame(data.path, "3", 60);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.exitStatus, 1);
    const std::string log = ReadText(data.path / "eggfront.log");
    EXPECT_NE(log.find("[error] no save was kept"), std::string::npos) << log;
    EXPECT_EQ(ReadText(data.path / "Resources/data/user"), "in the way");
}

TEST(OutsideFiles, AHeadlessRunThatSavedEndsWithSuccess) {
    eg::test::TempDir data("eggfront-saved");
    const auto end = RunGame(data.path, "3", 60);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.exitStatus, 0) << end.errorOutput;
    EXPECT_TRUE(fs::exists(data.path / "Resources/data/user/userdata.json"));
    EXPECT_EQ(ReadText(data.path / "eggfront.log").find("no save was kept"), std::string::npos);
}

}  // namespace
