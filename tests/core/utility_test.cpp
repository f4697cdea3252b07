// The short number and duration texts, the race table, language groups, haptics and sound names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <ostream>
#include <string>

#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// Most checks here are tables: a row struct holds a name, the input and the expected text, a
// parameterized fixture hands one row at a time to a TEST_P body, and INSTANTIATE_TEST_SUITE_P
// lists the rows. RowName turns a row's name field into the last part of the test's name, so names
// must be unique within a table and use only letters, digits and underscores. Plain TESTs cover
// what a table does not suit: logged warnings, sound names, and haptics, which depend on a switch
// in the shared GameData.
template <class Case>
std::string RowName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct NumberCase {
    const char* name;
    float value;
    const char* text;
};
// GoogleTest finds this overload through the row's namespace and prints the row's name on failure
// instead of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ShortNumber : public testing::TestWithParam<NumberCase> {};

// The second argument must make no difference to any row, so both values are held to the same
// text.
TEST_P(ShortNumber, IsTheTabledText) {
    EXPECT_EQ(Utility::CaculateStringNum(GetParam().value, false), GetParam().text);
    EXPECT_EQ(Utility::CaculateStringNum(GetParam().value, true), GetParam().text);
}

// The suffix is picked before rounding: 999999 is under a million, becomes 999.999 thousand and
// rounds to "1000K", not "1M". Three digits are kept at most below that, so 1234 gives 1.23K,
// 12345 gives 12.3K and 123456 gives 123K, and trailing zeros go, as in 1.5K. After T come letter
// pairs, one per factor of 1000: aa at 1e15, ab at 1e18, up to ah at 1e36, which makes the largest
// float, about 3.4e38, "340ah".
INSTANTIATE_TEST_SUITE_P(
    Utility, ShortNumber,
    testing::Values(
        NumberCase{"Zero", 0.0f, "0"}, NumberCase{"BelowHalf", 999.4f, "999"},
        NumberCase{"RoundsUpWithoutSuffix", 999.6f, "1000"}, NumberCase{"Thousand", 1000.0f, "1K"},
        NumberCase{"TwoDecimals", 1234.0f, "1.23K"}, NumberCase{"TrailingZeroDropped", 1500.0f, "1.5K"},
        NumberCase{"OneAndSix", 1600.0f, "1.6K"}, NumberCase{"NoPointLeft", 10000.0f, "10K"},
        NumberCase{"OneDecimal", 12345.0f, "12.3K"}, NumberCase{"TwelvePointEight", 12800.0f, "12.8K"},
        NumberCase{"RoundsToHundred", 99999.0f, "100K"}, NumberCase{"Hundred", 100000.0f, "100K"},
        NumberCase{"NoDecimalsFromHundred", 123456.0f, "123K"},
        NumberCase{"SuffixBeforeRounding", 999999.0f, "1000K"}, NumberCase{"Million", 1000000.0f, "1M"},
        NumberCase{"Billions", 2.5e9f, "2.5B"}, NumberCase{"Trillion", 1e12f, "1T"},
        NumberCase{"FirstLetterPair", 3e15f, "3aa"}, NumberCase{"SecondLetterPair", 4.2e18f, "4.2ab"},
        NumberCase{"LargestFloat", std::numeric_limits<float>::max(), "340ah"},
        NumberCase{"NegativeNeverShortened", -5000.0f, "-5000"},
        NumberCase{"NotFinite", std::numeric_limits<float>::infinity(), "0"},
        NumberCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "0"}),
    RowName<NumberCase>);

struct DurationCase {
    const char* name;
    int seconds;
    // False writes all four units even when they are zero; true keeps two units at most, starting
    // from the largest that is not zero.
    bool isClamp;
    const char* text;
};
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class Duration : public testing::TestWithParam<DurationCase> {};

TEST_P(Duration, IsTheTabledText) {
    EXPECT_EQ(Utility::GetTimeFormat(GetParam().seconds, GetParam().isClamp), GetParam().text);
}

// 3725 s is 1 h, 2 min and 5 s: "0d1h2m5s" in the long form, "1h2m" in the short one, where the
// rest is cut off, not rounded. The short rows sit on both sides of each change of unit: 59 and
// 60, 3599 and 3600, 86399 and 86400.
INSTANTIATE_TEST_SUITE_P(
    Utility, Duration,
    testing::Values(
        DurationCase{"LongZero", 0, false, "0d0h0m0s"}, DurationCase{"Long", 3725, false, "0d1h2m5s"},
        DurationCase{"LongDays", 90061, false, "1d1h1m1s"}, DurationCase{"ShortZero", 0, true, "0s"},
        DurationCase{"ShortSeconds", 59, true, "59s"}, DurationCase{"ShortMinute", 60, true, "1m0s"},
        DurationCase{"ShortMinutes", 65, true, "1m5s"}, DurationCase{"ShortLastMinute", 3599, true, "59m59s"},
        DurationCase{"ShortHour", 3600, true, "1h0m"}, DurationCase{"ShortHours", 3725, true, "1h2m"},
        DurationCase{"ShortLastHour", 86399, true, "23h59m"},
        DurationCase{"ShortWholeDay", 86400, true, "1d0h"}, DurationCase{"ShortDays", 90000, true, "1d1h"},
        DurationCase{"ShortManyDays", 30 * 86400 + 5, true, "30d0h"}),
    RowName<DurationCase>);

