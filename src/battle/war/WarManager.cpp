/*
 * Runs one battle at a time, either on a road level or in a dungeon, from the checks on the map to
 * the payout. Starting loads the numbers, resets the state and tells the UI; after that onUpdate
 * fires the enemy schedule, refills the food and watches for the last enemy. The flag isStart
 * gates nearly everything a player or a late callback can trigger, and currentSoldier counts the
 * scheduled enemies not yet removed, including those still to come. StopWar settles the result,
 * EndWar offers the coins, and CloseWar empties the field and reloads the home map.
 */
#include "battle/war/WarManager.h"

#include <algorithm>
#include <exception>

#include "battle/effects/VFXManager.h"
#include "battle/map/MapGenerator.h"
#include "battle/units/EggObject.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/Unit.h"
#include "battle/war/RaceSkill.h"
#include "battle/war/SoldierSpawn.h"
#include "core/assets/GameAsset.h"
#include "core/audio/SoundControl.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/Utility.h"
#include "core/framework/ActionArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/TimerTick.h"
#include "core/framework/UIWarArgs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/tasks/TaskSystem.h"
#include "services/ads/ADManager.h"
#include "services/analytics/MarkersSystem.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(WarManager) {
    type.method("GoWar", &WarManager::GoWar)
        .method("OpenWarUI", &WarManager::OpenWarUI)
        .method("Speed", &WarManager::Speed)
        .method("EndWar", &WarManager::EndWar)
        .method("CloseWar", &WarManager::CloseWar)
        .method("GetCoin", &WarManager::GetCoin)
        .method("GetCoinAd", &WarManager::GetCoinAd)
        .method("GetAdFood", &WarManager::GetAdFood)
        .method("GetFood", &WarManager::GetFood)
        .method("DebugGetFood", &WarManager::DebugGetFood)
        .method("TutorialSkill", &WarManager::TutorialSkill)
        .method("CraftMyIndexDungeons", &WarManager::CraftMyIndexDungeons)
        .method("OpenSkill", &WarManager::OpenSkill)
        .method("ADSkill", &WarManager::ADSkill);
}

namespace {

constexpr float kSpeedScale = 1.5f;
// Multiplies attackDamage once the rush is on: a soldier that hits for 4 then hits for 400.
constexpr float kRushDamage = 100;
constexpr float kSkillCooldown = 5;
// Seconds between a unit leaving the side lists and its object being destroyed.
constexpr float kRemoveDelay = 0.5f;

template <class T>
void Send(const char* key, std::shared_ptr<T> payload) {
    EventManagerCustom::TriggerEvent(key, std::move(payload));
}

void SendAction(EnumType::ActionType type) {
    auto args = std::make_shared<ActionArgs>();
    args->actionType = type;
    Send(EventName::ACTION_EVENT, args);
}

// Entries of 3, 5 and 2 enemies give 10. This total is where currentSoldier starts, so it has to
// be taken before onUpdate begins to erase entries.
int SumOfNum(const std::vector<TimelineData>& schedule) {
    int sum = 0;
    for (const auto& entry : schedule) sum += entry.num;
    return sum;
}

}  // namespace

WarManager::WarManager() = default;
WarManager::~WarManager() = default;

// --- the battle's life ---

void WarManager::GoWar() {
    if (isStart) {
        eg::Log::error("GoWar: a battle is already running");
        return;
    }
    auto* map = MapGenerator::Instance();
    std::string why;
    // Checked before anything is changed, so a refused start leaves the music, the banner and the
    // battle state as they were.
    if (!map || !map->CanFightWar(&why)) {
        eg::Log::error("GoWar: the open level cannot be fought: " + (map ? why : std::string("no map")));
        return;
    }
    ShowBanner();
    SoundControl::PlayMapBgMusic("bg_birds");
    isDungeons = false;
    MiscData::LoadData();
    // Has to run before StartGame, which reads the race, the egg health, the food period and the
    // schedule set here.
    LoadData();
    StartGame();
    OpenWarUI();
}

