// The minimum-version comparison and the gate's flags.
#include <gtest/gtest.h>

#include <string>

#include "core/data/MiscData.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "services/cloud/VersionControl.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

struct VersionCase {
    const char* name;
    const char* current;
    const char* minimum;
    // Also false when the versions cannot be compared: a bad part means no update is asked for,
    // and a warning tells of it.
    bool updateNeeded;
    bool warns;  // the comparison ended on a part that is not a number
};

class VersionCompare : public ::testing::TestWithParam<VersionCase> {};

// Parts are compared as numbers from the left, and the first difference decides. A part that is
// not a number matters only if the comparison gets that far.
TEST_P(VersionCompare, DecidesFromTheFirstDifferingPart) {
    const VersionCase& c = GetParam();
    eg::LogCapture log;
    EXPECT_EQ(VersionControl::IsUpdateNeeded(c.current, c.minimum), c.updateNeeded);
    EXPECT_EQ(log.contains("is not a number"), c.warns);
}

// "1.2" against "1.2.1" reads the missing part as 0, and 0 < 1 asks for an update. "2.0" against
// "1.x" is settled by 2 > 1 before the x, so nothing is logged; "1.0" against "1.x" reaches it and
// warns. 2147483647 still compares, but 2147483648 no longer fits an int and counts as not a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCompare,
    ::testing::Values(VersionCase{"ThirdPartAgainstZero", "1.2", "1.2.1", true, false},
                      VersionCase{"NumbersNotText", "1.10", "1.9", false, false},
                      VersionCase{"ExtraCurrentPartsUnread", "2.0.5", "2.0", false, false},
                      VersionCase{"TrailingZeroEqual", "1.2.0", "1.2", false, false},
                      VersionCase{"MajorDecides", "1.3", "2", true, false},
                      VersionCase{"Equal", "1.0", "1.0", false, false},
                      VersionCase{"PatchAbove", "1.0", "1.0.1", true, false},
                      VersionCase{"MinorTwoBelowTen", "1.10", "1.2", false, false},
                      VersionCase{"NewerCurrentStopsAtFirstPart", "2.0", "1.x", false, false},
                      VersionCase{"LetterInMinimum", "1.0", "1.x", false, true},
                      VersionCase{"EmptyMinimum", "1.0.0", "", false, true},
                      VersionCase{"EmptyCurrent", "", "1.0", false, true},
                      VersionCase{"DoubleDotInMinimum", "1.0", "1..2", false, true},
                      VersionCase{"SuffixOnCurrent", "1.0-beta", "1.1", false, true},
                      VersionCase{"OverflowingMinimum", "1.0", "1.2147483648", false, true},
                      VersionCase{"OverflowingCurrent", "1.99999999999", "1.1", false, true},
                      VersionCase{"LargestPartCompares", "1.2147483646", "1.2147483647", true, false},
                      VersionCase{"EarlierTrueIsKeptBeforeABadPart", "1.0", "2.x", true, false},
                      VersionCase{"BlanksAroundAPart", "1. 2", "1.3 ", true, false},
                      VersionCase{"SignedParts", "1.+2", "1.-1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class Mine : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // These fields are static and outlive a test, so they are cleared both before and after each
    // one.
    static void Reset() {
        MiscData::isUpdateNeeded = false;
        MiscData::minimumVersion.reset();
        MiscData::currentVersion.reset();
    }
};

TEST_F(Mine, TakesTheAppsOwnVersionAndLogsBoth) {
    // Must stay above the app's own version, or no update would be needed.
    MiscData::minimumVersion = "99.0";
    eg::LogCapture log;
    VersionControl gate;
    gate.Mine();
    EXPECT_EQ(MiscData::currentVersion, eg::App::version());
    EXPECT_TRUE(MiscData::isUpdateNeeded);
    EXPECT_TRUE(log.contains("成功连接版本控制器:现在版本" + eg::App::version() + "_最低版本99.0"));
}

TEST_F(Mine, ClearsAnEarlierResultWhenTheMinimumIsMet) {
    // Starts from true, so a gate that could only raise the flag would fail. A minimum equal to
    // the app's version counts as met.
    MiscData::isUpdateNeeded = true;
    MiscData::minimumVersion = eg::App::version();
    VersionControl gate;
    gate.Mine();
    EXPECT_FALSE(MiscData::isUpdateNeeded);
}

TEST_F(Mine, AMissingMinimumLeavesTheGateOpenAndLogsItEmpty) {
    eg::LogCapture log;
    VersionControl gate;
    gate.Mine();
    EXPECT_FALSE(MiscData::isUpdateNeeded);
    // Equal indexes mean both phrases stand in the same log line; contains() rules out that both
    // are merely absent.
    EXPECT_TRUE(log.contains("_最低版本") && log.indexOf("_最低版本") == log.indexOf("成功连接版本控制器"));
    const std::string& line = log.lines()[log.indexOf("成功连接版本控制器")].text;
    // The line must end with the phrase, so nothing is printed for the missing version. Both
    // lengths count bytes, so the multi-byte text does no harm.
    EXPECT_EQ(line.substr(line.size() - std::string("_最低版本").size()), "_最低版本");
}

}  // namespace
