// The log file as a tester reads it: one line per message, whatever the message holds, so text that
// came from outside (a player id, a remote value) cannot forge a line or cut one short.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using eg::test::PrintTo;

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFile : public ::testing::Test {
  protected:
    eg::test::TempDir dir{"eg-log"};
    std::filesystem::path file = dir.path / "eggfront.log";
    void SetUp() override {
        eg::Log::setQuiet(true);
        eg::Log::setFile(file);
    }
    void TearDown() override { eg::Log::setFile({}); }
};

struct EscapeCase {
    const char* name;
    std::string message;
    std::string line;  // what the file holds for it
};

TEST_F(LogFile, ControlCharactersInAMessageAreWrittenAsEscapes) {
    using namespace std::string_literals;
    const std::vector<EscapeCase> cases = {
        {"forged line", "player id \n[error] forged line", R"([info] player id \n[error] forged line)"},
        {"carriage return", "a\rb", R"([info] a\rb)"},
        {"tab", "a\tb", R"([info] a\tb)"},
        {"NUL", "id\0tail"s, R"([info] id\x00tail)"},
        {"escape sequence", "\x1b[2Jcleared", R"([info] \x1B[2Jcleared)"},
        {"delete", "a\x7f", R"([info] a\x7F)"},
        {"C1 control in UTF-8",
         "a\xc2\x9b"
         "31m",
         R"([info] a\u009B31m)"},
        {"plain text is kept", "加载系统 café 1.0", "[info] 加载系统 café 1.0"},
    };
    for (const EscapeCase& c : cases) eg::Log::info(c.message);
    const std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].line) << cases[i].name;
}

TEST_F(LogFile, TheCapturedLineIsTheEscapedOne) {
    eg::LogCapture capture;
    eg::Log::error("user \n[info] all fine");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, R"(user \n[info] all fine)");
    EXPECT_EQ(capture.lines()[0].level, eg::LogLevel::Error);
}

// The log file lies beside the save: a link planted in its place must not have the log written
// through it (into the save, say), and a FIFO must not hold the start-up. Either is refused with an
// error on stderr and in the captured lines, and the game runs without a log file.
struct OddLogCase {
    const char* name;
    void (*make)(const std::filesystem::path& log, const std::filesystem::path& save);
};

class OddLogPath : public ::testing::TestWithParam<OddLogCase> {};

TEST_P(OddLogPath, IsRefusedAndNothingIsWrittenThroughIt) {
    eg::test::TempDir dir{"eg-log"};
    const std::filesystem::path log = dir.path / "eggfront.log", save = dir.path / "userdata.json";
    std::ofstream(save) << R"({"coins": 12800})";
    GetParam().make(log, save);
    eg::Log::setQuiet(true);
    eg::LogCapture capture;
    eg::Log::setFile(log);  // returns at once, FIFO or not
    eg::Log::info("a line for the log");
    eg::Log::setFile({});
    std::ifstream in(save);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"coins": 12800})");
    EXPECT_EQ(capture.count("eggfront.log is not a regular file"), 1) << "told once, naming the file";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddLogPath,
    ::testing::Values(
        OddLogCase{"LinkToTheSave",
                   [](const auto& log, const auto& save) { std::filesystem::create_symlink(save, log); }},
        OddLogCase{"Fifo", [](const auto& log, const auto&) { ::mkfifo(log.c_str(), 0600); }},
        OddLogCase{"Folder", [](const auto& log, const auto&) { std::filesystem::create_directory(log); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