void WarManager::LoadData() {
    auto* map = MapGenerator::Instance();
    const auto& save = *GameData::userForeverData;
    mylevel = save.mylevel;
    enemylevel = map->mapData->baseLevel;
    myRace = Utility::GetRace(save.timeline, true);
    enemyRace = Utility::GetRace(save.timeline, false);
    // The number of seconds between two units of food: onUpdate restarts foodtime from it.
    maxcurrent = Formula::GetFoodSpeed(save.foodLevel);
    maxhp = Formula::GetEggHp(save.hpLevel);
    // The battle works on its own schedule, because onUpdate erases each entry as it fires.
    timeLineList = map->mapData->timeline;
    maxsoldier = SumOfNum(timeLineList);
    currentSoldier = maxsoldier;
}

void WarManager::StartGame() {
    auto* map = MapGenerator::Instance();
    const auto& save = *GameData::userForeverData;

    iswin = false;
    isSpeed = false;
    // GetFood raises the same flag after adding its food, so the first two levels of timeline 1
    // start out in the state that other levels reach only after that reward.
    isFoodad = save.timeline == 1 && save.currentLevel < 3;
    isDungeons = false;
    // The schedule needs at least one entry here, since back() on an empty vector is undefined.
    const float alltime = timeLineList.back().time;
    skillData = std::make_shared<SkillData>();
    skillData->name = myRace;
    skillData->isOnly = true;
    isSkill = false;
    isFreeSkill = false;

    auto open = std::make_shared<UIWarArgs>();
    open->level = save.mylevel;
    open->myRace = myRace;
    open->foodad = Formula::GetFood(save.foodLevel);
    open->isfoodad = isFoodad;
    open->alltime = alltime;
    open->isDungeons = false;
    Send(EventName::EVENT_OPEN_WAR_UI, open);

    // Spawned soldiers are children of these two objects, so this also takes away those that
    // DestroySoldier has already dropped from the lists.
    if (map->my) scene().destroyChildren(map->my.get());
    if (map->enemy) scene().destroyChildren(map->enemy.get());
    mySoldiers.clear();
    enemySoldiers.clear();

    const int enemyEggHp = Formula::GeteggHp(save.currentLevel);
    // Each egg goes in before any soldier and so stands first in its list. When an egg and a
    // soldier are equally near, TargetIndex therefore picks the egg.
    if (auto* egg = map->egg1 ? map->egg1->getComponent<EggObject>() : nullptr) {
        egg->Init(maxhp, mylevel, true);
        mySoldiers.emplace_back(egg);
    }
    if (auto* egg = map->egg2 ? map->egg2->getComponent<EggObject>() : nullptr) {
        egg->Init(enemyEggHp, enemylevel, false);
        enemySoldiers.emplace_back(egg);
    }

    foodtime = maxcurrent;
    // One short of the cheapest order: if kind 1 costs 10, the player starts with 9 and can send
    // the first soldier after one full food period.
    foodnum = Formula::FoodNeed(mylevel, 1) - 1;
    isStart = true;
    currentTime = 0;
    coin = 0;
    payout_.Withdraw();
    map->WarInin(maxhp, enemyEggHp);

    SendFillUI();
    auto coins = std::make_shared<UIWarArgs>();
    coins->num = 0;
    Send(EventName::EVENT_REFRESH_GETCOIN, coins);
    SendAction(EnumType::ActionType::StartWar);
    SoundControl::PlaySFX("wardrum");
}

void WarManager::GoDungeons(int timeline, std::string race) {
    if (isStart) {
        eg::Log::error("GoDungeons: a battle is already running");
        return;
    }
    auto* map = MapGenerator::Instance();
    std::string why;
    if (!map || !map->CanFightDungeons(timeline, &why)) {
        eg::Log::error("GoDungeons: the open dungeon level cannot be fought: " +
                       (map ? why : std::string("no map")));
        return;
    }
    const auto races = Constant::RaceList();
    // The race comes from the caller here, not from the save. An unknown name would reach the
    // template lookup and the race skill, and the skill does nothing for a race it does not know.
    if (std::find(races.begin(), races.end(), race) == races.end()) {
        eg::Log::error("GoDungeons: unknown race \"" + race + "\"");
        return;
    }
    SoundControl::PlayMapBgMusic("bg_birds");
    ShowBanner();
    MiscData::LoadData();
    LoadDungenosData(timeline, race);
    StartGameDungenosData();
    OpenWarUI();
}

