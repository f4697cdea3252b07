#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/framework/EnumType.h"

/// The saved progress, wallet, daily counters, unlocks and settings of the player.
struct UserForeverData {
    EnumType::Language thisLanguage = EnumType::Language::en;
    /// New player: start-up shows the tutorial intro instead of the home map.
    bool isFirst = true;
    /// Unix seconds of the last save.
    int64_t savedTimeStamp = 0;
    /// Cloud player id; none before the guest login.
    std::optional<std::string> userID;
    int currentGem = 0;
    float currentCoin = 0;
    int dungeonsKey = 2;
    /// Chapter, 1 to 6.
    int timeline = 1;
    /// Base level, 1 to 4.
    int mylevel = 1;
    int foodLevel = 1;
    int hpLevel = 1;
    /// Level of the second and third soldier kinds; 0 while locked.
    int soldierLevel2 = 0;
    int soldierLevel3 = 0;
    /// Rewarded ads watched today.
    int AdNum = 0;
    /// Free-gem ad claims left today in the shop.
    int freeAd = 5;
    /// Kept in the file with its value; nothing changes or reads it.
    int dungeonsAd = 3;
    /// Highest unlocked stage of the chapter.
    int enemylevel = 1;
    /// Stage chosen on the home map, 1 to 10.
    int currentLevel = 1;
    /// The chapter's last stage has been won, which allows the chapter change.
    bool isPass = false;
    bool freeCard = true;
    bool getAd5 = false;
    bool getAd10 = false;
    bool getAd15 = false;
    bool getAd20 = false;
    bool getAd30 = false;
    bool isAllow = false;
    bool isFormSide = false;
    bool isUnlockShop = false;
    bool isUnlockDungeons = false;
    bool isUnlockCard = false;
    bool isUnlockUpgrades = false;
    bool sound = true;
    bool music = true;
    bool haptic = true;
    /// Lower-case code of `thisLanguage`; none until the language is first settled.
    std::optional<std::string> language;

    /// The level-file name of the chosen stage, such as "human_3". A chapter above 6 (or
    /// negative) is stored back as 6 and a stage above 10 (or negative) as 10 first, so the
    /// next save carries the limit. A chapter or stage of 0 is named as 1 without being stored.
    std::string mapName();

    /// Settles the language at start-up: a new install gets Simplified Chinese; a language
    /// already chosen stays; a saved value that names no language (logged) becomes Simplified
    /// Chinese, as on a new install.
    void LoadLanguage();

    /// Stores a new UI language and its code.
    void SetLanguage(EnumType::Language languageType);

    /// Resets the chapter's progress for a new chapter; the chapter and base level are the
    /// caller's to set.
    void InitAge();
};
