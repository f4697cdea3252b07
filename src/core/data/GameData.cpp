/*
 * Holds the live save records together as one set: starting them fresh, loading them, clearing the
 * daily parts and handing them to ReadWrite. A load points the live pointers at the sub-records of
 * the loaded root. Reset and NewDay later put new objects behind live pointers, so the root can
 * lag behind until WriteUserFileData joins the two again. Changes therefore belong in the live
 * records, not in the root's members.
 */
#include "core/data/GameData.h"

#include <cmath>
#include <string>

#include "core/data/ReadWrite.h"
#include "core/data/SaveClock.h"
#include "core/data/SaveLog.h"

void GameData::Reset() {
    userFileData = std::make_shared<UserFileData>();
    userForeverData = std::make_shared<UserForeverData>();
    userCardData = std::make_shared<UserCardData>();
    userTaskData = std::make_shared<UserTaskData>();
    userDungeons = std::make_shared<UserDungeons>();
    tutorialDatas = std::make_shared<TutorialDatas>();
    marksDatas = std::make_shared<MarksDatas>();
    sfxClip.clear();
    vfx.clear();
}

namespace {

// A balance the game never writes (NaN, infinite, negative) would break every price check: NaN
// compares false with everything, so no purchase would ever be refused.
void KeepWalletInRange(UserForeverData& forever) {
    // Negating the whole test sends NaN, infinity and -1 alike to the reset, while 0 and 250.5
    // pass.
    if (!(std::isfinite(forever.currentCoin) && forever.currentCoin >= 0)) {
        eggLog(kEggLogWarning, "用户数据: currentCoin " + std::to_string(forever.currentCoin) +
                                   " is not a count of coins, set to 0");
        forever.currentCoin = 0;
    }
    if (forever.currentGem < 0) {
        eggLog(kEggLogWarning, "用户数据: currentGem " + std::to_string(forever.currentGem) +
                                   " is not a count of gems, set to 0");
        forever.currentGem = 0;
    }
}

}  // namespace

void GameData::LoadUserFileData() {
    std::shared_ptr<UserFileData> loaded = ReadWrite::ReadUserdata();
    if (!loaded) return;
    userFileData = loaded;
    // From here the live pointer and the root's member share one object. Where the file gave null,
    // the root's member stays null until the next write fills it.
    if (loaded->userForeverData) userForeverData = loaded->userForeverData;
    if (loaded->userCardData) userCardData = loaded->userCardData;
    if (loaded->userTaskData) userTaskData = loaded->userTaskData;
    if (loaded->userDungeons) userDungeons = loaded->userDungeons;
    if (loaded->userTutorialDatas) tutorialDatas = loaded->userTutorialDatas;
    if (loaded->MarksDatas) marksDatas = loaded->MarksDatas;
    // Runs after the swap, so it checks whichever record ended up live.
    KeepWalletInRange(*userForeverData);
}

void GameData::NewDay() {
    UserForeverData& forever = *userForeverData;
    forever.getAd5 = false;
    forever.getAd10 = false;
    forever.getAd15 = false;
    forever.getAd20 = false;
    forever.getAd30 = false;
    forever.AdNum = 0;
    forever.freeAd = 5;
    forever.isAllow = false;
    forever.isFormSide = false;

    // A new object, unlike the two records edited in place: a task pointer kept from before this
    // call still shows the old progress and is no longer saved.
    userTaskData = std::make_shared<UserTaskData>();

    // Edited in place because the record also holds lasting values: a new one would restart
    // SignupTime at the current moment and set allTime to 0.
    MarksDatas& marks = *marksDatas;
    marks.adnum = 0;
    marks.adAmount = 0;
    marks.isReward1Ad = false;
    marks.isReward3Ad = false;
    marks.isReward5Ad = false;
    marks.isReward7Ad = false;
    marks.isReward10Ad = false;
    marks.isReward20Ad = false;
    marks.isTop10Percent = false;
    marks.isTop20Percent = false;
    marks.isTop30Percent = false;
    marks.isTop40Percent = false;
    marks.isTop50Percent = false;
    marks.isReward = false;
}

// WriteUserFileData leaves the stamp alone, so this has to run before it for the file to carry the
// new time.
void GameData::StampSaveTime() { userForeverData->savedTimeStamp = SaveClock::GetTimeStamp(); }

bool GameData::WriteUserFileData() {
    // Pointers are assigned, not contents. Without this step a write after NewDay would still save
    // the old task record.
    userFileData->userForeverData = userForeverData;
    userFileData->userCardData = userCardData;
    userFileData->userTaskData = userTaskData;
    userFileData->userDungeons = userDungeons;
    userFileData->userTutorialDatas = tutorialDatas;
    userFileData->MarksDatas = marksDatas;
    return ReadWrite::WriteUserdata(*userFileData);
}

float GameData::GetCoin() { return userForeverData->currentCoin; }
void GameData::AddCoin(float coin) { userForeverData->currentCoin += coin; }
int GameData::GetGem() { return userForeverData->currentGem; }
void GameData::AddGem(int gem) { userForeverData->currentGem += gem; }
int GameData::GetAdNum() { return userForeverData->AdNum; }