void WarManager::LoadDungenosData(int timeline, const std::string& race) {
    auto* map = MapGenerator::Instance();
    // A copy: the level record stays whole whatever the battle does with its dungeon data.
    dungeonsData = std::make_shared<DungeonsData>(*map->mapData->dungeonsData);
    // Counted from 1: timeline 2 reads timelines[1]. The number must lie between 1 and the size of
    // the vector, as the subscript does no check.
    timeLineList = dungeonsData->timelines[timeline - 1];
    myRace = race;
    mylevel = dungeonsData->level;
    maxcurrent = dungeonsData->foodspeed;
    maxhp = dungeonsData->hp;
    maxsoldier = SumOfNum(timeLineList);
    currentSoldier = maxsoldier;
}

void WarManager::StartGameDungenosData() {
    auto* map = MapGenerator::Instance();

    isFoodad = true;
    // Already set at the start, so Speed returns at once and a dungeon battle gets neither the
    // faster clock nor the damage factor.
    isSpeed = true;
    isDungeons = true;
    iswin = false;
    skillData = std::make_shared<SkillData>();
    skillData->name = myRace;
    skillData->isOnly = true;
    isSkill = false;
    isFreeSkill = false;

    auto open = std::make_shared<UIWarArgs>();
    open->level = dungeonsData->level;
    open->myRace = myRace;
    open->foodad = 0;
    open->isfoodad = true;
    open->isDungeons = true;
    Send(EventName::EVENT_OPEN_WAR_UI, open);

    mySoldiers.clear();
    enemySoldiers.clear();
    // Only the player's side gets an egg. With no enemy egg to bring down, the dungeon is won in
    // onUpdate when currentSoldier reaches zero.
    if (auto* egg = map->egg1 ? map->egg1->getComponent<EggObject>() : nullptr) {
        egg->Init(maxhp, mylevel, true);
        mySoldiers.emplace_back(egg);
    }

    foodtime = maxcurrent;
    isStart = true;
    // Three short of the price of kind 1, so at a cost of 10 the player starts with 7 and waits
    // three food periods.
    foodnum = Formula::FoodNeed(mylevel, 1) - 3;
    currentTime = 0;
    coin = 0;
    payout_.Withdraw();
    map->DungenosInit(maxhp);

    SendFillUI();
    SendEnemyUI();
    SoundControl::PlaySFX("wardrum");
}

void WarManager::OpenWarUI() {
    auto args = std::make_shared<ScenesDataArgs>();
    args->type = EnumType::ScenesType::War;
    Send(EventName::EVENT_CHANGESCENT_UI, args);
}

void WarManager::onUpdate() {
    if (!isStart) return;
    const float dt = eg::Time::deltaTime();

    currentTime += dt;

    // Last entry first, so several entries due in one frame fire from the end of the list.
    for (int i = static_cast<int>(timeLineList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(timeLineList.size())) continue;
        // Strictly later: an entry at time 0 fires in the first frame that adds any time.
        if (!(currentTime > timeLineList[i].time)) continue;
        // Copied because the erase below ends the life of the element. Erasing before the spawn
        // makes sure that an entry fires only once.
        const TimelineData entry = timeLineList[i];
        timeLineList.erase(timeLineList.begin() + i);
        if (isDungeons)
            CraftEnemyDungeons(entry.index, entry.num);
        else
            CraftEnemy(entry.index, entry.num);
    }

    // Gives at most one food a frame, and the timer restarts from the full period: with a period
    // of 2, a timer that ends at -0.04 goes back to 2, not to 1.96.
    foodtime -= dt;
    if (foodtime <= 0) {
        foodtime = maxcurrent;
        foodnum += 1;
        if (auto* tasks = TaskSystem::Instance()) tasks->AddTargetNum(EnumType::TaskType::ProduceFood, 1);
        SendFillUI();
    }

    // Runs only between the free cast and the second one. It stops just below zero, which
    // OpenSkill reads as the wait being over.
    if (isFreeSkill && !isSkill && skillData && skillTime >= 0) skillTime -= dt;

    // A cleared schedule does not win a road battle, as the enemy egg is a separate goal; it
    // starts the rush instead. The condition holds in every later frame too, and isSpeed turns
    // those repeated Speed calls into nothing.
    if (isStart && currentSoldier <= 0) {
        if (!isDungeons) {
            Speed();
        } else {
            StopWar(true);
            if (auto* msg = MsgManager::Instance()) msg->EndDungeons();
        }
    }
}

