// The debug console keeps the log from its start and filters it by text and level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/DebugConsole.h"
#include "platform/core/Log.h"

namespace {

// The console's state is static and outlives a test, so it is reset on both sides: before, against
// what other tests left, and after, so that nothing is left to them. SetUp may stop a console that
// was never started.
struct ConsoleTest : ::testing::Test {
    void SetUp() override {
        // Quiet does not keep lines from the console: the tests below still find what they log.
        eg::Log::setQuiet(true);
        eg::DebugConsole::stop();
        eg::DebugConsole::filter.clear();
        eg::DebugConsole::minLevel = eg::LogLevel::Info;
    }
    void TearDown() override {
        eg::DebugConsole::stop();
        eg::DebugConsole::filter.clear();
        eg::DebugConsole::minLevel = eg::LogLevel::Info;
    }
    // Reduces the filtered lines to their text, in the console's order, so that they compare with
    // plain strings.
    static std::vector<std::string> Visible() {
        std::vector<std::string> out;
        for (const auto& l : eg::DebugConsole::visible()) out.push_back(l.text);
        return out;
    }
};

TEST_F(ConsoleTest, KeepsNothingBeforeItStartsAndEverythingAfter) {
    eg::Log::info("before");
    EXPECT_FALSE(eg::DebugConsole::started());
    eg::DebugConsole::start();
    // A second listener would keep "after" twice and fail the exact comparison below.
    eg::DebugConsole::start();  // a second start keeps one listener
    eg::Log::info("after");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"after"}));
}

TEST_F(ConsoleTest, FiltersByTextIgnoringCaseAndByLevel) {
    eg::DebugConsole::start();
    eg::Log::info("Map loaded");
    eg::Log::warning("map slow");
    eg::Log::error("save failed");
    struct Case {
        const char* filter;
        eg::LogLevel level;
        std::vector<std::string> shown;
    };
    // A line has to pass both tests. With "map" at Warning, "Map loaded" fails on level and "save
    // failed" on text.
    const Case cases[] = {
        {"", eg::LogLevel::Info, {"Map loaded", "map slow", "save failed"}},
        {"MAP", eg::LogLevel::Info, {"Map loaded", "map slow"}},
        {"map", eg::LogLevel::Warning, {"map slow"}},
        {"", eg::LogLevel::Error, {"save failed"}},
        {"nothing", eg::LogLevel::Info, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // The lines were logged once, before the loop. Changing the filter afterwards still
        // changes what is visible, so no line is lost by being filtered out.
        eg::DebugConsole::filter = c.filter;
        eg::DebugConsole::minLevel = c.level;
        EXPECT_EQ(Visible(), c.shown);
    }
}

TEST_F(ConsoleTest, ALongLogDropsItsOldestLinesAndKeepsTheNewest) {
    eg::DebugConsole::start();
    for (size_t i = 0; i < eg::DebugConsole::kMaxLines + 10; ++i) eg::Log::info("line " + std::to_string(i));
    const auto& lines = eg::DebugConsole::lines();
    // An upper bound, not an exact size, so the console may drop several old lines at once.
    EXPECT_LE(lines.size(), eg::DebugConsole::kMaxLines);
    EXPECT_EQ(lines.back().text, "line " + std::to_string(eg::DebugConsole::kMaxLines + 9));
    EXPECT_NE(lines.front().text, "line 0");
}

}  // namespace
