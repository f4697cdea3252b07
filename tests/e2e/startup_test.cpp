// The start-up run end to end on the real scene, headless, and the app-level operations of Game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "support/GameStart.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace fs = std::filesystem;

namespace {

using eg::test::PrintTo;

// Unlike a fixture that launches in its constructor, this one leaves the launch to start(), so a
// test can prepare the data folder first, or stop and launch again on the same folder.
class Startup : public ::testing::Test {
  protected:
    eg::test::TempDir dir;
    // A reference bound to dir.path, so dir must stay declared before it. The folder also outlives
    // driver, which is declared later and so destroyed earlier.
    const fs::path& data = dir.path;
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Engine* engine = nullptr;
    eg::LogCapture log;

    // stop() runs first so that the game is gone before the flag is cleared. The flag is static,
    // so the value set by a too-old-app run could otherwise carry over into a later test in the
    // same process.
    void TearDown() override {
        stop();
        MiscData::isUpdateNeeded = false;
    }
    /// Launches the game on `data`, as the app is launched; the test runs the frames.
    void start() {
        eg::test::DriverOptions options;
        options.dataDir = data;
        driver = std::make_unique<eg::test::TestDriver>(options);
        engine = &driver->engine();
        // A fresh capture for each launch, taken before LaunchGame. ASecondRunReadsTheSaveBack
        // depends on it: the first launch logs that no data was found, and that line must not
        // count against the second.
        log = eg::LogCapture();
        ASSERT_TRUE(eg::test::LaunchGame(*driver));
    }
    /// The process ends.
    void stop() {
        // engine points into the object that driver owns, so it is cleared together with it and is
        // null until the next start().
        engine = nullptr;
        driver.reset();
    }
    fs::path saveFile() const { return data / "Resources/data/user/userdata.json"; }
    Game* game() const { return Game::Instance(); }
    // Looks at root objects only and skips those already marked for destruction, so an object on
    // its way out is not counted as a duplicate. Needs a started engine.
    int count(const std::string& name) const {
        int n = 0;
        for (auto* r : engine->scene().roots())
            if (r->name() == name && !r->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(Startup, AFreshInstallRunsEveryStepInOrderAndFinishes) {
    start();
    engine->runSeconds(2);
    const int ui = log.indexOf("加载UI"), dat = log.indexOf("加载数据"), mgr = log.indexOf("加载管理器"),
              sys = log.indexOf("加载系统");
    // As ui is at least 0 and each later index is greater, a negative index for any of the four
    // lines fails the test.
    ASSERT_GE(ui, 0);
    EXPECT_LT(ui, dat);
    EXPECT_LT(dat, mgr);
    EXPECT_LT(mgr, sys);
    EXPECT_TRUE(log.contains("没有读到数据: "));
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->isGameStart);
    EXPECT_FALSE(GameData::userForeverData->isFirst) << "cleared by the completion steps";
    EXPECT_NE(engine->scene().findObject("[Manager]"), nullptr);
    EXPECT_NE(engine->scene().findObject("[System]"), nullptr);
    EXPECT_TRUE(fs::exists(saveFile())) << "the main-screen marker, sent once per install, saves";
}

TEST_F(Startup, TheThreeWaitsAreRealTime) {
    start();
    // At a scale of 0.01, two real seconds are only about 0.02 s of game time, so waits measured
    // in game time would still be pending after these frames.
    eg::Time::setTimeScale(0.01f);
    engine->runFrames(120);  // two seconds of real time, almost no game time
    EXPECT_TRUE(game()->isGameStart);
}

TEST_F(Startup, PausingBeforeTheLoadingScreenClosesWritesNothingAndAfterwardsSaves) {
    start();
    // Three frames are enough for the Game to exist but not for the start-up to finish, which the
    // assertion below confirms before the pause is sent.
    engine->runFrames(3);
    ASSERT_FALSE(game()->isGameStart);
    engine->scene().sendAppPause(true);
    EXPECT_FALSE(fs::exists(saveFile()));
    engine->runSeconds(2);
    ASSERT_TRUE(game()->isGameStart);
    engine->scene().sendAppPause(true);
    EXPECT_TRUE(fs::exists(saveFile()));
}

TEST_F(Startup, ASecondRunReadsTheSaveBack) {
    start();
    engine->runSeconds(2);
    // Any value other than the default of 0 would do. The pause writes it to disk, stop() ends the
    // first game, and the second start() reads the same folder.
    GameData::userForeverData->currentCoin = 321;
    engine->scene().sendAppPause(true);
    stop();
    start();
    engine->runSeconds(2);
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, 321);
    EXPECT_FALSE(log.contains("没有读到数据: "));
}

TEST_F(Startup, AfterDeletingThePauseThatComesWithQuittingDoesNotWriteTheFileAgain) {
    start();
    engine->runSeconds(2);
    // Makes sure a save exists first; otherwise its absence after DeleteData would prove nothing.
    engine->scene().sendAppPause(true);
    ASSERT_TRUE(fs::exists(saveFile()));
    game()->DeleteData();
    EXPECT_FALSE(fs::exists(saveFile()));
    EXPECT_TRUE(engine->quitRequested());
    // This pause would normally save, as the one above did. After DeleteData it must not, or the
    // deleted progress would come back at the next launch.
    engine->scene().sendAppPause(true);
    EXPECT_FALSE(fs::exists(saveFile()));
}

TEST_F(Startup, ALanguageChangeReloadsTheSceneAndKeepsOneServiceObject) {
    start();
    engine->runSeconds(2);
    eg::Object* sdk = engine->scene().findObject("[SDK]");
    ASSERT_NE(sdk, nullptr);
    // Kept as a number, because the pointer may not be used to identify the object once the scene
    // has been reloaded.
    const int sdkId = sdk->instanceId();
    // By id: the new Game may well be allocated where the old one was.
    const int gameId = game()->object().instanceId();
    game()->ChangeLanguage(EnumType::Language::en);
    // Checked before any further frame runs, so the save must happen within the ChangeLanguage
    // call itself.
    EXPECT_TRUE(fs::exists(saveFile())) << "saved before the reload";
    engine->runSeconds(2);
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game()->object().instanceId(), gameId);
    EXPECT_TRUE(game()->isGameStart);
    // findObject gives a single object even if there are two of that name, so the count is what
    // catches a second service object. The id check then shows that the survivor is the first one.
    EXPECT_EQ(count("[SDK]"), 1);
    EXPECT_EQ(engine->scene().findObject("[SDK]")->instanceId(), sdkId);
    EXPECT_EQ(count("[Manager]"), 1);
    EXPECT_EQ(GameData::userForeverData->thisLanguage, EnumType::Language::en);
    EXPECT_TRUE(log.contains("start loading csv: en"));
}

TEST_F(Startup, AnAppTooOldStopsAtTheUpdatePanelWithoutManagers) {
    // Written before start(), so the version requirement is in place from the first frame.
    fs::create_directories(data / "services");
    std::ofstream(data / "services/remote_config.json") << R"({"VersionControl": "99.0"})";
    start();
    engine->runSeconds(2);
    EXPECT_EQ(engine->scene().findObject("[Manager]"), nullptr);
    EXPECT_EQ(engine->scene().findObject("[System]"), nullptr);
    EXPECT_FALSE(game()->isGameStart);
    // isGameStart is still false here, so the pause must leave no save, just as during an
    // unfinished start-up.
    engine->scene().sendAppPause(true);
    EXPECT_FALSE(fs::exists(saveFile()));
}

TEST_F(Startup, AnUnreadableSaveIsMovedAsideAndTheGameStartsFromDefaults) {
    fs::create_directories(saveFile().parent_path());
    // The JSON breaks off where the coin value should be, so it cannot be parsed, although the
    // file exists and is not empty.
    std::ofstream(saveFile()) << "{\"userForeverData\": {\"currentCoin\": ";
    start();
    engine->runSeconds(2);
    EXPECT_TRUE(game()->isGameStart);
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, 0);
    bool keptAside = false;
    // Only the word "corrupt" in the file name is required; the rest of the name is left open.
    for (auto& e : fs::directory_iterator(saveFile().parent_path()))
        if (e.path().filename().string().find("corrupt") != std::string::npos) keptAside = true;
    EXPECT_TRUE(keptAside);
}

