// The log file as a tester reads it: one line per message, whatever the message holds, so text that
// came from outside (a player id, a remote value) cannot forge a line or cut one short.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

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

}  // namespace
