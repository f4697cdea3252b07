/*
 * Runs the saving and loading of the player's records against real files in a temporary folder,
 * with the clock pinned and the log lines collected. A typical test puts bytes where the save
 * belongs, loads them through GameData, and then checks the live records, the files on disk and
 * the log. Damaged or odd files must be moved aside and never followed, failed writes must keep
 * the old save, and a deleted save must stay deleted. The records, data folder, clock and log sink
 * are shared by the whole process, so the fixture sets them before each test. The last test forks
 * and kills processes in the middle of saving.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/ReadWrite.h"
#include "core/data/SaveClock.h"
#include "core/data/SaveFileFormat.h"
#include "core/data/SaveLog.h"
#include "platform/app/DataFiles.h"
#include "support/CaseNames.h"
#include "support/ChildProcess.h"
#include "support/DeepJson.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using eg::test::PrintTo;

// 2023-11-14 22:13:20 UTC.
constexpr int64_t kNow = 1700000000;

// Gives an empty string for a file that cannot be opened, just as for an empty one, so tests that
// care about the difference check for existence separately.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes missing parent folders and replaces old contents. The unnamed stream closes at the end of
// its statement, so the bytes are written before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A data folder of its own, a pinned clock, captured log lines and fresh records per test.
class SaveFileTest : public ::testing::Test {
  protected:
    // Points the process-wide folder, clock and log at this fixture before the records are reset,
    // so nothing a test does reaches another folder or the real time.
    void SetUp() override {
        ReadWrite::SetDataFolder(dataFolder_);
        // Reads now_ at each call, so a test moves time forward just by assigning to it.
        SaveClock::SetTimeSource([this] { return now_; });
        setEggLogSink([this](int level, const std::string& line) { log_.emplace_back(level, line); });
        GameData::Reset();
    }

    void TearDown() override {
        // The sink and the time source hold a pointer to this fixture; left in place, they would
        // be called after it is gone.
        setEggLogSink(nullptr);
        SaveClock::SetTimeSource(nullptr);
        // A test may have made the folder unwritable; the folder goes once the test is over.
        std::error_code ec;
        // The error code overload keeps a failure here from throwing out of the teardown. The
        // folder itself is a member and outlives this function.
        fs::permissions(dataFolder_, fs::perms::owner_all, ec);
    }

    fs::path SaveFolder() const { return dataFolder_ / "Resources/data/user"; }
    fs::path SaveFile() const { return SaveFolder() / "userdata.json"; }

    // Compares the whole line and the level; use it where the exact text matters, and
    // LoggedContaining where only a part is fixed.
    bool Logged(int level, const std::string& line) const {
        for (const auto& [l, text] : log_) {
            if (l == level && text == line) return true;
        }
        return false;
    }
    bool LoggedContaining(int level, const std::string& fragment) const {
        for (const auto& [l, text] : log_) {
            if (l == level && text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    // What the save entry point does before its routine waits: stamp, then write.
    bool Save() {
        // The stamp goes into the live record, so it has to come before the write to reach the
        // file.
        GameData::StampSaveTime();
        return GameData::WriteUserFileData();
    }

    // Declared before dataFolder_, which is initialised from its path; swapping the two would read
    // a member not yet built.
    eg::test::TempDir dir_{"eggfront-save"};
    const fs::path dataFolder_ = dir_.path;
    int64_t now_ = kNow;
    std::vector<std::pair<int, std::string>> log_;
};

TEST_F(SaveFileTest, PathIsUnderTheDataFolder) {
    EXPECT_EQ(ReadWrite::userdataPath(), dataFolder_.string() + "/Resources/data/user");
    EXPECT_EQ(ReadWrite::UserdataFile(), dataFolder_.string() + "/Resources/data/user/userdata.json");
}

TEST_F(SaveFileTest, FirstStartWithoutFileKeepsDefaultsAndTheFirstSaveCreatesIt) {
    // A value set by hand before loading: if it is still 3 afterwards, loading without a file left
    // the live records alone.
    GameData::userForeverData->currentGem = 3;
    GameData::LoadUserFileData();
    EXPECT_TRUE(Logged(kEggLogInfo, "没有读到数据: " + SaveFile().string()));
    EXPECT_EQ(GameData::userForeverData->currentGem, 3);

    // Moved away from the start time, so the stamp found in the file can only come from the save.
    now_ = kNow + 42;
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Logged(kEggLogInfo, "=== 写入用户数据 ===" + SaveFile().string()));
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(ReadBytes(SaveFile()));
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->userForeverData->savedTimeStamp, kNow + 42);
    EXPECT_EQ(read.data->userForeverData->currentGem, 3);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(SaveFolder()), fs::directory_iterator()), 1);
}

TEST_F(SaveFileTest, LoadMakesTheFilesRecordsLiveAndKeepsLiveDefaultsForNullOnes) {
    WriteBytes(SaveFile(), R"({"userForeverData":{"currentCoin":77.5,"timeline":2},"userTaskData":null,)"
                           R"("userCardData":{"cardData":{"Mjolnir":{"level":3}}}})");
    now_ = kNow + 5;
    // The fixture already reset the records at kNow. Resetting again after the clock has moved
    // makes defaults that belong to the later time, which the sign-up check at the end relies on.
    GameData::Reset();
    // Kept to compare the pointer itself: the very same record must stay live, not an equal new
    // one.
    const std::shared_ptr<UserTaskData> liveTask = GameData::userTaskData;
    GameData::LoadUserFileData();

    EXPECT_EQ(GameData::GetCoin(), 77.5f);
    EXPECT_EQ(GameData::userForeverData->timeline, 2);
    EXPECT_EQ(GameData::userCardData->cardData.find(EnumType::CardType::Mjolnir)->second.level, 3);
    // The live record and the one inside the loaded file data are a single object, so a change
    // made through either is seen by both.
    EXPECT_EQ(GameData::userForeverData, GameData::userFileData->userForeverData);
    // Null in the file: the live default stays.
    EXPECT_EQ(GameData::userTaskData, liveTask);
    // Missing from the file: the sign-up time is this start-up's.
    EXPECT_EQ(GameData::marksDatas->SignupTime, kNow + 5);
}

TEST_F(SaveFileTest, SavedChapterNineIsWrittenOnceThenAsSix) {
    WriteBytes(SaveFile(), R"({"userForeverData":{"timeline":9}})");
    GameData::LoadUserFileData();
    EXPECT_EQ(GameData::userForeverData->timeline, 9);

    // Nothing changes the record between the two saves, so the step from 9 to 6 comes from saving
    // itself: loading keeps 9, the first file still says 9 and the second says 6.
    ASSERT_TRUE(Save());
    const std::string first = ReadBytes(SaveFile());
    // The comma belongs to the search text; without it, a value that merely begins with 9 would
    // match too.
    EXPECT_NE(first.find(R"("timeline":9,)"), std::string::npos);
    EXPECT_NE(first.find(R"("mapName":"merfolk_1")"), std::string::npos);

    ASSERT_TRUE(Save());
    EXPECT_NE(ReadBytes(SaveFile()).find(R"("timeline":6,)"), std::string::npos);
}

struct CorruptCase {
    const char* name;
    // A std::string and not a C string, because one case contains a zero byte.
    std::string bytes;
};

// Makes a failing test print the case's name instead of its contents, which for the nested case
// are very long.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptSaveTest : public SaveFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveTest, IsMovedAsideAndTheGameStartsFromDefaults) {
    const std::string& bytes = GetParam().bytes;
    WriteBytes(SaveFile(), bytes);
    GameData::LoadUserFileData();

    // The name is built from the pinned clock: 1700000000 is 22:13:20 on 14 November 2023 in UTC.
    const fs::path aside = SaveFolder() / "userdata_corrupt_20231114-221320.json";
    EXPECT_FALSE(fs::exists(SaveFile()));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadBytes(aside), bytes);
    EXPECT_TRUE(LoggedContaining(kEggLogError, aside.string()));
    // Two defaults that differ from zero, so records that were merely zeroed would not pass.
    EXPECT_EQ(GameData::userForeverData->dungeonsKey, 2);
    EXPECT_EQ(GameData::userForeverData->timeline, 1);

    // The game goes on and saves; the damaged file stays where it was put.
    ASSERT_TRUE(Save());
    EXPECT_TRUE(SaveFileFormat::Read(ReadBytes(SaveFile())).data);
    EXPECT_EQ(ReadBytes(aside), bytes);
}

// CutShort begins with the UTF-8 byte order mark and breaks off inside the word false. NotJson
// passes its length, 9, because it starts with a zero byte, where a plain C string would end.
// WrongValueType is valid JSON with text where a number belongs, so parsing alone does not reject
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSaveTest,
    ::testing::Values(CorruptCase{"Empty", ""},
                      CorruptCase{"CutShort", "\xEF\xBB\xBF{\"userForeverData\":{\"isFirst\":fa"},
                      CorruptCase{"NotJson", std::string("\x00\x01garbage", 9)},
                      CorruptCase{"WrongValueType", R"({"userForeverData":{"currentGem":"x"}})"},
                      CorruptCase{"NestedTooDeep", eg::test::NestedObjects(100000)}),
    [](const auto& info) { return std::string(info.param.name); });

// What can stand in the save's place besides a regular file; each is moved aside whole (a link as
// the link, never what it points to), and the game starts from defaults without waiting on it.
struct OddSaveCase {
    const char* name;
    // Puts the odd thing at the save's path; the second path is an ordinary file that a link can
    // point to.
    std::function<void(const fs::path& save, const fs::path& other)> make;
    // The type of the entry itself, as symlink_status gives it without following a link.
    fs::file_type kind;  // what is moved aside
    const char* why;     // in the error line
};

void PrintTo(const OddSaveCase& c, std::ostream* os) { *os << c.name; }

class OddSaveTest : public SaveFileTest, public ::testing::WithParamInterface<OddSaveCase> {};

TEST_P(OddSaveTest, IsRefusedWithoutWaitingAndMovedAsideWhole) {
    const OddSaveCase& c = GetParam();
    const fs::path other = dataFolder_ / "other.json";
    // A valid save with 900 coins: if loading followed the link, the coins would show it, since
    // the defaults have none.
    const std::string otherBytes = R"({"userForeverData":{"currentCoin":900.0}})";
    WriteBytes(other, otherBytes);
    fs::create_directories(SaveFolder());
    c.make(SaveFile(), other);

    // A fault that waits on the file must fail the test, not hang it.
    const eg::test::ChildEnd child = eg::test::RunInChild(
        [] {
            // Runs in a separate process, so its records and log lines are lost with it; only the
            // change on disk remains for the parent to see.
            GameData::LoadUserFileData();
            return 0;
        },
        10);
    ASSERT_FALSE(child.hung) << "reading the save waited on it";
    ASSERT_EQ(child.exitStatus, 0);
    // The child moved it aside already; put it back and read it here.
    fs::rename(SaveFolder() / "userdata_corrupt_20231114-221320.json", SaveFile());

    GameData::LoadUserFileData();
    EXPECT_EQ(GameData::GetCoin(), 0.0f) << "started from defaults";
    const fs::path aside = SaveFolder() / "userdata_corrupt_20231114-221320.json";
    // fs::exists follows links and would call a dangling one absent, which would hide a link left
    // in place.
    EXPECT_FALSE(eg::somethingAt(SaveFile()));
    EXPECT_EQ(fs::symlink_status(aside).type(), c.kind);
    EXPECT_TRUE(LoggedContaining(kEggLogError, SaveFile().string())) << "names the file";
    EXPECT_TRUE(LoggedContaining(kEggLogError, c.why));
    EXPECT_TRUE(LoggedContaining(kEggLogError, aside.string()));
    EXPECT_EQ(ReadBytes(other), otherBytes) << "nothing else was touched";

    ASSERT_TRUE(Save());
    EXPECT_EQ(fs::symlink_status(SaveFile()).type(), fs::file_type::regular);
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_EQ(fs::symlink_status(aside).type(), c.kind) << "kept as it was";
}

// Opening a FIFO for reading normally blocks until a writer appears, which is why the first load
// runs in a child. The folder has another folder inside, so it has to be moved with its contents.
// In the large case the padding alone is 16 << 20 = 16777216 bytes, and the JSON around it takes
// the file past the limit. An ASSERT inside one of these lambdas leaves only the lambda, not the
// test.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OddSaveTest,
    ::testing::Values(
        OddSaveCase{"LinkToAnotherFile",
                    [](const fs::path& save, const fs::path& other) { fs::create_symlink(other, save); },
                    fs::file_type::symlink, "is a symbolic link"},
        OddSaveCase{"DanglingLink",
                    [](const fs::path& save, const fs::path& other) {
                        fs::create_symlink(other.string() + ".gone", save);
                    },
                    fs::file_type::symlink, "is a symbolic link"},
        OddSaveCase{"Fifo",
                    [](const fs::path& save, const fs::path&) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); },
                    fs::file_type::fifo, "is a FIFO"},
        OddSaveCase{"Folder",
                    [](const fs::path& save, const fs::path&) { fs::create_directories(save / "inner"); },
                    fs::file_type::directory, "is a folder"},
        OddSaveCase{"LargerThan16MiB",
                    [](const fs::path& save, const fs::path&) {
                        // A valid save, but too large for one.
                        std::string bytes = R"({"userForeverData":{"currentCoin":900.0},"pad":")";
                        bytes.append(16u << 20, 'x');
                        WriteBytes(save, bytes + "\"}");
                    },
                    fs::file_type::regular, "is larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, ATemporaryFilePlantedAsALinkIsNotWrittenThrough) {
    const fs::path victim = dataFolder_ / "victim.txt";
    WriteBytes(victim, "keep me");
    fs::create_directories(SaveFolder());
    // This is the name the save uses for its temporary file. Opening it for writing in the
    // ordinary way would follow the link and overwrite the victim.
    fs::create_symlink(victim, SaveFolder() / "userdata.json.tmp");
    GameData::userForeverData->currentGem = 7;
    ASSERT_TRUE(Save());
    EXPECT_EQ(ReadBytes(victim), "keep me");
    EXPECT_EQ(fs::symlink_status(SaveFile()).type(), fs::file_type::regular);
    const SaveFileFormat::ReadResult read = SaveFileFormat::Read(ReadBytes(SaveFile()));
    ASSERT_TRUE(read.data) << read.error;
    EXPECT_EQ(read.data->userForeverData->currentGem, 7);
}

TEST_F(SaveFileTest, ASaveThatBecameALinkIsNotReplacedNorWrittenThrough) {
    const fs::path victim = dataFolder_ / "victim.txt";
    WriteBytes(victim, "keep me");
    fs::create_directories(SaveFolder());
    fs::create_symlink(victim, SaveFile());
    // Unlike a link under the temporary name, which does not hinder a save, a link in the save's
    // own place makes the save fail and stays as it is.
    EXPECT_FALSE(Save());
    EXPECT_EQ(ReadBytes(victim), "keep me");
    EXPECT_EQ(fs::symlink_status(SaveFile()).type(), fs::file_type::symlink);
    EXPECT_TRUE(LoggedContaining(kEggLogError, "is a symbolic link"));
}

struct WalletValueCase {
    const char* name;
    const char* json;  // the userForeverData record in the file
    float coins;
    int gems;
    // Whether a warning is expected. It is compared for equality, so the cases in range also prove
    // that no warning is logged.
    bool warned;
};

void PrintTo(const WalletValueCase& c, std::ostream* os) { *os << c.name; }

class SavedWalletTest : public SaveFileTest, public ::testing::WithParamInterface<WalletValueCase> {};

TEST_P(SavedWalletTest, ACountThatIsNotAFiniteNumberAtOrAboveZeroBecomesZero) {
    const WalletValueCase& c = GetParam();
    WriteBytes(SaveFile(), std::string(R"({"userForeverData":)") + c.json + "}");
    GameData::LoadUserFileData();
    EXPECT_EQ(GameData::GetCoin(), c.coins);
    EXPECT_EQ(GameData::GetGem(), c.gems);
    EXPECT_EQ(LoggedContaining(kEggLogWarning, "set to 0"), c.warned);
    EXPECT_TRUE(fs::exists(SaveFile())) << "the save itself is kept";
}

// Each bad case spoils one count and leaves the other valid, so the valid one must come through
// unchanged: with coins at -250, the result is 0 coins and still 4 gems. 1e39 is a fine double but
// lies beyond the largest float, about 3.4e38. Zero itself is in range and gives no warning.
INSTANTIATE_TEST_SUITE_P(
    Values, SavedWalletTest,
    ::testing::Values(
        WalletValueCase{"CoinsNaN", R"({"currentCoin":"NaN","currentGem":4})", 0, 4, true},
        WalletValueCase{"CoinsInfinite", R"({"currentCoin":"Infinity","currentGem":4})", 0, 4, true},
        WalletValueCase{"CoinsPastAFloat", R"({"currentCoin":1e39,"currentGem":4})", 0, 4, true},
        WalletValueCase{"CoinsNegative", R"({"currentCoin":-250.0,"currentGem":4})", 0, 4, true},
        WalletValueCase{"GemsNegative", R"({"currentCoin":30.0,"currentGem":-3})", 30, 0, true},
        WalletValueCase{"BothInRange", R"({"currentCoin":30.0,"currentGem":4})", 30, 4, false},
        WalletValueCase{"ZeroIsInRange", R"({"currentCoin":0.0,"currentGem":0})", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, SecondCorruptFileInTheSameSecondGetsItsOwnName) {
    WriteBytes(SaveFile(), "first");
    GameData::LoadUserFileData();
    // The clock stands still, so the second file would get the first one's name; the suffix _1
    // keeps it from replacing the earlier file.
    WriteBytes(SaveFile(), "second");
    GameData::LoadUserFileData();
    EXPECT_EQ(ReadBytes(SaveFolder() / "userdata_corrupt_20231114-221320.json"), "first");
    EXPECT_EQ(ReadBytes(SaveFolder() / "userdata_corrupt_20231114-221320_1.json"), "second");
}

TEST_F(SaveFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    GameData::userForeverData->currentGem = 10;
    ASSERT_TRUE(Save());
    const std::string before = ReadBytes(SaveFile());

    // The temporary file cannot be made where a folder stands in its way.
    fs::create_directory(SaveFolder() / "userdata.json.tmp");
    GameData::userForeverData->currentGem = 20;
    // The first save logged the success line; without clearing it, the check that no such line
    // follows the failure could not hold.
    log_.clear();
    EXPECT_FALSE(Save());

    EXPECT_EQ(ReadBytes(SaveFile()), before);
    EXPECT_TRUE(LoggedContaining(kEggLogError, "=== 写入用户数据失败 === " + SaveFile().string()));
    EXPECT_FALSE(LoggedContaining(kEggLogInfo, "=== 写入用户数据 ==="));
    // The live records are untouched by the failure, and the next save can succeed.
    EXPECT_EQ(GameData::GetGem(), 20);
    // With the obstacle gone, the same live value of 20 is written, so the failed attempt left
    // nothing behind that blocks later saves.
    fs::remove(SaveFolder() / "userdata.json.tmp");
    ASSERT_TRUE(Save());
    EXPECT_EQ(SaveFileFormat::Read(ReadBytes(SaveFile())).data->userForeverData->currentGem, 20);
}

TEST_F(SaveFileTest, FolderThatCannotBeMadeIsALoggedFailure) {
    // A plain file where the folder should be.
    WriteBytes(dataFolder_ / "Resources" / "data", "");
    // Resources/data is a plain file here, so the user folder below it cannot be created; the save
    // has to report this by its result and the log, not by an exception.
    EXPECT_FALSE(Save());
    EXPECT_TRUE(LoggedContaining(kEggLogError, "=== 写入用户数据失败 ==="));
}

TEST_F(SaveFileTest, NoSaveWritesTheFileAfterDelete) {
    ASSERT_TRUE(Save());
    ReadWrite::DeleteData();
    EXPECT_TRUE(Logged(kEggLogInfo, "文件删除成功: " + SaveFile().string()));
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_TRUE(ReadWrite::IsDeleted());

    EXPECT_FALSE(Save());
    // Tried twice to show that the refusal lasts and is not used up by the first attempt.
    EXPECT_FALSE(Save());
    EXPECT_FALSE(fs::exists(SaveFile()));

    // A second delete finds no file and only logs that; it is not an error.
    ReadWrite::DeleteData();
    EXPECT_TRUE(Logged(kEggLogInfo, "文件不存在: " + SaveFile().string()));
}

TEST_F(SaveFileTest, DeleteWithoutFileMakesTheFolderAndStillStopsSaves) {
    ReadWrite::DeleteData();
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
    EXPECT_TRUE(Logged(kEggLogInfo, "文件不存在: " + SaveFile().string()));
    // No file was there to remove, yet saving is blocked all the same: the block comes from the
    // call, not from a file having been deleted.
    EXPECT_FALSE(Save());
    EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveFileTest, NewDayClearsTheDailyStateOnly) {
    // Refers to the live record itself and is read again after NewDay, so the test relies on this
    // record being changed in place. The task record is replaced by a new object instead, and is
    // therefore read through GameData each time.
    UserForeverData& f = *GameData::userForeverData;
    f.getAd5 = f.getAd10 = f.getAd15 = f.getAd20 = f.getAd30 = true;
    f.AdNum = 12;
    f.freeAd = 0;
    f.isAllow = f.isFormSide = true;
    // Coins, the open-day flag and the total time are set to values that must survive the new day.
    f.currentCoin = 500;
    GameData::userTaskData->isNew = false;
    GameData::userTaskData->task = std::make_shared<TaskData>(TaskData{EnumType::TaskType::GoSolier, 20});
    // Holding the old record keeps its memory in use, so the new one cannot land at the same
    // address and make the comparison below misleading.
    const std::shared_ptr<UserTaskData> oldTask = GameData::userTaskData;
    MarksDatas& m = *GameData::marksDatas;
    m.adnum = 12;
    m.adAmount = 0.5;
    m.isReward1Ad = m.isReward20Ad = m.isTop10Percent = m.isTop50Percent = m.isReward = true;
    m.isOpenday1 = true;
    m.allTime = 99;

    GameData::NewDay();

    EXPECT_FALSE(f.getAd5 || f.getAd10 || f.getAd15 || f.getAd20 || f.getAd30);
    EXPECT_EQ(f.AdNum, 0);
    EXPECT_EQ(f.freeAd, 5);
    EXPECT_FALSE(f.isAllow || f.isFormSide);
    EXPECT_EQ(f.currentCoin, 500.0f);
    EXPECT_NE(GameData::userTaskData, oldTask);
    EXPECT_TRUE(GameData::userTaskData->isNew);
    EXPECT_EQ(GameData::userTaskData->task, nullptr);
    EXPECT_EQ(m.adnum, 0);
    EXPECT_EQ(m.adAmount, 0.0);
    EXPECT_FALSE(m.isReward1Ad || m.isReward20Ad || m.isTop10Percent || m.isTop50Percent || m.isReward);
    EXPECT_TRUE(m.isOpenday1);
    EXPECT_EQ(m.allTime, 99.0f);
}

// A save process killed at any moment leaves the old or the new file, whole. The child varies
// the file's length with every save, and ties two fields together, so a torn or mixed file shows.
TEST_F(SaveFileTest, KilledWhileSavingAlwaysLeavesAWholeFile) {
    // Ensures that a whole file exists before the first kill, even if the child dies before
    // finishing its first write.
    ASSERT_TRUE(Save());
    // A fixed seed gives the same series of delays on each run, though the moment a kill strikes
    // still depends on scheduling.
    std::mt19937 random(20231114);
    std::uniform_int_distribution<int> delayMs(5, 120);
    // Checked before each round, so a slow machine does fewer than 12 rounds; a round already
    // begun is finished.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);

    for (int round = 0; round < 12 && std::chrono::steady_clock::now() < deadline; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Drops the child's log lines, which would otherwise pile up in its copy of log_ for
            // as many as 200000 saves.
            setEggLogSink([](int, const std::string&) {});
            for (int i = 1; i <= 200000; ++i) {
                GameData::userForeverData->currentGem = i;
                // Ties the text's length to the gem count: for i = 1000, 37000 % 20000 gives 17000
                // characters. The length jumps up and down between saves, so leftovers of a longer
                // file would show. The largest product, 7400000, fits an int.
                GameData::userForeverData->userID = std::string(static_cast<size_t>(i * 37 % 20000), 'x');
                GameData::WriteUserFileData();
            }
            // Leaves at once; returning would carry the child on through the test and its
            // teardown, on the folder it shares with the parent.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing is still writing when the file is read,
        // and clears its process entry.
        waitpid(child, &status, 0);

        SaveFileFormat::ReadResult read = SaveFileFormat::Read(ReadBytes(SaveFile()));
        ASSERT_TRUE(read.data) << "round " << round << ": " << read.error;
        const UserForeverData& saved = *read.data->userForeverData;
        // The child counts from 1, so a count of zero means the parent's first save is still in
        // place, and there the length is not tied to the count.
        if (saved.currentGem > 0) {
            EXPECT_EQ(saved.userID->size(), static_cast<size_t>(saved.currentGem * 37 % 20000))
                << "round " << round;
        }
    }
    // A temporary file left by a kill does not stop the next save.
    EXPECT_TRUE(Save());
}

}  // namespace
