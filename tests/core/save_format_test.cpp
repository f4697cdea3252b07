/*
 * Pins down the save file byte by byte: how a UserFileData becomes JSON text, and how that text,
 * or a partial or damaged one, becomes a record again. Two hand-written strings are the reference
 * in both directions, since the round-trip test feeds them through Read and expects Write to
 * return them unchanged. Tables of cases then cover level names, number formatting, forgiving
 * reads and failing reads, each table driven by one parameterised test. Tests that compare the
 * sign-up time need the clock fixed before a record is built, which the shared fixture does. Write
 * also changes the record it is given, because building the level name stores clamped values.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/data/Card.h"
#include "core/data/CardData.h"
#include "core/data/JsonWriter.h"
#include "core/data/SaveClock.h"
#include "core/data/SaveFileFormat.h"
#include "core/data/UserFileData.h"
#include "platform/core/Log.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using CardType = EnumType::CardType;

// Must stay equal to the SignupTime number written out in kDefaultSave.
constexpr int64_t kNow = 1700000000;

// New marker records take their sign-up time from the clock; pin it so the bytes are known.
class SaveFormatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs before the test body, so records built there, or built by Read, already see the
        // fixed time.
        SaveClock::SetTimeSource([] { return kNow; });
    }
    // Takes the fixed time away again, so it does not stay in force for tests that run without
    // this fixture.
    void TearDown() override { SaveClock::SetTimeSource(nullptr); }
};

// The UTF-8 byte order mark that starts a written file. It has to be defined above the two save
// strings: globals in one source file are initialised in order of definition, and both strings are
// built by appending to this one.
const std::string kBom = "\xEF\xBB\xBF";

// Written out by hand, key by key, from the record tables.
const std::string kDefaultSave =
    kBom +
    R"({"userForeverData":{"thisLanguage":1,"isFirst":true,"savedTimeStamp":0,"userID":null,"currentGem":0,)"
    R"("currentCoin":0.0,"dungeonsKey":2,"timeline":1,"mylevel":1,"foodLevel":1,"hpLevel":1,"soldierLevel2":0,)"
    R"("soldierLevel3":0,"AdNum":0,"freeAd":5,"dungeonsAd":3,"enemylevel":1,"currentLevel":1,"isPass":false,)"
    R"("freeCard":true,"getAd5":false,"getAd10":false,"getAd15":false,"getAd20":false,"getAd30":false,)"
    R"("isAllow":false,"isFormSide":false,"isUnlockShop":false,"isUnlockDungeons":false,"isUnlockCard":false,)"
    R"("isUnlockUpgrades":false,"sound":true,"music":true,"haptic":true,"language":null,"mapName":"human_1"},)"
    R"("userTaskData":{"isNew":true,"index":0,"task":null,"num":0},)"
    R"("userCardData":{"cardData":{},"cardLevel":1,"cardExp":0},)"
    R"("userDungeons":{"levelList":[],"inLevelList":[],"inReseList":[]},)"
    R"("userTutorialDatas":{"isFrastOpen":false,"isDialog":false,"isPoint1":false,"isPoint2":false,)"
    R"("isPoint3":false,"isPoint4":false,"isGoEvolution":false,"isSoldier2":false,"isSkill":false},)"
    R"("MarksDatas":{"issStartGame":true,"SignupTime":1700000000,"loadingUser":false,"mainUser":false,)"
    R"("isOpenday1":false,"isOpenday2":false,"isOpenday3":false,"isOpenday4":false,"isOpenday5":false,)"
    R"("isOpenday6":false,"isOpenday7":false,"isOpenday15":false,"isOpenday30":false,)"
    R"("isFirstPlayGameOver10m":false,"isFirstPlayGameOver20m":false,"isFirstPlayGameOver30m":false,)"
    R"("isPlayGameOver210m":false,"isPlayGameOver420m":false,"isPlayGameOver800m":false,)"
    R"("isReward1Ad":false,"isReward3Ad":false,"isReward5Ad":false,"isReward7Ad":false,"isReward10Ad":false,)"
    R"("isReward20Ad":false,"isTop10Percent":false,"isTop20Percent":false,"isTop30Percent":false,)"
    R"("isTop40Percent":false,"isTop50Percent":false,"isReward":false,"first":true,"adAmount":0.0,)"
    R"("allTime":0.0,"adnum":0}})";

// A played save: cards drawn ring first, dungeon lists, a task, a string needing escapes, a chapter
// past the last (written as it is; the name is clamped) and floats in several forms.
UserFileData PlayedSave() {
    UserFileData data;
    UserForeverData& f = *data.userForeverData;
    // This one call accounts for two keys in kPlayedSave, "thisLanguage":7 and "language":"de".
    f.SetLanguage(EnumType::Language::de);
    f.isFirst = false;
    f.savedTimeStamp = 1700000123;
    // Holds a quote, a backslash, a newline and two multi-byte characters. The first three come
    // out as two-character escapes, while the Chinese characters are written as plain UTF-8.
    f.userID = "p\"1\\\n玩家";
    f.currentGem = 120;
    // Large enough to leave fixed notation: it is written as 1.5E+07, while the default of zero is
    // written as 0.0.
    f.currentCoin = 15000000.0f;
    f.dungeonsKey = 1;
    // Written as 9, yet mapName in the same text is "merfolk_3": the name uses chapter 6, the last
    // one, with currentLevel 3.
    f.timeline = 9;
    f.mylevel = 3;
    f.foodLevel = 4;
    f.hpLevel = 5;
    f.soldierLevel2 = 2;
    f.soldierLevel3 = 1;
    f.AdNum = 6;
    f.freeAd = 2;
    f.enemylevel = 4;
    f.currentLevel = 3;
    f.isPass = true;
    f.getAd5 = true;
    f.isAllow = true;
    f.isUnlockShop = f.isUnlockDungeons = f.isUnlockCard = f.isUnlockUpgrades = true;
    f.sound = false;
    f.haptic = false;

    UserTaskData& t = *data.userTaskData;
    t.isNew = false;
    t.index = 2;
    t.task = std::make_shared<TaskData>(TaskData{EnumType::TaskType::KillEnemy, 30});
    t.num = 7;

    UserCardData& c = *data.userCardData;
    // Goes in before Batarang although its number is higher (7 against 0). The expected text lists
    // One_ring first, so a map sorted by key would break the comparison.
    c.cardData.insert_or_assign(CardType::One_ring, CardData(Card(CardType::One_ring, 3)));
    CardData batarang(Card(CardType::Batarang, 0));
    // A CardData made from a Card starts at level 1, so 2 shows that the stored level is written
    // and not the starting one.
    batarang.level = 2;
    c.cardData.insert_or_assign(CardType::Batarang, batarang);
    c.cardLevel = 3;
    c.cardExp = 45;

    // Left unsorted on purpose of the comparison: the lists must be written in the order they
    // hold, here 3 before 1.
    data.userDungeons->levelList = {3, 1};
    data.userDungeons->inLevelList = {2, 1};
    data.userDungeons->inReseList = {0, 4};

    data.userTutorialDatas->isFrastOpen = true;
    data.userTutorialDatas->isSkill = true;

    MarksDatas& m = *data.MarksDatas;
    m.issStartGame = false;
    // Differs from kNow, which proves that the stored time is written and the clock is not asked
    // again.
    m.SignupTime = 1690000000;
    m.loadingUser = true;
    m.mainUser = true;
    m.isOpenday1 = true;
    m.first = false;
    m.adAmount = 0.0123;
    m.allTime = 3725.25f;
    m.adnum = 4;
    return data;
}

// The expected text for PlayedSave(); the two must be changed together. Fields that PlayedSave()
// leaves alone show their defaults, such as "dungeonsAd":3 and "freeCard":true. Inside the raw
// strings a backslash is an ordinary character, so \n here is the two characters that the file
// holds, not a line break.
const std::string kPlayedSave =
    kBom +
    R"({"userForeverData":{"thisLanguage":7,"isFirst":false,"savedTimeStamp":1700000123,)"
    R"("userID":"p\"1\\\n玩家","currentGem":120,"currentCoin":1.5E+07,"dungeonsKey":1,"timeline":9,)"
    R"("mylevel":3,"foodLevel":4,"hpLevel":5,"soldierLevel2":2,"soldierLevel3":1,"AdNum":6,"freeAd":2,)"
    R"("dungeonsAd":3,"enemylevel":4,"currentLevel":3,"isPass":true,"freeCard":true,"getAd5":true,)"
    R"("getAd10":false,"getAd15":false,"getAd20":false,"getAd30":false,"isAllow":true,"isFormSide":false,)"
    R"("isUnlockShop":true,"isUnlockDungeons":true,"isUnlockCard":true,"isUnlockUpgrades":true,)"
    R"("sound":false,"music":true,"haptic":false,"language":"de","mapName":"merfolk_3"},)"
    R"("userTaskData":{"isNew":false,"index":2,"task":{"taskType":2,"targetNum":30},"num":7},)"
    R"("userCardData":{"cardData":{"One_ring":{"index":7,"cardType":7,"dataType":1,"level":1,"num":3},)"
    R"("Batarang":{"index":0,"cardType":0,"dataType":0,"level":2,"num":0}},"cardLevel":3,"cardExp":45},)"
    R"("userDungeons":{"levelList":[3,1],"inLevelList":[2,1],"inReseList":[0,4]},)"
    R"("userTutorialDatas":{"isFrastOpen":true,"isDialog":false,"isPoint1":false,"isPoint2":false,)"
    R"("isPoint3":false,"isPoint4":false,"isGoEvolution":false,"isSoldier2":false,"isSkill":true},)"
    R"("MarksDatas":{"issStartGame":false,"SignupTime":1690000000,"loadingUser":true,"mainUser":true,)"
    R"("isOpenday1":true,"isOpenday2":false,"isOpenday3":false,"isOpenday4":false,"isOpenday5":false,)"
    R"("isOpenday6":false,"isOpenday7":false,"isOpenday15":false,"isOpenday30":false,)"
    R"("isFirstPlayGameOver10m":false,"isFirstPlayGameOver20m":false,"isFirstPlayGameOver30m":false,)"
    R"("isPlayGameOver210m":false,"isPlayGameOver420m":false,"isPlayGameOver800m":false,)"
    R"("isReward1Ad":false,"isReward3Ad":false,"isReward5Ad":false,"isReward7Ad":false,"isReward10Ad":false,)"
    R"("isReward20Ad":false,"isTop10Percent":false,"isTop20Percent":false,"isTop30Percent":false,)"
    R"("isTop40Percent":false,"isTop50Percent":false,"isReward":false,"first":false,"adAmount":0.0123,)"
    R"("allTime":3725.25,"adnum":4}})";

TEST_F(SaveFormatTest, DefaultRecordsGiveTheExactBytes) {
    UserFileData data;
    EXPECT_EQ(SaveFileFormat::Write(data), kDefaultSave);
}

TEST_F(SaveFormatTest, PlayedSaveGivesTheExactBytes) {
    UserFileData data = PlayedSave();
    EXPECT_EQ(SaveFileFormat::Write(data), kPlayedSave);
}

TEST_F(SaveFormatTest, WriteReadWriteGivesIdenticalBytes) {
    // The played save is the stricter half. Its timeline of 9 must be read as 9, because a clamp
    // during the read would make the second write say 6. Its mapName is not taken from the text
    // but worked out again from timeline and currentLevel.
    for (const std::string* bytes : {&kDefaultSave, &kPlayedSave}) {
        SaveFileFormat::ReadResult read = SaveFileFormat::Read(*bytes);
        ASSERT_TRUE(read.data) << read.error;
        EXPECT_EQ(SaveFileFormat::Write(*read.data), *bytes);
    }
}

TEST_F(SaveFormatTest, BytesDoNotDependOnTheLocale) {
    // With a null name setlocale only reports the current setting. The result is copied into a
    // string because later setlocale calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* commaLocale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
        // A locale that is not installed gives null and leaves the current one in force, so the
        // loop can go on trying. The first name that works stays active for the write and read
        // below.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            commaLocale = name;
            break;
        }
    }
    // Nothing has to be restored on this path, since each attempt to switch failed.
    if (commaLocale == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";

    UserFileData data = PlayedSave();
    const std::string bytes = SaveFileFormat::Write(data);
    // Reading is checked under the same locale: a parser that expects a comma would stop at the
    // point and give 3725.
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(R"({"MarksDatas":{"allTime":3725.25}})");
    // Comes before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise keep the comma locale for the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(bytes, kPlayedSave) << commaLocale;
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->MarksDatas->allTime, 3725.25f);
}

// The numbers are written before the level name is worked out, and working it out stores the
// clamp. The first save therefore holds 9 and -1 next to the name merfolk_10, the record then
// holds 6 and 10, and the second save shows those.
TEST_F(SaveFormatTest, ChapterClampShowsOnlyInTheNextSave) {
    UserFileData data;
    data.userForeverData->timeline = 9;
    data.userForeverData->currentLevel = -1;
    const std::string first = SaveFileFormat::Write(data);
    // The comma is part of the searched text, so a longer number such as 90 would not match.
    EXPECT_NE(first.find(R"("timeline":9,)"), std::string::npos);
    EXPECT_NE(first.find(R"("currentLevel":-1,)"), std::string::npos);
    EXPECT_NE(first.find(R"("mapName":"merfolk_10")"), std::string::npos);
    EXPECT_EQ(data.userForeverData->timeline, 6);
    EXPECT_EQ(data.userForeverData->currentLevel, 10);

    const std::string second = SaveFileFormat::Write(data);
    EXPECT_NE(second.find(R"("timeline":6,)"), std::string::npos);
    EXPECT_NE(second.find(R"("currentLevel":10,)"), std::string::npos);
}

TEST_F(SaveFormatTest, NewInstallSettlesOnSimplifiedChinese) {
    UserFileData data;
    // A new record has thisLanguage 1 and a null language. Loading turns that into 0 and "zhs", so
    // the number a fresh record starts with does not survive this call.
    data.userForeverData->LoadLanguage();
    const std::string bytes = SaveFileFormat::Write(data);
    EXPECT_NE(bytes.find(R"({"thisLanguage":0,)"), std::string::npos);
    EXPECT_NE(bytes.find(R"("language":"zhs",)"), std::string::npos);

    // A language already chosen stays.
    data.userForeverData->SetLanguage(EnumType::Language::ja);
    data.userForeverData->LoadLanguage();
    EXPECT_EQ(data.userForeverData->thisLanguage, EnumType::Language::ja);
    EXPECT_EQ(data.userForeverData->language, "ja");
}

TEST_F(SaveFormatTest, AnUnknownSavedLanguageSettlesOnSimplifiedChinese) {
    struct Case {
        int saved;
        EnumType::Language settled;
    };
    // Marks both edges of the known range: 19 is kept as hi, while 20, 25 and -1 fall back to zhs.
    for (const Case c : {Case{25, EnumType::Language::zhs}, Case{20, EnumType::Language::zhs},
                         Case{-1, EnumType::Language::zhs}, Case{19, EnumType::Language::hi}}) {
        SCOPED_TRACE(c.saved);
        // Created anew for each case, and before LoadLanguage runs, so a message from an earlier
        // case cannot satisfy the check below.
        eg::LogCapture log;
        UserFileData data;
        data.userForeverData->thisLanguage = static_cast<EnumType::Language>(c.saved);
        // A text that is not null sets this apart from a new install. For the first case the
        // record holds the number 25 and the text "25".
        data.userForeverData->language = std::to_string(c.saved);
        data.userForeverData->LoadLanguage();
        EXPECT_EQ(data.userForeverData->thisLanguage, c.settled);
        // The fallback must correct the number as well as the text, and it must leave a log
        // message naming the rejected value. For the known language only the number is checked.
        if (c.settled == EnumType::Language::zhs) {
            EXPECT_EQ(data.userForeverData->language, "zhs");
            EXPECT_NE(SaveFileFormat::Write(data).find(R"({"thisLanguage":0,)"), std::string::npos);
            EXPECT_TRUE(log.contains("saved language " + std::to_string(c.saved) + " is unknown"));
        }
    }
}

struct MapNameCase {
    // Used as the test's name by the lambda at the end of the table. GoogleTest requires such
    // names to be unique within the suite and to hold no spaces or punctuation.
    const char* name;
    int timeline;
    int currentLevel;
    std::string mapName;
    // What the two fields hold after mapName() has run. They differ from the inputs just where the
    // clamp is stored.
    int storedTimeline;
    int storedLevel;
};

class MapNameTest : public ::testing::TestWithParam<MapNameCase> {};

TEST_P(MapNameTest, NamesTheLevelFileAndStoresTheClamp) {
    const MapNameCase& c = GetParam();
    UserForeverData f;
    f.timeline = c.timeline;
    f.currentLevel = c.currentLevel;
    // Has to come before the two checks below: this call is what changes the fields.
    EXPECT_EQ(f.mapName(), c.mapName);
    EXPECT_EQ(f.timeline, c.storedTimeline);
    EXPECT_EQ(f.currentLevel, c.storedLevel);
}

// Chapters run from 1 to 6 and stages from 1 to 10. Past the end or below zero, a value becomes
// the last one and is stored: chapter 9 with stage 2 gives merfolk_2 and leaves 6 behind. Zero is
// treated differently. It is named as 1 but the field stays 0, so chapter 0 with stage 5 gives
// human_5. Between them the rows use all six name prefixes, so reordering the chapters would show
// up here.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapNameTest,
    ::testing::Values(MapNameCase{"FirstChapter", 1, 3, "human_3", 1, 3},
                      MapNameCase{"EveryChapterHasItsEnemy", 4, 10, "zombie_10", 4, 10},
                      MapNameCase{"LastChapter", 6, 1, "merfolk_1", 6, 1},
                      MapNameCase{"ChapterPastTheLastIsStoredAsSix", 9, 2, "merfolk_2", 6, 2},
                      MapNameCase{"NegativeChapterIsStoredAsSix", -1, 2, "merfolk_2", 6, 2},
                      MapNameCase{"StagePastTheLastIsStoredAsTen", 2, 11, "tomb_10", 2, 10},
                      MapNameCase{"NegativeStageIsStoredAsTen", 3, -1, "goblin_10", 3, 10},
                      MapNameCase{"ChapterZeroIsNamedAsOneNotStored", 0, 5, "human_5", 0, 5},
                      MapNameCase{"StageZeroIsNamedAsOneNotStored", 5, 0, "slime_1", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloatCase {
    const char* name;
    float value;
    // Small and large values switch to an exponent of at least two digits: 1e-4 is still fixed,
    // 1e-5 becomes 1E-05. The upper switch depends on the digits in use: with seven, 9999999 is
    // fixed and 1e7 becomes 1E+07; with nine, 12345678 stays fixed. A whole number in fixed form
    // gets ".0", while 1E+07 gets no point.
    const char* text;
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

// The expected texts follow a two-step rule. Seven significant digits are used if they read back
// as the same float, otherwise nine. 0.1f reads back from "0.1", but 0.3333333 is not the float
// nearest to one third, so that value is written as 0.333333343. Trailing zeros are dropped, as in
// 0.99999994.
TEST_P(FloatFormatTest, WritesTheGeneralFormat) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text);
}

// The carry rows test rounding that ripples through all the digits. The float 1e11f really holds
// 99999997952; seven digits round it up to 1E+11, which reads back, so it stays. The float just
// below 2 rounds up to 2.000000, which reads back as 2, so nine digits are needed. The tie row
// holds exactly 0.0001220703125: its tenth digit is a final 5, and the text must end in 313, where
// rounding half to even would give 312.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatFormatTest,
    ::testing::Values(
        FloatCase{"Zero", 0.0f, "0.0"}, FloatCase{"NegativeZeroKeepsItsSign", -0.0f, "-0.0"},
        FloatCase{"WholeGetsPointZero", 250.0f, "250.0"}, FloatCase{"Half", 0.5f, "0.5"},
        FloatCase{"Negative", -2.5f, "-2.5"}, FloatCase{"TenthReadsBackInSeven", 0.1f, "0.1"},
        FloatCase{"ThreeTenths", 0.3f, "0.3"}, FloatCase{"ThirdNeedsNine", 1.0f / 3.0f, "0.333333343"},
        FloatCase{"FractionNeedsNine", 100.0f / 3.0f, "33.3333321"},
        FloatCase{"SevenDigitsFixed", 123456.7f, "123456.7"},
        FloatCase{"LargestFixedInSeven", 9999999.0f, "9999999.0"},
        FloatCase{"ExponentAtSevenDigits", 1.5e7f, "1.5E+07"},
        FloatCase{"TenMillionHasNoPoint", 1e7f, "1E+07"},
        FloatCase{"EightDigitWholeNeedsNine", 12345678.0f, "12345678.0"},
        FloatCase{"TwoToTheTwentyFour", 16777216.0f, "16777216.0"},
        FloatCase{"NineDigitWhole", 123456789.0f, "123456792.0"}, FloatCase{"TenToTheTen", 1e10f, "1E+10"},
        FloatCase{"CarryIntoNewDigitReadsBack", 1e11f, "1E+11"},
        FloatCase{"CarryThatDoesNotReadBack", 2.0f - 0x1p-23f, "1.99999988"},
        FloatCase{"JustBelowOne", 1.0f - 0x1p-24f, "0.99999994"},
        FloatCase{"TenThousandthIsFixed", 1e-4f, "0.0001"},
        FloatCase{"HundredThousandthIsExponent", 1e-5f, "1E-05"},
        FloatCase{"SmallWithMantissa", 1.234e-5f, "1.234E-05"},
        FloatCase{"NineDigitTieRoundsAwayFromZero", 0x1p-13f, "0.000122070313"},
        FloatCase{"Largest", FLT_MAX, "3.40282347E+38"},
        FloatCase{"SmallestSubnormal", std::numeric_limits<float>::denorm_min(), "1.401298E-45"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DoubleCase {
    const char* name;
    double value;
    const char* text;
};

class DoubleFormatTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormatTest, WritesTheGeneralFormat) {
    const DoubleCase& c = GetParam();
    EXPECT_EQ(JsonWriter::FormatDouble(c.value), c.text);
}

// The switch to an exponent moves with the digit count: 123456789012345 has 15 digits and stays
// fixed, 1e15 becomes 1E+15. The smallest subnormal already reads back from 15 digits, so it does
// not grow to 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleFormatTest,
    ::testing::Values(DoubleCase{"Zero", 0.0, "0.0"}, DoubleCase{"Tenth", 0.1, "0.1"},
                      DoubleCase{"Revenue", 0.0123, "0.0123"},
                      DoubleCase{"ThirdNeedsSeventeen", 1.0 / 3.0, "0.33333333333333331"},
                      DoubleCase{"SumNeedsSeventeen", 0.1 + 0.2, "0.30000000000000004"},
                      DoubleCase{"FifteenDigitWhole", 123456789012345.0, "123456789012345.0"},
                      DoubleCase{"ExponentAtFifteenDigits", 1e15, "1E+15"},
                      DoubleCase{"HundredThousandth", 1e-5, "1E-05"},
                      DoubleCase{"SmallestSubnormal", 5e-324, "4.94065645841247E-324"}),
    [](const auto& info) { return std::string(info.param.name); });

// JSON has no literal for these values, so they travel as quoted words. The reader has to accept
// those words in number fields, even though other text there fails the read.
TEST(JsonWriterTest, NonFiniteFloatsAreWrittenAsStringsThatReadBack) {
    JsonWriter w;
    w.BeginArray();
    w.Float(std::numeric_limits<float>::quiet_NaN());
    w.Float(std::numeric_limits<float>::infinity());
    w.Double(-std::numeric_limits<double>::infinity());
    w.EndArray();
    EXPECT_EQ(w.Text(), R"(["NaN","Infinity","-Infinity"])");

    UserFileData data;
    data.userForeverData->currentCoin = std::numeric_limits<float>::infinity();
    data.MarksDatas->adAmount = std::numeric_limits<double>::quiet_NaN();
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(SaveFileFormat::Write(data));
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_TRUE(std::isinf(read.data->userForeverData->currentCoin));
    // NaN is not equal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(read.data->MarksDatas->adAmount));
}

TEST(JsonWriterTest, StringsEscapeControlsAndRepairBrokenUtf8) {
    JsonWriter w;
    const char raw[] = "a\"b\\c\b\f\n\r\t\x01\x1f/é玩\0z";
    // The length is passed explicitly because the text contains a zero byte; a plain pointer would
    // end the string there and lose the z. Subtracting one drops only the terminator that the
    // compiler adds.
    w.String(std::string_view(raw, sizeof raw - 1));
    EXPECT_EQ(w.Text(), "\"a\\\"b\\\\c\\b\\f\\n\\r\\t\\u0001\\u001f/é玩\\u0000z\"");

    JsonWriter broken;
    // A lone continuation byte, a cut-short sequence and an encoded surrogate.
    broken.String("x\x80y\xE7\x8Ez\xED\xA0\x80");
    // Each bad byte becomes its own U+FFFD (EF BF BD), not one for a whole bad sequence: one for
    // the lone 80, two for the cut-short E7 8E and three for the surrogate ED A0 80. The intact
    // letters x, y and z between them must survive.
    EXPECT_EQ(broken.Text(),
              "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

// ---- Lenient reading ----

struct LenientCase {
    const char* name;
    std::string text;
    // Receives the record only after the read has succeeded, so it may follow the data pointer,
    // but a sub-record can still be null.
    std::function<void(const UserFileData&)> check;
    // Zero for cases that leave it out, so an unexpected warning fails them too.
    size_t warnings = 0;
};

// Built on SaveFormatTest to keep the fixed clock, which the cases comparing a default sign-up
// time rely on. Only the parameter interface is added, because TestWithParam would bring in a
// second Test base.
class LenientReadTest : public SaveFormatTest, public ::testing::WithParamInterface<LenientCase> {};

TEST_P(LenientReadTest, ReadsWhatItCanAndKeepsDefaults) {
    const LenientCase& c = GetParam();
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(c.text);
    ASSERT_TRUE(read.data) << read.error;
    // A failing ASSERT inside the check returns from that lambda alone, so the warnings are still
    // compared afterwards.
    c.check(*read.data);
    EXPECT_EQ(read.warnings.size(), c.warnings) << ::testing::PrintToString(read.warnings);
}

// Needs a record whose userForeverData is not null.
const UserForeverData& Forever(const UserFileData& d) { return *d.userForeverData; }

// Reading starts from a default record and overwrites what the text supplies. Unknown keys are
// skipped at any level shown here, and so is mapName: "tomb_2" in the text leaves timeline at its
// default of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientReadTest,
    ::testing::Values(
        LenientCase{"EmptyObjectKeepsEveryDefault", "{}",
                    [](const UserFileData& d) {
                        // Write can store clamped values in its argument and d is const, so it is
                        // given a copy.
                        UserFileData copy = d;
                        EXPECT_EQ(SaveFileFormat::Write(copy), kDefaultSave);
                    }},
        LenientCase{"ByteOrderMarkIsOptional", kBom + R"({"userForeverData":{"currentGem":5}})",
                    [](const UserFileData& d) { EXPECT_EQ(Forever(d).currentGem, 5); }},
        LenientCase{"MissingKeysKeepDefaultsAtAnyDepth",
                    R"({"userForeverData":{"currentGem":5},"userTaskData":{}})",
                    [](const UserFileData& d) {
                        EXPECT_EQ(Forever(d).dungeonsKey, 2);
                        EXPECT_EQ(Forever(d).freeAd, 5);
                        EXPECT_TRUE(d.userTaskData->isNew);
                        EXPECT_EQ(d.userCardData->cardLevel, 1);
                    }},
        LenientCase{"KeysMatchIgnoringCase",
                    R"({"USERFOREVERDATA":{"Timeline":3,"adnum":4,"LANGUAGE":"fr"}})",
                    [](const UserFileData& d) {
                        EXPECT_EQ(Forever(d).timeline, 3);
                        // Matching stays within the enclosing object: "adnum" here reaches AdNum
                        // of this record, not the adnum field of MarksDatas.
                        EXPECT_EQ(Forever(d).AdNum, 4);
                        EXPECT_EQ(Forever(d).language, "fr");
                    }},
        LenientCase{
            "UnknownKeysAndMapNameAreIgnored",
            R"({"mapName":"x","future":[1,{"a":null}],"userForeverData":{"mapName":"tomb_2","extra":"y"}})",
            [](const UserFileData& d) { EXPECT_EQ(Forever(d).timeline, 1); }},
        LenientCase{"MissingSignupTimeKeepsTheClock", R"({"MarksDatas":{"first":false}})",
                    [](const UserFileData& d) {
                        EXPECT_EQ(d.MarksDatas->SignupTime, kNow);
                        EXPECT_FALSE(d.MarksDatas->first);
                    }},
        LenientCase{"NullSubRecordBecomesNull", R"({"userTaskData":null,"MarksDatas":null})",
                    [](const UserFileData& d) {
                        // An explicit null replaces the default sub-record, whereas a missing key
                        // keeps it. Code that uses a loaded record has to allow for both.
                        EXPECT_EQ(d.userTaskData, nullptr);
                        EXPECT_EQ(d.MarksDatas, nullptr);
                        EXPECT_NE(d.userForeverData, nullptr);
                    }},
        LenientCase{"TaskObjectIsBuiltAndFilled", R"({"userTaskData":{"isNew":false,"task":{"taskType":3}}})",
                    [](const UserFileData& d) {
                        ASSERT_NE(d.userTaskData->task, nullptr);
                        EXPECT_EQ(d.userTaskData->task->taskType, EnumType::TaskType::WatchAD);
                        // The default record has no task, so this one is created during the read;
                        // its missing targetNum gives 0.
                        EXPECT_EQ(d.userTaskData->task->targetNum, 0);
                        EXPECT_FALSE(d.userTaskData->isNew);
                    }},
        LenientCase{"NullStringsAndTaskStayNull",
                    R"({"userForeverData":{"userID":null},"userTaskData":{"task":null}})",
                    [](const UserFileData& d) {
                        EXPECT_FALSE(Forever(d).userID.has_value());
                        EXPECT_EQ(d.userTaskData->task, nullptr);
                    }},
        LenientCase{"CardKeyGivenAsNumber", R"({"userCardData":{"cardData":{"1":{"level":2,"num":4}}}})",
                    [](const UserFileData& d) {
                        // The key "1" is taken as the number of the card type, while Write uses
                        // names such as "One_ring" as keys.
                        const auto it = d.userCardData->cardData.find(CardType::Captainshield);
                        ASSERT_NE(it, d.userCardData->cardData.end());
                        EXPECT_EQ(it->second.level, 2);
                        EXPECT_EQ(it->second.num, 4);
                        // Entries are built empty, not from a card.
                        EXPECT_EQ(it->second.index, 0);
                        // A Card of this type would carry AddHp, so AddAtk shows that the data
                        // type is not derived from the key.
                        EXPECT_EQ(it->second.dataType, EnumType::CardDataType::AddAtk);
                    }},
        LenientCase{"CardEntryWithoutLevelHasLevelZero",
                    R"({"userCardData":{"cardData":{"Mjolnir":{"num":1}}}})",
                    [](const UserFileData& d) {
                        // Zero, not the 1 that a CardData made from a Card starts with.
                        EXPECT_EQ(d.userCardData->cardData.find(CardType::Mjolnir)->second.level, 0);
                    }},
        LenientCase{
            "CardsKeepTheFileOrder",
            R"({"userCardData":{"cardData":{"Mjolnir":{"index":6},"batarang":{"index":0},"Lightsaber":{}}}})",
            [](const UserFileData& d) {
                // Collects the keys as the map yields them. The order must be that of the text,
                // and the lower-case "batarang" must still match its type.
                std::vector<CardType> order;
                for (const auto& [type, card] : d.userCardData->cardData) order.push_back(type);
                EXPECT_EQ(order, (std::vector<CardType>{CardType::Mjolnir, CardType::Batarang,
                                                        CardType::Lightsaber}));
            }},
        LenientCase{"NullCardEntryIsLeftOut",
                    R"({"userCardData":{"cardData":{"Batarang":null,"Mjolnir":{}}}})",
                    [](const UserFileData& d) {
                        // A null entry is dropped with one warning and the rest is still read.
                        // Another wrong type there, such as a number, fails the whole read.
                        EXPECT_EQ(d.userCardData->cardData.size(), 1u);
                        EXPECT_TRUE(d.userCardData->cardData.contains(CardType::Mjolnir));
                    },
                    1},
        LenientCase{
            "NullListsAndCardMapReadAsEmpty",
            R"({"userCardData":{"cardData":null},"userDungeons":{"levelList":null,"inLevelList":[2]}})",
            [](const UserFileData& d) {
                // Null counts as empty for lists and the card map, unlike for an int field, where
                // it is an error.
                EXPECT_TRUE(d.userCardData->cardData.empty());
                EXPECT_TRUE(d.userDungeons->levelList.empty());
                EXPECT_EQ(d.userDungeons->inLevelList, std::vector<int>{2});
            }},
        LenientCase{
            "FloatFieldsTakeAnyNumber",
            R"({"userForeverData":{"currentCoin":250},"MarksDatas":{"allTime":1.5E+07,"adAmount":3}})",
            [](const UserFileData& d) {
                EXPECT_EQ(Forever(d).currentCoin, 250.0f);
                EXPECT_EQ(d.MarksDatas->allTime, 1.5e7f);
                EXPECT_EQ(d.MarksDatas->adAmount, 3.0);
            }},
        LenientCase{"FloatBeyondRangeIsInfinite", R"({"userForeverData":{"currentCoin":-1e39}})",
                    [](const UserFileData& d) {
                        // The largest finite float is about 3.4e38, so -1e39 becomes minus
                        // infinity with its sign kept. An int out of range fails instead.
                        EXPECT_EQ(Forever(d).currentCoin, -std::numeric_limits<float>::infinity());
                    }},
        LenientCase{"WholeNumberWithFractionFitsAnInt",
                    R"({"userForeverData":{"timeline":3.0,"savedTimeStamp":1E+9}})",
                    [](const UserFileData& d) {
                        // What counts is the value, not the notation: 3.0 and 1E+9 are whole and
                        // accepted, whereas 2.5 in the same field fails the read.
                        EXPECT_EQ(Forever(d).timeline, 3);
                        EXPECT_EQ(Forever(d).savedTimeStamp, 1000000000);
                    }},
        LenientCase{"ChapterNineLoadsAsNine", R"({"userForeverData":{"timeline":9}})",
                    [](const UserFileData& d) { EXPECT_EQ(Forever(d).timeline, 9); }},
        LenientCase{"UnnamedEnumValuesAreKept", R"({"userForeverData":{"thisLanguage":42}})",
                    [](const UserFileData& d) { EXPECT_EQ(static_cast<int>(Forever(d).thisLanguage), 42); }},
        LenientCase{"LongStampsKeepTheirRange",
                    R"({"userForeverData":{"savedTimeStamp":9223372036854775807}})",
                    [](const UserFileData& d) {
                        // A double cannot hold this value exactly and would round it up to 2 to
                        // the power 63, so the number has to be read as an integer throughout.
                        EXPECT_EQ(Forever(d).savedTimeStamp, std::numeric_limits<int64_t>::max());
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailingCase {
    const char* name;
    std::string text;
    // Text the error must hold: the key path where one is known.
    std::string where;
};

class FailingReadTest : public SaveFormatTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingReadTest, FailsTheWholeRead) {
    const FailingCase& c = GetParam();
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(c.text);
    // A failure gives no record at all, not one filled up to the point of the error.
    EXPECT_EQ(read.data, nullptr);
    EXPECT_NE(read.error.find(c.where), std::string::npos) << read.error;
}

// Text that cannot be parsed is reported as "not JSON", including broken UTF-8, which the writer
// would have replaced. Once the text parses, a wrong type is reported by its dotted key path. List
// positions in it count from zero, so the "x" in [1,"x"] is inReseList.1, and card entries use
// their key, as in cardData.Mjolnir.level.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingReadTest,
    ::testing::Values(
        FailingCase{"Empty", "", "not JSON"}, FailingCase{"OnlyTheByteOrderMark", kBom, "not JSON"},
        FailingCase{"NotJson", "hello", "not JSON"},
        FailingCase{"CutShort", kDefaultSave.substr(0, kDefaultSave.size() / 2), "not JSON"},
        FailingCase{"TrailingText", "{}x", "not JSON"},
        FailingCase{"BrokenUtf8", "{\"userForeverData\":{\"userID\":\"\xFF\"}}", "not JSON"},
        FailingCase{"TopLevelArray", "[]", "no JSON object"},
        FailingCase{"TopLevelNull", "null", "no JSON object"},
        FailingCase{"StringForInt", R"({"userForeverData":{"timeline":"3"}})", "userForeverData.timeline"},
        FailingCase{"FractionForInt", R"({"userForeverData":{"timeline":2.5}})", "userForeverData.timeline"},
        FailingCase{"IntOutOfRange", R"({"userForeverData":{"currentGem":3000000000}})",
                    "userForeverData.currentGem"},
        FailingCase{"NullForInt", R"({"userForeverData":{"currentGem":null}})", "userForeverData.currentGem"},
        FailingCase{"NumberForBool", R"({"userForeverData":{"isFirst":1}})", "userForeverData.isFirst"},
        FailingCase{"NumberForString", R"({"userForeverData":{"userID":5}})", "userForeverData.userID"},
        FailingCase{"TextForFloat", R"({"userForeverData":{"currentCoin":"lots"}})",
                    "userForeverData.currentCoin"},
        FailingCase{"NumberForSubRecord", R"({"userTaskData":5})", "userTaskData"},
        FailingCase{"ObjectForList", R"({"userDungeons":{"levelList":{}}})", "userDungeons.levelList"},
        FailingCase{"TextInList", R"({"userDungeons":{"inReseList":[1,"x"]}})", "userDungeons.inReseList.1"},
        FailingCase{"UnknownCardName", R"({"userCardData":{"cardData":{"Sword":{}}}})",
                    "userCardData.cardData.Sword"},
        FailingCase{"NumberForCardEntry", R"({"userCardData":{"cardData":{"Mjolnir":3}}})",
                    "userCardData.cardData.Mjolnir"},
        FailingCase{"WrongTypeInCardEntry", R"({"userCardData":{"cardData":{"Mjolnir":{"level":"2"}}}})",
                    "userCardData.cardData.Mjolnir.level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CardTest, DataTypeFollowsTheCardKind) {
    EXPECT_EQ(Card(CardType::Captainshield, 1).dataType, EnumType::CardDataType::AddHp);
    EXPECT_EQ(Card(CardType::One_ring, 1).dataType, EnumType::CardDataType::AddHp);
    EXPECT_EQ(Card(CardType::Frostmourne, 1).dataType, EnumType::CardDataType::AddAtk);
    // A type given only by number still gets a data type, the same AddAtk as Frostmourne.
    EXPECT_EQ(Card(static_cast<CardType>(12), 1).dataType, EnumType::CardDataType::AddAtk);

    const CardData first(Card(CardType::One_ring, 3));
    // The index equals the number of the card type, and the second Card argument ends up in num,
    // not in level.
    EXPECT_EQ(first.index, 7);
    EXPECT_EQ(first.cardType, CardType::One_ring);
    EXPECT_EQ(first.dataType, EnumType::CardDataType::AddHp);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.num, 3);
}

TEST(UserForeverDataTest, InitAgeResetsOnlyTheChaptersProgress) {
    // The fields are set away from their defaults first, so the checks can tell a reset field from
    // an untouched one. A full reset would fail on timeline, which would fall from 3 to 1.
    UserForeverData f;
    f.currentCoin = 900;
    f.enemylevel = 7;
    f.currentLevel = 7;
    f.foodLevel = 9;
    f.hpLevel = 9;
    f.soldierLevel2 = 3;
    f.soldierLevel3 = 2;
    f.timeline = 3;
    f.mylevel = 4;
    f.currentGem = 55;
    f.InitAge();
    EXPECT_EQ(f.currentCoin, 0.0f);
    EXPECT_EQ(f.enemylevel, 1);
    EXPECT_EQ(f.currentLevel, 1);
    EXPECT_EQ(f.foodLevel, 1);
    EXPECT_EQ(f.hpLevel, 1);
    EXPECT_EQ(f.soldierLevel2, 0);
    EXPECT_EQ(f.soldierLevel3, 0);
    // The chapter, mylevel and gems must outlast the reset, although the coins do not.
    EXPECT_EQ(f.timeline, 3);
    EXPECT_EQ(f.mylevel, 4);
    EXPECT_EQ(f.currentGem, 55);
}

}  // namespace
