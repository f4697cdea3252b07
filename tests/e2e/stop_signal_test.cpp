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

TEST_P(StopSignal, EndsTheRunSavesAndExitsCleanly) {
    eg::test::TempDir data("eggfront-stop-signal");
    const fs::path save = data.path / "Resources/data/user/userdata.json";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string dir = data.path.string();
        ::execl(kGame, kGame, "--headless", "--seconds", "100000", "--data-dir", dir.c_str(), nullptr);
        ::_exit(127);
    }
    // A stop before the start-up has finished saves nothing, by design. A first launch saves once
    // when its start-up is through (its markers do), so that file says the game is running; it is
    // removed again, and only the stop can bring it back.
    for (int i = 0; i < 1200 && !fs::exists(save); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(save)) << "the start-up did not finish within a minute";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::error_code ignored;
    fs::remove(save, ignored);

    ASSERT_EQ(::kill(child, GetParam()), 0);
    const int status = WaitFor(child, 30);
    if (status == -1) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "the game did not stop";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of exiting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(save)) << "the stop saved the game";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "interrupt" : "terminate"; });

}  // namespace