// --- the repair of saved progress ---

struct RepairCase {
    // The rows below fill this struct by position, so reordering fields silently changes their
    // meaning. The fields from name to soldierLevel2 set up the case, and those from expectMylevel
    // on are the expected results.
    const char* name;
    int timeline, mylevel;
    bool isFirst;
    float coin;
    int soldierLevel2;
    int expectMylevel;
    bool shop, dungeons, card, upgrades;
    bool soldier2, skill, point1, frastOpen;
    // Whether a save file exists once InspectData has returned.
    bool saves;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from Startup.
class Repair : public Startup, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(Repair, SetsTheFlagsOfItsCase) {
    const RepairCase& c = GetParam();
    start();
    engine->runSeconds(2);
    // The start-up has already saved by now. Removing that file means that one found at the end
    // was written during InspectData.
    fs::remove(saveFile());
    auto& f = *GameData::userForeverData;
    auto& t = *GameData::tutorialDatas;
    // Assigned through the references, so the live records are reset in place and whatever the
    // start-up left in them cannot affect the case.
    f = UserForeverData{};
    t = TutorialDatas{};
    f.timeline = c.timeline, f.mylevel = c.mylevel, f.isFirst = c.isFirst, f.currentCoin = c.coin;
    f.soldierLevel2 = c.soldierLevel2;
    game()->InspectData();
    EXPECT_EQ(f.mylevel, c.expectMylevel);
    EXPECT_EQ(f.isUnlockShop, c.shop);
    EXPECT_EQ(f.isUnlockDungeons, c.dungeons);
    EXPECT_EQ(f.isUnlockCard, c.card);
    EXPECT_EQ(f.isUnlockUpgrades, c.upgrades);
    EXPECT_EQ(t.isSoldier2, c.soldier2);
    EXPECT_EQ(t.isSkill, c.skill);
    EXPECT_EQ(t.isPoint1, c.point1);
    EXPECT_EQ(t.isFrastOpen, c.frastOpen);
    EXPECT_EQ(fs::exists(saveFile()), c.saves);
}

// The bools in a row are shop, dungeons, card, upgrades, soldier2, skill, point1, frastOpen,
// saves. Level 7 goes back to 1: in chapter 3 all flags are still set, while in chapter 1 none is
// and nothing is saved. Level 3 misses only frastOpen, and level 2 also misses dungeons and skill.
// At level 1, 10 coins open the upgrades and 9 do not, and on a first start even 50 do nothing. A
// second soldier sets only its own tutorial flag, without a save.
INSTANTIATE_TEST_SUITE_P(
    Cases, Repair,
    ::testing::Values(
        RepairCase{"A_chapter2", 2, 1, false, 0, 0, 1, true, true, true, true, true, true, true, true, true},
        RepairCase{"A_level4", 1, 4, false, 0, 0, 4, true, true, true, true, true, true, true, true, true},
        RepairCase{"A_level7_chapter3", 3, 7, false, 0, 0, 1, true, true, true, true, true, true, true, true,
                   true},
        RepairCase{"B_level3", 1, 3, false, 0, 0, 3, true, true, true, true, true, true, true, false, true},
        RepairCase{"C_level2", 1, 2, false, 0, 0, 2, true, false, true, true, true, false, true, false, true},
        RepairCase{"D_level7_becomes1", 1, 7, false, 0, 0, 1, false, false, false, false, false, false, false,
                   false, false},
        // The repair itself does not save here; opening the upgrade tab does.
        RepairCase{"D_tenCoins", 1, 1, false, 10, 0, 1, false, false, false, true, false, false, false, false,
                   true},
        RepairCase{"D_nineCoins", 1, 1, false, 9, 0, 1, false, false, false, false, false, false, false,
                   false, false},
        RepairCase{"D_firstStart", 1, 1, true, 50, 0, 1, false, false, false, false, false, false, false,
                   false, false},
        RepairCase{"D_secondSoldier", 1, 0, false, 0, 1, 0, false, false, false, false, true, false, false,
                   false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, InCaseATheRepairSaveCarriesTheUnlocksButNotTheLaterTutorialFlags) {
    start();
    engine->runSeconds(2);
    auto& f = *GameData::userForeverData;
    // Chapter 2 is enough to select the case that A_chapter2 covers, where every flag ends up set
    // in memory.
    f.timeline = 2;
    game()->InspectData();
    // Even after another frame the file must lack isPoint1, so no later save may have slipped in
    // before it is read back.
    engine->frame();
    auto saved = ReadWrite::ReadUserdata();
    // Checks the result and both of its records before they are dereferenced below.
    ASSERT_TRUE(saved && saved->userForeverData && saved->userTutorialDatas);
    EXPECT_TRUE(saved->userForeverData->isUnlockDungeons);
    EXPECT_TRUE(saved->userTutorialDatas->isSoldier2);
    EXPECT_TRUE(saved->userTutorialDatas->isSkill);
    EXPECT_FALSE(saved->userTutorialDatas->isPoint1);
    EXPECT_TRUE(GameData::tutorialDatas->isPoint1) << "set in the live record, saved with the next save";
}

}  // namespace
