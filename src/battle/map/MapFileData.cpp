/*
 * Turns a level text into a record in two stages. `FromJson` walks the parsed JSON and throws at
 * the first value of a wrong type, while its readers pass the key path down so that the message
 * names the exact element. The check functions then judge the values of the finished record and
 * return the first problem as text, with "" for none. Both stages are independent of the process
 * locale, and the number, position and name splitters write their outputs only on success.
 */
#include "battle/map/MapFileData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/data/Constant.h"

namespace {

// Key order matters: terrain decorations are placed in file order.
using Json = nlohmann::ordered_json;

// Being `[[noreturn]]`, it can end a reader that returns a value. `key` is the full path, as in
// "timeline[2].num" is not an integer.
[[noreturn]] void WrongType(const std::string& key, const char* expected) {
    throw MapFileError("\"" + key + "\" is not " + expected);
}

// The parser keeps unsigned, signed and fractional numbers apart, so each kind gets its own range
// test before it is narrowed. 3000000000 is refused instead of wrapping to a negative number.
int ReadInt(const Json& v, const std::string& key) {
    // This test must come first: `is_number_integer` is also true for unsigned values, and one
    // above the signed 64-bit range would turn negative when read as `int64_t`.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            WrongType(key, "a 32-bit integer");
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            WrongType(key, "a 32-bit integer");
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        // A whole number written with a fraction part (3.0) is still an integer; 2.5 is not.
        const double d = v.get<double>();
        // The range is tested before the cast because converting a double that `int` cannot hold
        // is undefined. 1e3 passes as 1000.
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    WrongType(key, "an integer");
}

// Takes whole and fractional numbers alike. The value is compared as a double first, so 1e39 is
// refused instead of being narrowed beyond what a float can hold.
float ReadFloat(const Json& v, const std::string& key) {
    if (!v.is_number()) WrongType(key, "a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        WrongType(key, "a finite number");
    return static_cast<float>(d);
}

// Only the two JSON literals pass. 0, 1 and null all fail, so a null "isDungeons" is an error
// where a null "timeline" is not.
bool ReadBool(const Json& v, const std::string& key) {
    if (!v.is_boolean()) WrongType(key, "true or false");
    return v.get<bool>();
}

// Null stands for an absent string, array or object, as it does for any reference in the record.
std::optional<std::string> ReadString(const Json& v, const std::string& key) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) WrongType(key, "a string");
    return v.get<std::string>();
}

// A null pointer means that the key is absent, which differs from a member holding JSON null. The
// pointer leads into `obj`, so it is valid only while that object lives unchanged.
const Json* Member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Members left out keep the defaults of `TimelineData`. The numbers are not judged here:
// `CheckEntries` does that for `index` and `num`.
TimelineData ReadTimelineEntry(const Json& v, const std::string& key) {
    if (!v.is_object()) WrongType(key, "an object");
    TimelineData entry;
    if (const Json* m = Member(v, "time")) entry.time = ReadFloat(*m, key + ".time");
    if (const Json* m = Member(v, "index")) entry.index = ReadInt(*m, key + ".index");
    if (const Json* m = Member(v, "num")) entry.num = ReadInt(*m, key + ".num");
    return entry;
}

// A null schedule reads as an empty one, which `CheckEntries` refuses later, so a level without a
// schedule can still be shown.
std::vector<TimelineData> ReadSchedule(const Json& v, const std::string& key) {
    std::vector<TimelineData> out;
    if (v.is_null()) return out;
    if (!v.is_array()) WrongType(key, "an array");
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = key + "[" + std::to_string(i) + "]";
        // A null entry is a null record: the battle could not read its time.
        if (v[i].is_null()) WrongType(at, "a schedule entry");
        out.push_back(ReadTimelineEntry(v[i], at));
    }
    return out;
}