void WarManager::Speed() {
    // Only a running battle speeds up: a press that arrives after the stop must not leave the
    // home map running fast.
    if (isSpeed || !isStart) return;
    isSpeed = true;
    // Only ever raises the scale: a clock already running faster than 1.5 keeps its pace.
    if (eg::Time::timeScale() <= kSpeedScale) eg::Time::setTimeScale(kSpeedScale);
    // Covers the soldiers on the field now, while CraftMy applies the factor to those sent later.
    // The isSpeed check above keeps a soldier from being multiplied twice, and the cast leaves out
    // units that are not soldiers.
    for (Unit* unit : SideSnapshot(mySoldiers))
        if (auto* soldier = dynamic_cast<SoldierBase*>(unit)) soldier->attackDamage *= kRushDamage;
    Send(EventName::EVENT_SHOWTIME_WAR_UI, std::make_shared<UIWarArgs>());
    if (auto* vfx = VFXManager::Instance()) vfx->PlaySpeedLine();
}

void WarManager::StopWar(bool iswin) {
    // A second egg falling in the same frame, or a late call, must not report or pay twice.
    if (!isStart) return;
    // Cleared before anything else, so that whatever the state changes and events below call back
    // into finds the battle over.
    isStart = false;
    isSpeed = false;
    eg::Time::setTimeScale(1);
    if (auto* vfx = VFXManager::Instance()) vfx->CLoseSppedLine();

    const auto endType = isDungeons ? EnumType::ActionType::EndDungeons : EnumType::ActionType::EndWar;
    // The kind of battle is captured now, because the action runs only after the home map has
    // reloaded and isDungeons may have changed by then.
    closeAction = [endType] { SendAction(endType); };

    auto& save = *GameData::userForeverData;
    if (iswin) {
        if (isDungeons) {
            if (auto* dungeons = DungeonsSystem::Instance()) dungeons->Win();
        } else {
            const int stage = save.currentLevel;
            const int chapter = save.timeline;
            if (stage >= 1 && stage < Utility::GetMaxLevel()) {
                // Coins are paid only for the first win of a stage. Winning stage 3 with
                // save.enemylevel at 3 drops the coins and moves both counters to 4; winning it
                // again with enemylevel at 4 only advances currentLevel.
                if (save.enemylevel == stage) {
                    auto* map = MapGenerator::Instance();
                    const eg::Vec3 at = map && map->egg2 ? map->egg2->position() : eg::Vec3{};
                    DropCoin(static_cast<float>(Formula::GetEgg(stage)), at);
                    save.enemylevel += 1;
                }
                save.currentLevel += 1;
            } else {
                // At the last level currentLevel stays where it is, and the save is marked as
                // passed instead.
                save.isPass = true;
                if (auto* reddot = ReddotSystem::Instance()) reddot->rightdot = true;
            }
            if (auto* markers = MarkersSystem::Instance()) markers->DotWin(false, chapter, enemylevel);
        }
    } else if (!isDungeons) {
        if (auto* markers = MarkersSystem::Instance()) markers->DotLose(false, save.timeline, enemylevel);
    }

    const UnitState mine = iswin ? UnitState::Will : UnitState::Die;
    const UnitState theirs = iswin ? UnitState::Die : UnitState::Will;
    // Walks by index from the end and checks the size again, because a state change may take units
    // off the list. Removing the current unit then makes the walk skip none of the others, and no
    // iterator is left dangling.
    for (auto it = enemySoldiers.size(); it-- > 0;) {
        if (it >= enemySoldiers.size()) continue;
        if (Unit* unit = enemySoldiers[it].get()) unit->ChangeState(theirs);
    }
    for (auto it = mySoldiers.size(); it-- > 0;) {
        if (it >= mySoldiers.size()) continue;
        if (Unit* unit = mySoldiers[it].get()) unit->ChangeState(mine);
    }

    Send(EventName::EVENT_CLOSETIME_WAR_UI, std::make_shared<UIWarArgs>());
    if (auto* ui = UI::Instance()) ui->CloseWar();
    // The parameter hides the field of the same name, hence this->. EndWar later hands the field
    // to the closing message.
    this->iswin = iswin;
}