struct RaceCase {
    const char* name;
    // Counted from 1; numbers outside the table are allowed and read as its nearest end.
    int chapter;
    const char* player;
    const char* enemy;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class Race : public testing::TestWithParam<RaceCase> {};

TEST_P(Race, IsTheTabledPair) {
    EXPECT_EQ(Utility::GetRace(GetParam().chapter, true), GetParam().player);
    EXPECT_EQ(Utility::GetRace(GetParam().chapter, false), GetParam().enemy);
}

// From chapter 2 to 6 the enemy is the race the player had one chapter earlier: chapter 3 is
// zombie against goblin, and goblin was the player in chapter 2. A change to one row's player
// therefore touches the next row's enemy. Chapter 0 reads as 1, and 9 reads as 7, the "soon"
// entry.
INSTANTIATE_TEST_SUITE_P(
    Utility, Race,
    testing::Values(RaceCase{"Chapter1", 1, "tomb", "human"}, RaceCase{"Chapter2", 2, "goblin", "tomb"},
                    RaceCase{"Chapter3", 3, "zombie", "goblin"}, RaceCase{"Chapter4", 4, "slime", "zombie"},
                    RaceCase{"Chapter5", 5, "merfolk", "slime"}, RaceCase{"Chapter6", 6, "demon", "merfolk"},
                    RaceCase{"AfterTheLast", 7, "soon", "soon"},
                    RaceCase{"ZeroReadsAsFirst", 0, "tomb", "human"},
                    RaceCase{"AboveReadsAsLast", 9, "soon", "soon"}),
    RowName<RaceCase>);

TEST(Utility, AChapterOutsideTheTableIsWarnedAbout) {
    eg::LogCapture log;
    // The quiet case must come first: both calls share one capture, and the warning for -3 would
    // otherwise already be in it.
    Utility::GetRace(6, true);
    EXPECT_FALSE(log.contains("out of range"));
    Utility::GetRace(-3, false);
    EXPECT_TRUE(log.contains("GetRace: chapter -3 is out of range"));
}

TEST(Utility, StagesPerChapter) { EXPECT_EQ(Utility::GetMaxLevel(), 10); }

struct GroupCase {
    const char* code;
    const char* group;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.code; }

class LanguageGroup : public testing::TestWithParam<GroupCase> {};

TEST_P(LanguageGroup, IsTheTabledGroup) {
    EXPECT_EQ(Utility::CheckLanguageGroup(GetParam().code), GetParam().group);
}

// Several languages share a group, while zhs, ptbr, ja and ar each form one under their own code,
// so "ptbr" must not fall in with "pt" in latin2. The rows have no name field, so a lambda takes
// the code in place of RowName.
INSTANTIATE_TEST_SUITE_P(
    Utility, LanguageGroup,
    testing::Values(GroupCase{"fr", "latin1"}, GroupCase{"de", "latin1"}, GroupCase{"it", "latin1"},
                    GroupCase{"nl", "latin1"}, GroupCase{"es", "latin2"}, GroupCase{"pt", "latin2"},
                    GroupCase{"tr", "latin2"}, GroupCase{"pl", "latin2"}, GroupCase{"id", "latin3"},
                    GroupCase{"ru", "cyrillic"}, GroupCase{"hi", "devanagari"}, GroupCase{"zhs", "zhs"},
                    GroupCase{"ptbr", "ptbr"}, GroupCase{"ja", "ja"}, GroupCase{"ar", "ar"}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.code); });

// The returned text is also the key under which a clip is looked up in GameData::sfxClip. It
// cannot be derived from the enumerator's spelling: SFX::Strirke gives "strike".
TEST(Utility, SoundNames) {
    using SFX = EnumType::SFXName;
    EXPECT_EQ(Utility::GetSFxName(SFX::Arrow), "arrow");
    EXPECT_EQ(Utility::GetSFxName(SFX::knife_strike), "knife_strike");
    EXPECT_EQ(Utility::GetSFxName(SFX::Strirke), "strike");
    EXPECT_EQ(Utility::GetSFxName(SFX::Lightsaber), "lightsaber");
    EXPECT_EQ(Utility::GetSFxName(SFX::Zombie_snarl), "zombie_snarl");
    EXPECT_EQ(Utility::GetSFxName(SFX::Fireball), "fireball");
}

TEST(Utility, HapticsPlayOnlyWhileTheSwitchIsOn) {
    // The driver comes first because its engine's app keeps the list of haptics that is compared
    // below.
    eg::test::TestDriver driver;
    // Reset leaves the switch on, which the first call relies on.
    GameData::Reset();
    Utility::Haptic(eg::HapticPreset::LightImpact);
    GameData::userForeverData->haptic = false;
    Utility::Haptic(eg::HapticPreset::HeavyImpact);
    GameData::userForeverData->haptic = true;
    Utility::Haptic(eg::HapticPreset::Selection);
    // The whole list is compared, in order: HeavyImpact, asked for while the switch was off, is
    // dropped for good and not played once it is on again.
    EXPECT_EQ(driver.engine().app().haptics(),
              (std::vector<eg::HapticPreset>{eg::HapticPreset::LightImpact, eg::HapticPreset::Selection}));
    // userForeverData is shared static state, so it is put back for whichever test runs next.
    GameData::Reset();
}

}  // namespace