// Null gives a null pointer, which is harmless for a normal stage and which `CheckDungeon` reports
// as missing.
std::shared_ptr<DungeonsData> ReadDungeons(const Json& v, const std::string& key) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) WrongType(key, "an object");
    auto out = std::make_shared<DungeonsData>();
    if (const Json* m = Member(v, "level")) out->level = ReadInt(*m, key + ".level");
    if (const Json* m = Member(v, "enemySoldier"); m && !m->is_null()) {
        if (!m->is_array()) WrongType(key + ".enemySoldier", "an array");
        for (size_t i = 0; i < m->size(); ++i) {
            const std::string at = key + ".enemySoldier[" + std::to_string(i) + "]";
            const Json& e = (*m)[i];
            // A null element fails here, unlike a null list: `index` counts positions in this
            // list, so an element cannot be dropped without shifting those after it.
            if (!e.is_object()) WrongType(at, "an object");
            SoldierData soldier;
            // A null name is stored as "". Reading accepts that, and `CheckDungeon` refuses it
            // later because it has no "_" to split on.
            if (const Json* n = Member(e, "name")) soldier.name = ReadString(*n, at + ".name").value_or("");
            out->enemySoldier.push_back(std::move(soldier));
        }
    }
    // A null element becomes an empty schedule and keeps its place, so element n - 1 still belongs
    // to dungeon level n.
    if (const Json* m = Member(v, "timelines"); m && !m->is_null()) {
        if (!m->is_array()) WrongType(key + ".timelines", "an array");
        for (size_t i = 0; i < m->size(); ++i)
            out->timelines.push_back(ReadSchedule((*m)[i], key + ".timelines[" + std::to_string(i) + "]"));
    }
    if (const Json* m = Member(v, "foodspeed")) out->foodspeed = ReadFloat(*m, key + ".foodspeed");
    if (const Json* m = Member(v, "hp")) out->hp = ReadInt(*m, key + ".hp");
    return out;
}

// Builds a list of pairs rather than a map, which keeps the file order. A sprite whose value is
// null stays in the list with no positions, but a null inside its array fails.
MapFileData::TerrainData ReadTerrain(const Json& v, const std::string& key) {
    if (!v.is_object()) WrongType(key, "an object");
    MapFileData::TerrainData out;
    for (const auto& [name, positions] : v.items()) {
        const std::string at = key + "[\"" + name + "\"]";
        std::vector<std::string> list;
        if (!positions.is_null()) {
            if (!positions.is_array()) WrongType(at, "an array");
            for (size_t i = 0; i < positions.size(); ++i) {
                auto text = ReadString(positions[i], at + "[" + std::to_string(i) + "]");
                if (!text) WrongType(at + "[" + std::to_string(i) + "]", "a position");
                list.push_back(std::move(*text));
            }
        }
        out.emplace_back(name, std::move(list));
    }
    return out;
}

// The result is a view into the same characters, so the text behind `s` must outlive it. Text of
// nothing but blanks gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Succeeds only when the integer uses up the whole trimmed text: " +2 " gives 2, while "2x", "2.0"
// and a number too large for `int` fail. `out` may already hold 2 when "2x" is refused, so callers
// pass a scratch variable.
bool ReadWhole(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// Each key is looked up by name, so unknown keys are never touched and absent ones leave the
// member's default. The record is returned only when every reader has succeeded; a throw leaves no
// partial result with the caller.
MapFileData MapFileData::FromJson(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // A syntax error, or a number past what a double holds, which the parser reports apart.
        throw MapFileError(std::string("not JSON: ") + e.what());
    }
    // An array, a bare number or a lone null is valid JSON but has no keys to look up.
    if (!root.is_object()) throw MapFileError("not one JSON object");

    MapFileData data;
    if (const Json* m = Member(root, "mapName")) data.mapName = ReadString(*m, "mapName").value_or("");
    // Kept optional, unlike the names around it, so that `CheckLayout` can tell a missing colour
    // from an empty text.
    if (const Json* m = Member(root, "bgColor")) data.bgColor = ReadString(*m, "bgColor");
    if (const Json* m = Member(root, "mapBg")) data.mapBg = ReadString(*m, "mapBg").value_or("");
    if (const Json* m = Member(root, "treeName")) data.treeName = ReadString(*m, "treeName").value_or("");
    if (const Json* m = Member(root, "baseLevel")) data.baseLevel = ReadInt(*m, "baseLevel");
    // A null leaves the optional unset, which `CheckLayout` reports as missing. An empty object
    // sets it to an empty list, and the level then has no decorations.
    if (const Json* m = Member(root, "terrainData"); m && !m->is_null())
        data.terrainData = ReadTerrain(*m, "terrainData");
    if (const Json* m = Member(root, "timeline")) data.timeline = ReadSchedule(*m, "timeline");
    if (const Json* m = Member(root, "dungeonsData")) data.dungeonsData = ReadDungeons(*m, "dungeonsData");
    if (const Json* m = Member(root, "isDungeons")) data.isDungeons = ReadBool(*m, "isDungeons");
    return data;
}