// Needs StopWar to have run. With coins to collect, the field stays as it is behind the message
// until CloseWar is called; the other two cases close it right away.
void WarManager::EndWar() {
    if (isStart) return;
    if (isDungeons) {
        CloseWar();
        // CloseWar does not wait for the home map, so this can run while the reload is still under
        // way.
        if (auto* dungeons = DungeonsSystem::Instance()) dungeons->OpenDungeonsUI();
    } else if (coin <= 0) {
        CloseWar();
    } else {
        payout_.Offer();
        if (auto* msg = MsgManager::Instance()) msg->Endwar(coin, iswin, GameData::userForeverData->isPass);
    }
}

void WarManager::CloseWar() { CloseWarAsync(); }

eg::Task<void> WarManager::CloseWarAsync() {
    // The manager may be destroyed while the home map reloads, so this reference is tested after
    // the wait, before any member is touched again.
    eg::Ref<WarManager> self(this);
    payout_.Withdraw();
    // Eggs are spared because they belong to the map: the next start fetches them from it and
    // calls Init on them again.
    for (auto* list : {&mySoldiers, &enemySoldiers})
        for (const auto& ref : *list)
            if (Unit* unit = ref.get(); unit && !unit->IsEgg()) scene().destroy(&unit->object());
    mySoldiers.clear();
    enemySoldiers.clear();
    SoundControl::StopBgMusic();
    if (auto* ads = ADManager::Instance()) ads->OnBannerHide();

    if (auto* home = HomeManger::Instance()) {
        // A failed reload is logged and then passed over, so the effects are still cleared and the
        // end of the battle is still announced.
        try {
            co_await home->HomeReset();
        } catch (const std::exception& e) {
            eg::Log::error(std::string("CloseWar: the home map did not reload: ") + e.what());
        }
    }
    if (!self) co_return;

    if (auto* vfx = VFXManager::Instance()) vfx->Clear();
    if (closeAction) {
        // Emptied before the call, so a second close announces nothing, and an action that leads
        // to a new closeAction does not have it wiped afterwards.
        auto action = std::move(closeAction);
        closeAction = nullptr;
        action();
    }
}

void WarManager::GetCoin() { payout_.Pay(coin); }

// Twice the plain payout: 120 coins pay 240.
void WarManager::GetCoinAd() { payout_.Pay(coin + coin); }

void WarManager::GetAdFood() {
    if (auto* ads = ADManager::Instance())
        ads->OpenGetFood(Formula::GetFood(GameData::userForeverData->foodLevel));
}

void WarManager::GetFood() {
    // The reward of a video can arrive after the battle it was bought in has ended.
    if (!isStart || isDungeons) return;
    foodnum += Formula::GetFood(GameData::userForeverData->foodLevel);
    isFoodad = true;
    SendWarUI();
}

void WarManager::DebugGetFood() {
    foodnum += 100;
    SendWarUI();
}

void WarManager::TutorialSkill() {
    Send(EventName::EVENT_TUTORIALSKILL_WAR_UI, std::make_shared<UIWarArgs>());
}

// --- spawning ---

