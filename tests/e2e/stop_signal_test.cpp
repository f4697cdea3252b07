// The game run as its own process, headless, and stopped from outside as a terminal or a service
// manager stops it: it ends its loop, saves as closing the window does, and exits cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/data/MarksDatas.h"
#include "core/data/ReadWrite.h"
#include "core/data/TutorialDatas.h"
#include "core/data/UserFileData.h"
#include "core/data/UserForeverData.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kGame = EGGFRONT_TEST_BINARY_DIR "/eggfront";

/// Waits up to `seconds` for the child to end; its wait status, or -1 when it is still running.
int WaitFor(pid_t child, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

class StopSignal : public ::testing::TestWithParam<int> {};

/// A returning player whose play-time and day markers have all been sent: after the start-up's
/// own save nothing writes the file again until the game is paused or stopped.
bool WriteReturningPlayer(const fs::path& dataDir) {
    ReadWrite::SetDataFolder(dataDir);
    UserFileData file;
    file.userForeverData->isFirst = false;
    file.userForeverData->savedTimeStamp = 1;
    auto& t = *file.userTutorialDatas;
    t.isFrastOpen = t.isDialog = t.isPoint1 = t.isPoint2 = t.isPoint3 = t.isPoint4 = t.isGoEvolution =
        t.isSoldier2 = t.isSkill = true;
    auto& m = *file.MarksDatas;
    m.issStartGame = false;
    m.loadingUser = m.mainUser = true;
    m.isOpenday1 = m.isOpenday2 = m.isOpenday3 = m.isOpenday4 = m.isOpenday5 = m.isOpenday6 = m.isOpenday7 =
        m.isOpenday15 = m.isOpenday30 = true;
    m.isFirstPlayGameOver10m = m.isFirstPlayGameOver20m = m.isFirstPlayGameOver30m = true;
    m.isPlayGameOver210m = m.isPlayGameOver420m = m.isPlayGameOver800m = true;
    return ReadWrite::WriteUserdata(file);
}

TEST_P(StopSignal, EndsTheRunSavesAndExitsCleanly) {
    eg::test::TempDir data("eggfront-stop-signal");
    const fs::path save = data.path / "Resources/data/user/userdata.json";
    ASSERT_TRUE(WriteReturningPlayer(data.path));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string dir = data.path.string();
        // Longer than any test waits: only the signal ends this run.
        ::execl(kGame, kGame, "--headless", "--seconds", "1e9", "--data-dir", dir.c_str(), nullptr);
        ::_exit(127);
    }
    // A stop before the start-up has finished saves nothing, by design. The start-up's save stamps
    // the file; it is removed then, and must stay away while the game runs on.
    auto startedUp = [&] {
        auto file = ReadWrite::ReadUserdata();
        return file && file->userForeverData->savedTimeStamp != 1;
    };
    for (int i = 0; i < 1200 && !startedUp(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(startedUp()) << "the start-up did not finish within a minute";
    std::error_code ignored;
    fs::remove(save, ignored);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(fs::exists(save)) << "saved while running, with no pause or stop";

    ASSERT_EQ(::kill(child, GetParam()), 0);
    const int status = WaitFor(child, 30);
    if (status == -1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the game did not stop";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of exiting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto file = ReadWrite::ReadUserdata();
    ASSERT_TRUE(file) << "the stop saved the game";
    EXPECT_GT(file->MarksDatas->allTime, 0) << "with the play time counted since the start-up";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "interrupt" : "terminate"; });

}  // namespace
