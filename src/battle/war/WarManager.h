// Runs the battles: start, the per-frame loop, spawning, targeting, coin drops, race skills, the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/map/DungeonsData.h"
#include "battle/map/TimelineData.h"
#include "battle/war/TargetIndex.h"
#include "battle/war/WarPayout.h"
#include "core/data/SkillData.h"
#include "core/framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}
class Unit;
class SoldierBase;
class MapGenerator;

/// One battle at a time, normal or dungeon, on the level that the map has open.
///
/// Lives on "[Manager]" from start-up until the scene is reloaded. Units reach it through
/// `Instance()` for targets, splash, coins and their removal. Every public call runs on the main
/// thread; the per-frame loop acts only while `isStart` holds.
class WarManager : public Singleton<WarManager> {
  public:
    // --- state, in the order the battle's records list it ---

    /// The running, or last, battle is a dungeon battle.
    bool isDungeons = false;
    /// The player's side: the player's egg first, then the soldiers in spawn order. A soldier
    /// leaves the list the moment it dies; an entry whose unit was destroyed reads as null.
    std::vector<eg::Ref<Unit>> mySoldiers;
    /// The enemy side: the enemy egg first (normal battles only), then the soldiers in spawn order.
    std::vector<eg::Ref<Unit>> enemySoldiers;
    /// The schedule still to fire. A copy of the open level's schedule, so the level record stays
    /// whole and the same level can be fought again.
    std::vector<TimelineData> timeLineList;
    /// The battle is running.
    bool isStart = false;
    /// Seconds per food unit.
    float maxcurrent = 0;
    /// Health of the player's egg.
    int maxhp = 0;
    /// Seconds left until the next food unit.
    float foodtime = 0;
    /// Food held.
    int foodnum = 0;
    /// The battle clock: seconds of game time since the start.
    float currentTime = 0;
    /// Seconds left of the race skill's cooldown after its free use.
    float skillTime = 0;
    /// The enemy's level (the level's `baseLevel`); a dungeon battle leaves it unchanged.
    int enemylevel = 0;
    /// The player's level in this battle: the base level, or the dungeon's level.
    int mylevel = 0;
    std::string myRace;
    /// The enemy's race in a normal battle; a dungeon battle leaves it unchanged.
    std::string enemyRace;
    /// Coins earned in this battle, not yet paid.
    float coin = 0;
    /// The food ad is not on offer: taken in this battle, or not offered at all.
    bool isFoodad = false;
    /// The speed-up has run; set at a dungeon battle's start so that it never runs there.
    bool isSpeed = false;
    /// The race skill's ad-paid use is spent.
    bool isSkill = false;
    /// The race skill's free use is spent.
    bool isFreeSkill = false;
    /// The open level's dungeon data, in a dungeon battle.
    std::shared_ptr<DungeonsData> dungeonsData;
    /// The schedule's enemy count.
    int maxsoldier = 0;
    /// Enemies of the schedule not yet removed (failed spawns count as removed).
    int currentSoldier = 0;
    /// The race skill of this battle.
    std::shared_ptr<SkillData> skillData;
    /// Index of the enemy spawn point used last; kept from battle to battle.
    int enemyindex = 0;
    /// Index of the player spawn point used last; kept from battle to battle.
    int myindex = 0;
    /// The result of the last stopped battle.
    bool iswin = false;
    /// The end-of-battle message of the stopped battle, sent once by the close.
    std::function<void()> closeAction;
    /// Splash radius around an impact.
    static constexpr float attackRadius = 0.35f;

    WarManager();
    ~WarManager() override;

    // --- the battle's life ---

    /// Starts a normal battle on the open level. A level that cannot be fought (no schedule, too
    /// few spawn points, bad values) logs an error and changes nothing: no banner, no music.
    void GoWar();
    /// Starts a dungeon battle on the open dungeon level; `timeline` is the chosen dungeon level,
    /// 1-based, and `race` the player's race. Refused like `GoWar` when the level cannot be fought.
    void GoDungeons(int timeline, std::string race);
    /// Switches to the battle screen.
    void OpenWarUI();
    /// The speed-up: time scale at least 1.5, the player's soldiers hit a hundred times harder.
    /// Once per battle; never in a dungeon battle.
    void Speed();
    /// Stops the running battle with its result; does nothing when no battle runs.
    void StopWar(bool iswin);
    /// After the fallen egg has sunk: the end-of-battle window, or the close.
    void EndWar();
    /// Removes the battle's units and returns to the home map; the end-of-battle "action" message
    /// goes out once the home map is back. Not awaitable.
    void CloseWar();
    /// Pays the battle's coins, once, while the end-of-battle window offers them.
    void GetCoin();
    /// Pays twice the battle's coins (the doubled-coins ad), under the same rule.
    void GetCoinAd();
    /// The end-of-battle window offers this battle's coins and nothing has paid them yet. Cleared by
    /// the payment, the close and the next start, so a late or repeated payout pays nothing.
    bool IsCoinDue() const { return payout_.IsDue(); }
    /// Offers the food ad.
    void GetAdFood();
    /// The food ad's reward. Ignored unless a normal battle is running.
    void GetFood();
    /// The test build's food.
    void DebugGetFood();
    void TutorialSkill();