void WarManager::CraftMyIndex(int level, int index) {
    if (!isStart) return;
    const int cost = Formula::FoodNeed(level, index);
    if (foodnum < cost) return;
    // The price is taken before the spawn and given back if that fails: with 12 food and a cost of
    // 10, the count goes to 2 and returns to 12. The UI is told both times.
    foodnum -= cost;
    SendWarUI();
    if (!CraftMy(level, index)) {
        // Nothing came of it: the player keeps the food.
        foodnum += cost;
        SendWarUI();
        return;
    }
    // Reached only when a soldier was really made, so refunded orders do not advance the task.
    if (auto* tasks = TaskSystem::Instance()) tasks->AddTargetNum(EnumType::TaskType::GoSolier, 1);
}

void WarManager::CraftMyIndexDungeons(int index) {
    if (!isStart) return;
    const int cost = Formula::FoodNeed(mylevel, index);
    if (foodnum < cost) return;
    foodnum -= cost;
    SendWarUI();
    if (!CraftMyDungeons(index)) {
        foodnum += cost;
        SendWarUI();
    }
}

// Charges no food itself. CraftMyIndex pays before calling it, while soldiers sent by the race
// skill come through here for free.
SoldierBase* WarManager::CraftMy(int level, int index) {
    auto* map = MapGenerator::Instance();
    if (!map) return nullptr;
    SoldierBase* soldier =
        SpawnMine((index == 1 || index == 3) ? map->mypot1 : map->mypot2, index, level, false);
    if (soldier && isSpeed) soldier->attackDamage *= kRushDamage;
    return soldier;
}

SoldierBase* WarManager::CraftMyDungeons(int index) {
    auto* map = MapGenerator::Instance();
    // Every kind uses the first group of points here, and the rush factor is left out.
    return map ? SpawnMine(map->mypot1, index, mylevel, true) : nullptr;
}

SoldierBase* WarManager::SpawnMine(const std::vector<eg::Ref<eg::Object>>& points, int index, int level,
                                   bool isDungeon) {
    auto* map = MapGenerator::Instance();
    const int i = GetNum(points, myindex);
    // The sign is tested first, because a negative i must not be used as a subscript.
    if (i < 0 || !points[i]) {
        eg::Log::error(std::string(isDungeon ? "CraftMyDungeons" : "CraftMy") + ": no spawn point for kind " +
                       std::to_string(index));
        return nullptr;
    }
    // Remembered only once the point has proved usable. Both groups of points share this one
    // field, so the next pick starts from the last spawn in either group.
    myindex = i;
    return EnlistSoldier({true, myRace, index, level, isDungeon}, {points[i]->position(), map->my.get()},
                         mySoldiers);
}

void WarManager::CraftEnemy(int index, int num) {
    auto* map = MapGenerator::Instance();
    for (int n = 0; n < num; ++n) {
        // Without a map the index becomes -1, and the test below then stops before it reads pot2.
        const int i = map ? GetNum(map->pot2, enemyindex) : -1;
        if (i < 0 || !map->pot2[i]) {
            DropFailedEnemy("no enemy spawn point");
            continue;
        }
        enemyindex = i;
        if (!EnlistSoldier({false, enemyRace, index, enemylevel, false},
                           {map->pot2[i]->position(), map->enemy.get()}, enemySoldiers))
            DropFailedEnemy("no soldier " + enemyRace + " kind " + std::to_string(index));
    }
}

void WarManager::CraftEnemyDungeons(int index, int num) {
    auto* map = MapGenerator::Instance();
    std::string race;
    int kind = 0, level = 0;
    std::string problem = map ? DungeonEnemy(dungeonsData, index, race, kind, level) : "no map";
    if (problem.empty() && map->point.empty()) problem = "no dungeon spawn point";

    for (int n = 0; n < num; ++n) {
        // All the enemies of an entry share the same race, kind and level, so the problem is found
        // once but reported for each of them. An unreadable entry of 3 lowers currentSoldier by 3.
        if (!problem.empty()) {
            DropFailedEnemy(problem);
            continue;
        }
        const int r = eg::Random::gameplay().range(0, static_cast<int>(map->point.size()));
        // The vertical spread is wider than the default and reaches further down: -0.3 to 0.2.
        if (!EnlistSoldier({false, race, kind, level, true}, {map->point[r], map->enemy.get(), -0.3f, 0.2f},
                           enemySoldiers))
            DropFailedEnemy("no soldier " + race + " kind " + std::to_string(kind));
    }
}

