#pragma once

#include <memory>
#include <string>

#include "core/data/SkillData.h"
#include "core/framework/CustomEventArgs.h"

/// Payload shared by the battle screen's messages; each message fills only some fields.
class UIWarArgs : public CustomEventArgs {
  public:
    bool isDungeons = false;
    /// The player's level for the soldier buttons: the base level, or the dungeon's level.
    int level = 0;
    /// Food held now.
    int food = 0;
    /// Seconds per food unit.
    float cd = 0;
    /// Food a rewarded ad adds in a normal battle; 0 in a dungeon.
    int foodad = 0;
    bool unlock1 = false;
    bool unlock2 = false;
    /// The food ad is not on offer (already taken, or not offered in this battle).
    bool isfoodad = false;
    /// Coins earned in this battle so far.
    float num = 0;
    std::string myRace;
    /// Scheduled enemies not yet killed.
    int currentEnemy = 0;
    /// Scheduled enemies in total.
    int maxEnemy = 0;
    /// Time of the schedule's last entry, in seconds.
    float alltime = 0;
    /// The race skill's ad-paid use has been taken in this battle.
    bool isSkill = false;
    /// The race skill's free use has been taken in this battle.
    bool isFreeSkill = false;
    std::shared_ptr<SkillData> skillData;
};