    // --- spawning ---

    /// Buys a player soldier of kind `index` at `level` with food; too little food does nothing.
    void CraftMyIndex(int level, int index);
    /// Buys a player soldier of kind `index` in a dungeon battle.
    void CraftMyIndexDungeons(int index);
    /// Spawns `num` enemies of kind `index` of the enemy race (a normal battle's schedule entry).
    void CraftEnemy(int index, int num);
    /// Spawns `num` enemies of the dungeon's enemy kind `index` (1-based).
    void CraftEnemyDungeons(int index, int num);
    /// Spawns one player soldier; null (logged) when it cannot be made.
    SoldierBase* CraftMy(int level, int index);
    /// Spawns one player soldier for a dungeon battle; null (logged) when it cannot be made.
    SoldierBase* CraftMyDungeons(int index);
    /// The spawn-point choice: alternates between the first two points of `list`, the second
    /// first. -1 (logged) for a list of fewer than two points.
    template <class T>
    static int GetNum(const std::vector<T>& list, int excludeIndex);
    /// Spawns the boss template; nothing in the game calls it.
    void CreateBoss();

    // --- what units ask ---

    /// The nearest opponent of side `isMy` not in `Die`, eggs included; the first in list order
    /// wins a tie. Null when there is none.
    Unit* GetTarget(bool isMy, eg::Vec3 position);
    /// The same among the opponents at distance `rande` or less.
    Unit* GetTarget(bool isMy, eg::Vec3 position, float rande);
    /// Every opponent of side `isMy` at distance `radius` or less, whatever its state, in list order.
    std::vector<Unit*> GetInRange(bool isMy, eg::Vec3 position, float radius);
    /// Splash: every opponent of side `ismy` other than `traget` within `attackRadius` of
    /// `position` takes half of `attack`. Nothing while no battle runs.
    void GroupAttack(Unit* traget, eg::Vec3 position, bool ismy, float attack);
    /// Counts coins for the battle and flies a coin icon from the world position; nothing for 0 or less.
    void DropCoin(float coin, eg::Vec3 vector);
    /// Removes a dead soldier from both lists at once and destroys its object 0.5 s later.
    void DestroySoldier(Unit* unit);

    // --- the race skill ---

    /// The skill button: the free use, then, after its cooldown, the ad-paid use.
    void OpenSkill();
    /// The skill ad's reward. Ignored unless a battle is running.
    void ADSkill();

  protected:
    void onUpdate() override;

  private:
    // The two sides sorted along the road, for targets and splash.
    TargetIndex myIndex_;
    TargetIndex enemyIndex_;

    // The steps of a battle's start, normal and dungeon.
    void LoadData();
    void StartGame();
    void LoadDungenosData(int timeline, const std::string& race);
    void StartGameDungenosData();
    eg::Task<void> CloseWarAsync();
    /// The race skill of `skillData` on the battlefield as it stands.
    void Cast();
    void ShowBanner();
    /// Shared end of a failed enemy spawn: the enemy counts as removed.
    void DropFailedEnemy(const std::string& why);
    /// Spawns a player soldier at the next of the given spawn points and enters it in the list;
    /// null (logged) when there is no spawn point or the soldier cannot be made.
    SoldierBase* SpawnMine(const std::vector<eg::Ref<eg::Object>>& points, int index, int level,
                           bool isDungeon);
    void SendWarUI();
    void SendFillUI();
    void SendEnemyUI();
    void SendSkillUI();
    /// The end-of-battle window's coins and their one payment.
    WarPayout payout_;
};

template <class T>
int WarManager::GetNum(const std::vector<T>& list, int excludeIndex) {
    if (list.size() < 2) {
        eg::Log::error("spawn point list has fewer than two points");
        return -1;
    }
    std::vector<T> rest = list;
    if (excludeIndex >= 0 && excludeIndex < static_cast<int>(rest.size()))
        rest.erase(rest.begin() + excludeIndex);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == rest.front()) return static_cast<int>(i);
    return 0;
}