void WarManager::DropFailedEnemy(const std::string& why) {
    // The enemy that could not be made counts as removed, so the schedule can still be cleared.
    eg::Log::error("enemy spawn failed: " + why);
    currentSoldier -= 1;
    SendEnemyUI();
}

void WarManager::CreateBoss() {
    auto* map = MapGenerator::Instance();
    auto tmpl = GameAsset::GetResources<eg::Template>("Local/prefab/soldier/boss");
    if (!map || !tmpl) {
        eg::Log::error("CreateBoss: no boss template or no map");
        return;
    }
    const int i = GetNum(map->pot2, enemyindex);
    if (i < 0 || !map->pot2[i]) return;
    enemyindex = i;
    eg::Object* object = eg::instantiate(tmpl, map->enemy.get(), map->pot2[i]->position());
    Unit* unit = object ? object->getComponent<Unit>() : nullptr;
    if (!unit) {
        eg::Log::error("CreateBoss: the boss template carries no unit");
        if (object) scene().destroy(object);
        return;
    }
    // Entered in the list before it turns Idle, the same order that EnlistSoldier keeps.
    enemySoldiers.emplace_back(unit);
    unit->ChangeState(UnitState::Idle);
}

// --- what units ask ---

// Every unit asks for a target every frame: the sorted index of the other side answers without
// measuring the whole list each time.
Unit* WarManager::GetTarget(bool isMy, eg::Vec3 position) {
    // isMy is the side of the one asking, so a player unit searches the enemy list.
    return isMy ? enemyIndex_.Nearest(enemySoldiers, position) : myIndex_.Nearest(mySoldiers, position);
}

Unit* WarManager::GetTarget(bool isMy, eg::Vec3 position, float rande) {
    return isMy ? enemyIndex_.Nearest(enemySoldiers, position, rande)
                : myIndex_.Nearest(mySoldiers, position, rande);
}

std::vector<Unit*> WarManager::GetInRange(bool isMy, eg::Vec3 position, float radius) {
    return isMy ? enemyIndex_.Within(enemySoldiers, position, radius)
                : myIndex_.Within(mySoldiers, position, radius);
}

void WarManager::GroupAttack(Unit* traget, eg::Vec3 position, bool ismy, float attack) {
    if (!isStart) return;
    // Taken before the first hit: a hit may change the lists.
    const auto units = GetInRange(ismy, position, attackRadius);
    // Splash deals half the attack, so 40 becomes 20, and it passes over the unit given as traget.
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        if (*it != traget) (*it)->TakeDamage(attack * 0.5f);
}

void WarManager::DropCoin(float coin, eg::Vec3 vector) {
    if (coin <= 0) return;
    this->coin += coin;
    // The callback looks the manager up when it runs and does not capture this, so it reports the
    // current total, or 0 if the manager is gone by then.
    WarPayout::FlyDroppedCoin(vector, [] {
        const WarManager* war = Instance();
        return war ? war->coin : 0.0f;
    });
}

void WarManager::DestroySoldier(Unit* unit) {
    if (!unit) return;
    auto remove = [unit](std::vector<eg::Ref<Unit>>& list) {
        const auto before = list.size();
        // Compares bare addresses, so the match does not depend on what the reference reports
        // about its unit.
        std::erase_if(list, [unit](const eg::Ref<Unit>& ref) { return ref.raw() == unit; });
        return list.size() != before;
    };
    remove(mySoldiers);
    const bool wasEnemy = remove(enemySoldiers);
    // Only a unit still on the field counts: a second report of the same death changes nothing.
    if (!unit->isMy && wasEnemy) {
        currentSoldier -= 1;
        SendEnemyUI();
    }
    // The unit is off the lists at once, but its object lives on for kRemoveDelay. The delayed
    // call holds a checked reference, so nothing happens if the object was destroyed in the
    // meantime, for example by StartGame emptying its parent.
    eg::Ref<eg::Object> object(&unit->object());
    startRoutine(TimerTick::Start(kRemoveDelay, [object] {
        if (object) object->scene().destroy(object.get());
    }));
}

