// The level record: what one level file says about its battlefield, its enemy and its schedule.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/map/DungeonsData.h"
#include "battle/map/TimelineData.h"
#include "platform/core/Math.h"

/// A level text that cannot be read into a `MapFileData`: not one JSON object, or a value of the
/// wrong JSON type. The message names the key.
class MapFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One level file, read leniently: an absent key keeps its default, an unknown key is ignored, a
/// null string, array or object reads as absent, and a value of the wrong JSON type fails the
/// whole reading. Integers accept whole-valued numbers (3.0); numbers never come from strings.
///
/// Reading checks only types. The checks of values that reach resource paths and tables are
/// separate (`CheckLayout`, `CheckStage`, `CheckDungeon`), so a caller can tell a file that cannot
/// be shown from one that cannot be fought.
struct MapFileData {
    /// Terrain decorations: sprite name in the atlas "enviroment", then its positions ("x,y"), in
    /// file order.
    using TerrainData = std::vector<std::pair<std::string, std::vector<std::string>>>;

    /// Not read by the game.
    std::string mapName;
    /// Background colour: red, green, blue and alpha from 0 to 1 joined by "&".
    std::optional<std::string> bgColor;
    /// Not read by the game.
    std::string mapBg;
    /// The tree sprite in the atlas "enviroment"; empty stands for the empty name.
    std::string treeName;
    /// The enemy's level: enemy egg picture, enemy egg, every scheduled enemy of a normal stage.
    int baseLevel = 0;
    std::optional<TerrainData> terrainData;
    /// The enemy schedule of a normal stage, by rising time.
    std::vector<TimelineData> timeline;
    /// The dungeon part; null in a normal stage.
    std::shared_ptr<DungeonsData> dungeonsData;
    /// A dungeon's level file: selects the dungeon layout.
    bool isDungeons = false;

    /// Reads a level text (byte-order marks already removed). Throws `MapFileError`.
    static MapFileData FromJson(std::string_view text);

    /// Why the level cannot be laid out, or "" when it can: `bgColor` absent or holding a part
    /// that is no number (a wrong number of parts is allowed: the fallback colour shows),
    /// `terrainData` absent or a position that is not two numbers, and for a normal stage a
    /// `baseLevel` outside 1 to 6.
    std::string CheckLayout() const;
    /// Why the level cannot be fought as a normal stage, or "": a dungeon file, `baseLevel`
    /// outside 1 to 6, an empty schedule (no entry, or no soldier in all), an entry whose `index`
    /// is outside 1 to 3 or whose `num` is negative.
    std::string CheckStage() const;
    /// Why dungeon level `dungeonLevel` (1-based) cannot be fought, or "": not a dungeon file, no
    /// dungeon part, `level` outside 1 to 6, `foodspeed` not above 0, `hp` not above 0, an enemy
    /// name that is not a known race, a kind 1 to 3 and a level 1 to 6, a dungeon level outside
    /// the list of schedules, an empty schedule, or an entry naming no enemy kind or with a
    /// negative `num`.
    std::string CheckDungeon(int dungeonLevel) const;

    /// A number in the invariant form (point as decimal separator, optional sign and exponent,
    /// blanks around it allowed), whatever the process locale. False for anything else, and for
    /// infinities and NaN.
    static bool ReadNumber(std::string_view text, float& out);
    /// A terrain position "x,y"; a third part is ignored. False with fewer than two parts or a
    /// part that is no number.
    static bool ReadPosition(std::string_view text, eg::Vec2& out);
    /// The parts of a colour text split on "&", empty parts kept.
    static std::vector<std::string> SplitColor(std::string_view text);
    /// An enemy name "race_kind_level" split; false unless it has three parts with two integers.
    static bool SplitSoldierName(std::string_view name, std::string& race, int& kind, int& level);
};