bool MapFileData::ReadNumber(std::string_view text, float& out) {
    text = Trim(text);
    // The invariant form takes a leading "+", which from_chars does not.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the "+" gone, `from_chars` would accept the minus in "+-1", so a second sign is
        // refused here.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    if (text.empty()) return false;
    float value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The end pointer catches leftovers, so "1.5x" fails instead of reading as 1.5. `from_chars`
    // also understands "inf" and "nan", which is why the value must be finite.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// " 1.5, -2 ,7" gives (1.5, -2): blanks are trimmed by `ReadNumber` and the text after the second
// comma is dropped without being read.
bool MapFileData::ReadPosition(std::string_view text, eg::Vec2& out) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view second = text.substr(comma + 1);
    // Without a second comma `find` returns `npos`, and `substr` then keeps the whole rest.
    second = second.substr(0, second.find(','));
    float x = 0, y = 0;
    if (!ReadNumber(text.substr(0, comma), x) || !ReadNumber(second, y)) return false;
    out = {x, y};
    return true;
}

// One more part than there are separators: "1&0&" gives "1", "0" and "", and an empty text gives
// one empty part. Callers count on this when they compare the number of parts with 4.
std::vector<std::string> MapFileData::SplitColor(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t amp = text.find('&', start);
        parts.emplace_back(
            text.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start));
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return parts;
}

// Requires exactly two underscores, so a race name cannot contain one: "race_2_5" gives kind 2 and
// level 5, while "my_race_2_5" is refused. Ranges and the race itself are left to `CheckDungeon`;
// "_2_5" passes here with an empty race.
bool MapFileData::SplitSoldierName(std::string_view name, std::string& race, int& kind, int& level) {
    const size_t first = name.find('_');
    if (first == std::string_view::npos) return false;
    const size_t second = name.find('_', first + 1);
    if (second == std::string_view::npos || name.find('_', second + 1) != std::string_view::npos)
        return false;
    int k = 0, l = 0;
    if (!ReadWhole(name.substr(first + 1, second - first - 1), k) || !ReadWhole(name.substr(second + 1), l))
        return false;
    race = std::string(name.substr(0, first));
    kind = k;
    level = l;
    return true;
}

// A "" result is what lets the layout code read `bgColor` and `terrainData` without testing them
// again.
std::string MapFileData::CheckLayout() const {
    if (!bgColor) return "bgColor is missing";
    const auto parts = SplitColor(*bgColor);
    // Only a text of four parts is tested, since only then are the parts used as channels. In
    // "1&0.5&x&1" the message names part 3, counted from 1, while terrain positions are counted
    // from 0.
    if (parts.size() == 4)
        for (size_t i = 0; i < parts.size(); ++i) {
            float channel = 0;
            if (!ReadNumber(parts[i], channel))
                return "bgColor part " + std::to_string(i + 1) + " " + Quote(parts[i]) + " is no number";
        }
    if (!terrainData) return "terrainData is missing";
    for (const auto& [sprite, positions] : *terrainData)
        for (size_t i = 0; i < positions.size(); ++i) {
            eg::Vec2 at;
            if (!ReadPosition(positions[i], at))
                return "terrainData[" + Quote(sprite) + "][" + std::to_string(i) + "] " +
                       Quote(positions[i]) + " is not two numbers";
        }
    // The enemy egg's picture is found by this level.
    if (!isDungeons && (baseLevel < 1 || baseLevel > 6))
        return "baseLevel " + std::to_string(baseLevel) + " is outside 1 to 6";
    return "";
}