// --- the race skill ---

void WarManager::OpenSkill() {
    if (!isStart) return;
    // A battle allows two casts. The first press is free and starts the 5 second wait; a press
    // during the wait does nothing; a later one opens the ad, whose reward casts again through
    // ADSkill. After that isSkill blocks every press.
    if (isSkill || (isFreeSkill && skillTime > 0)) return;
    auto* map = MapGenerator::Instance();
    if (auto* vfx = VFXManager::Instance(); vfx && map && map->egg1) {
        // The effect plays at the egg's child named vfx, or at the egg itself if it has none.
        eg::Object* mark = map->egg1->find("vfx");
        vfx->BaseVFX(mark ? mark->position() : map->egg1->position());
    }
    if (isFreeSkill) {
        if (auto* ads = ADManager::Instance()) ads->OpenSkill();
        return;
    }
    isFreeSkill = true;
    skillTime = kSkillCooldown;
    SendSkillUI();
    Cast();
}

void WarManager::ADSkill() {
    // A video watched during a battle can report its reward after the battle has ended.
    if (!isStart || isSkill || !isFreeSkill) return;
    // Set before the cast, so a second report of the reward stops at the check above.
    isSkill = true;
    SendSkillUI();
    Cast();
}

void WarManager::Cast() {
    if (!skillData) return;
    // Holds references to the live lists, so soldiers sent during the cast appear in them. The
    // field lasts only for this call.
    const SkillField field{mySoldiers, enemySoldiers, [this](int kind) {
                               // Sent soldiers take the route of the running battle, so on the
                               // road they also get the rush factor when it is on.
                               return isDungeons ? CraftMyDungeons(kind)
                                                 : CraftMy(GameData::userForeverData->mylevel, kind);
                           }};
    CastRaceSkill(skillData->name, field);
}

// --- helpers ---

void WarManager::ShowBanner() {
    const auto& save = *GameData::userForeverData;
    // No banner on timeline 1 while the player's level is 1 or 2.
    if (save.timeline == 1 && save.mylevel < 3) return;
    if (auto* ads = ADManager::Instance()) ads->OnBannerVideoClick();
}

void WarManager::SendWarUI() {
    auto args = std::make_shared<UIWarArgs>();
    args->food = foodnum;
    args->isfoodad = isFoodad;
    args->isDungeons = isDungeons;
    Send(EventName::EVENT_REFESH_WAR_UI, args);
}

// Used where the food timer starts again, which is why it carries the period as cd; SendWarUI
// reports a change of food in between.
void WarManager::SendFillUI() {
    auto args = std::make_shared<UIWarArgs>();
    args->food = foodnum;
    args->cd = maxcurrent;
    args->isDungeons = isDungeons;
    args->isSkill = isSkill;
    Send(EventName::EVENT_REFESHFILl_WAR_UI, args);
}

void WarManager::SendEnemyUI() {
    auto args = std::make_shared<UIWarArgs>();
    // Enemies still to come are included: with 10 scheduled, 4 sent and 1 of those removed, this
    // reads 9 of 10.
    args->currentEnemy = currentSoldier;
    args->maxEnemy = maxsoldier;
    Send(EventName::EVENT_REFESHENEMY_WAR_UI, args);
}

void WarManager::SendSkillUI() {
    auto args = std::make_shared<UIWarArgs>();
    // The two flags together tell the stage: neither set means the free cast is open, isFreeSkill
    // alone means it is used, and both mean no cast is left.
    args->isSkill = isSkill;
    args->skillData = skillData;
    args->isFreeSkill = isFreeSkill;
    Send(EventName::EVENT_SKILLREFESH_WAR_UI, args);
}
