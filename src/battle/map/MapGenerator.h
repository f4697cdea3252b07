// Lays out the battlefield from level files and holds the scene references a battle uses.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/map/MapFileData.h"
#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}
class TerrainSystem;

/// Why a level could not be opened: the file is missing, blank or unreadable, or holds values that
/// cannot be laid out. The message names the file.
class MapOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The component on the battlefield object "[map]": opens a stage's or a dungeon's level file,
/// dresses the map (eggs, road, trees, terrain, background colour) and shows the eggs' health bars
/// or level labels.
///
/// Map loads are serialised: while one runs, a new request waits for it; a request that is
/// overtaken by a newer one before it starts does nothing, and a running one stops at its next
/// wait. Every load first closes the terrain that is out. A level that could not be opened, or
/// whose values would index past a table, can be shown but not fought: `CanFightWar` and
/// `CanFightDungeons` say so before a battle changes anything.
class MapGenerator : public Singleton<MapGenerator> {
  public:
    /// The terrain of the open level; replaced at every opening.
    std::shared_ptr<TerrainSystem> terrainSystem;
    /// The level record opened last; null before the first successful opening. Battles copy its
    /// schedule and never change it.
    std::shared_ptr<MapFileData> mapData;
    /// The player's egg (`EggObject`, sprite renderer, child "vfx" where the race skill's cast shows).
    eg::Ref<eg::Object> egg1;
    /// The enemy's egg.
    eg::Ref<eg::Object> egg2;
    /// The normal-stage layout; its child "enemy_tree" holds tree sprites.
    eg::Ref<eg::Object> war;
    /// The dungeon layout; children "enemy_tree" (trees) and "point" (the enemies' spawn points).
    eg::Ref<eg::Object> dungeons;
    /// The road; each child is a road piece with a sprite renderer.
    eg::Ref<eg::Object> way;
    /// Parent of the player's soldiers.
    eg::Ref<eg::Object> my;
    /// Parent of the enemy soldiers.
    eg::Ref<eg::Object> enemy;
    /// The player egg's health bar: sliders "fillcontroll" and "hpcontroll", label "text".
    eg::Ref<eg::Object> myegghp;
    /// The enemy egg's health bar.
    eg::Ref<eg::Object> enemyhp;
    /// The player egg's level label.
    eg::Ref<eg::Object> mylevevl;
    /// The enemy egg's level label.
    eg::Ref<eg::Object> enemylevel;
    /// Spawn points of the player's kinds 1 and 3, and of every kind in a dungeon.
    std::vector<eg::Ref<eg::Object>> mypot1;
    /// Spawn points of the player's kind 2 in a normal battle.
    std::vector<eg::Ref<eg::Object>> mypot2;
    /// Spawn points of the enemies of a normal stage.
    std::vector<eg::Ref<eg::Object>> pot2;
    /// Its children are the tree sprites on the player's side.
    eg::Ref<eg::Object> myTree;
    /// World position of `egg1` on the first frame.
    eg::Vec3 myEggPos{};
    /// World position of `egg2` on the first frame.
    eg::Vec3 enemyEggPos{};
    /// World positions of the children of `dungeons`' child "point", taken on the first frame.
    std::vector<eg::Vec3> point;

    /// Opens the level file `mapName` and lays out the battlefield; `level` and `race` draw the
    /// player's egg of a dungeon level (0 and "" from the home map). Completes once the terrain
    /// is laid out (at the earliest on the next frame); the pictures of eggs, road and trees go on
    /// loading afterwards. Whatever the file holds, the terrain that was out is closed and both eggs
    /// stand shown at their first-frame positions. A file that is missing, blank, unreadable or
    /// holds values that cannot be laid out then logs an error naming the file, keeps the record
    /// opened before, makes the level unfightable, and fails the task with a `MapOpenError`. A
    /// request overtaken by a newer one completes without doing anything.
    eg::Task<void> OpenMap(std::string mapName, int level, std::string race);
    /// Clears the open level's terrain. Safe at any time.
    void Close();
    /// "Lv." + `my` on the player egg's label, "Lv." + the open level's `baseLevel` on the enemy's.
    void ShowLevevl(int my);
    /// The home view: both health bars hidden, both level labels shown.
    void ConcealHp();
    /// The battle view: both health bars shown, both level labels hidden.
    void ShopHP();
    /// `ShopHP`, then both bars full with their health as short numbers.
    void WarInin(int myhp, int enenmyhp);
    /// `ShopHP`, then the player's bar full with `myhp`.
    void DungenosInit(int myhp);
    /// Hides both eggs, both health bars and both level labels.
    void Tutorial();

    /// Whether the open level can be fought as a normal battle now: no load is running, the last
    /// opening succeeded, its values pass `MapFileData::CheckStage` and the spawn lists `mypot1`,
    /// `mypot2` and `pot2` hold two points each. Otherwise false, logging why (and giving it in
    /// `why`). Changes nothing.
    bool CanFightWar(std::string* why = nullptr) const;
    /// The same for dungeon level `timeline` (1-based): `MapFileData::CheckDungeon`, two points
    /// in `mypot1` and at least one enemy spawn point.
    bool CanFightDungeons(int timeline, std::string* why = nullptr) const;
    /// True while a map load runs or waits. Base-level and chapter changes are refused meanwhile.
    static bool IsLoading();

    void onStart() override;

  private:
    int requests_ = 0;      // the newest request's ticket
    int pending_ = 0;       // loads running or waiting
    bool running_ = false;  // one load is laying out
    bool positionsTaken_ = false;
    // Why the open level cannot be fought, beyond the per-battle checks; "" when it can.
    std::string openProblem_ = "no level is open";

    // Records why the open level cannot be used and throws it as a `MapOpenError`.
    [[noreturn]] void Fail(std::string why);
    eg::Task<void> OpenMapNow(int ticket, std::string mapName, int level, std::string race);
    eg::Task<void> NormalDressing(int ticket, std::shared_ptr<MapFileData> data);
    eg::Task<void> DungeonDressing(int ticket, std::shared_ptr<MapFileData> data, int level,
                                   std::string race);
    eg::Task<void> DressTrees(int ticket, std::string treeName, eg::Object* enemyTrees);
    bool Current(int ticket) const { return ticket == requests_; }
    void TakePositions();
    void SetBar(eg::Object* bar, int hp);
    static void SetLevelLabel(eg::Object* label, int level);
};
