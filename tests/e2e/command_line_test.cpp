// The game's flags as a shell passes them: a headless run promises to end, so a length that is
// not a finite number of seconds is refused before anything starts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Runs the built game as a child process on a fresh temporary data folder and judges it only by
// how it ended and what it wrote to its error output. One parameterised body covers the refused
// lengths, and a separate test covers zero, the smallest length that is accepted.
const char* const kGame = EGGFRONT_TEST_BINARY_DIR "/eggfront";

struct SecondsCase {
    const char* name;
    const char* value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SecondsCase. The quotes keep the empty value visible in a failure report.
void PrintTo(const SecondsCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

class RunLength : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(RunLength, ALengthThatIsNotAFiniteNumberOfSecondsIsAUsageError) {
    eg::test::TempDir data("eggfront-flags");
    const eg::test::ChildEnd end = eg::test::RunProgram(
        {kGame, "--headless", "--seconds", GetParam().value, "--data-dir", data.path.string()}, 10);
    ASSERT_FALSE(end.hung) << "the run did not end";
    EXPECT_EQ(end.exitStatus, 2);
    EXPECT_NE(end.errorOutput.find("--seconds takes a number of seconds"), std::string::npos)
        << end.errorOutput;
    EXPECT_NE(end.errorOutput.find("usage: eggfront"), std::string::npos) << end.errorOutput;
}

// "nan" and "inf" are spellings the C library parses as doubles, 1e999 overflows a double, and
// "3s" starts with a valid 3, so a parse that merely succeeds is not enough.
INSTANTIATE_TEST_SUITE_P(Values, RunLength,
                         ::testing::Values(SecondsCase{"NotANumber", "nan"}, SecondsCase{"Infinite", "inf"},
                                           SecondsCase{"InfiniteSpelledOut", "Infinity"},
                                           SecondsCase{"PastTheLargestDouble", "1e999"},
                                           SecondsCase{"Negative", "-1"}, SecondsCase{"Empty", ""},
                                           SecondsCase{"TrailingText", "3s"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Flags, ZeroSecondsIsALengthThatRunsAndEnds) {
    eg::test::TempDir data("eggfront-flags");
    const eg::test::ChildEnd end =
        eg::test::RunProgram({kGame, "--headless", "--seconds", "0", "--data-dir", data.path.string()}, 60);
    ASSERT_FALSE(end.hung);
    EXPECT_EQ(end.exitStatus, 0) << end.errorOutput;
}

}  // namespace