namespace {

// `maxIndex` is the number of enemy kinds that an entry can name. When it is 0, the first entry is
// refused whatever its index. Single entries with `num` 0 are allowed as long as another one
// spawns something.
std::string CheckEntries(const std::vector<TimelineData>& schedule, const std::string& key, int maxIndex) {
    if (schedule.empty()) return key + " is empty";
    // Wider than `int`, so that adding many large counts does not overflow.
    long long total = 0;
    for (size_t i = 0; i < schedule.size(); ++i) {
        const auto& e = schedule[i];
        const std::string at = key + "[" + std::to_string(i) + "]";
        if (e.index < 1 || e.index > maxIndex)
            return at + ".index " + std::to_string(e.index) + " is outside 1 to " + std::to_string(maxIndex);
        if (e.num < 0) return at + ".num " + std::to_string(e.num) + " is negative";
        total += e.num;
    }
    // A schedule of nothing but empty entries would be won (or rushed) on the first frame.
    if (total == 0) return key + " spawns no soldier";
    return "";
}

}  // namespace

// Tests `baseLevel` again although `CheckLayout` does so for a normal stage, so the answer holds
// when called on its own. The 3 is the highest kind that a stage entry may name.
std::string MapFileData::CheckStage() const {
    if (isDungeons) return "it is a dungeon level";
    if (baseLevel < 1 || baseLevel > 6)
        return "baseLevel " + std::to_string(baseLevel) + " is outside 1 to 6";
    return CheckEntries(timeline, "timeline", 3);
}

// The tests run from the outside in: the dungeon part before its members, and the level number
// before it picks a schedule. Only the requested schedule is checked; a fault in another one does
// not block this level.
std::string MapFileData::CheckDungeon(int dungeonLevel) const {
    if (!isDungeons) return "it is not a dungeon level";
    if (!dungeonsData) return "dungeonsData is missing";
    const DungeonsData& d = *dungeonsData;
    if (d.level < 1 || d.level > 6)
        return "dungeonsData.level " + std::to_string(d.level) + " is outside 1 to 6";
    // Written as a negation so that NaN, for which each comparison is false, is refused too.
    if (!(d.foodspeed > 0)) return "dungeonsData.foodspeed is not above 0";
    if (d.hp <= 0) return "dungeonsData.hp " + std::to_string(d.hp) + " is not above 0";
    const auto races = Constant::RaceList();
    for (size_t i = 0; i < d.enemySoldier.size(); ++i) {
        const std::string& name = d.enemySoldier[i].name;
        const std::string at = "dungeonsData.enemySoldier[" + std::to_string(i) + "] " + Quote(name);
        std::string race;
        int kind = 0, level = 0;
        if (!SplitSoldierName(name, race, kind, level)) return at + " is not race_kind_level";
        if (std::find(races.begin(), races.end(), race) == races.end()) return at + " names no known race";
        if (kind < 1 || kind > 3) return at + " has a kind outside 1 to 3";
        if (level < 1 || level > 6) return at + " has a level outside 1 to 6";
    }
    // Guards the subtraction and the index below: with two schedules only 1 and 2 pass, giving
    // elements 0 and 1.
    if (dungeonLevel < 1 || dungeonLevel > static_cast<int>(d.timelines.size()))
        return "dungeon level " + std::to_string(dungeonLevel) + " is outside the " +
               std::to_string(d.timelines.size()) + " schedules";
    // The enemy list sets the limit for `index`: with two kinds listed, an entry naming 3 is
    // refused.
    return CheckEntries(d.timelines[static_cast<size_t>(dungeonLevel - 1)],
                        "dungeonsData.timelines[" + std::to_string(dungeonLevel - 1) + "]",
                        static_cast<int>(d.enemySoldier.size()));
}
