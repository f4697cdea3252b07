// What the fuzz targets and their regression tests feed every input to: one reader of a file that
// comes from outside the program, followed by what the game does next with what it read, and the
// promises the rest of the game relies on checked.
#pragma once

#include <string>
#include <string_view>

#include "battle/map/MapFileData.h"
#include "core/assets/GameAsset.h"
#include "core/data/SaveFileFormat.h"
#include "core/localization/CSVLoader.h"

namespace readers {

/// A save file's bytes: read; what reads is written and must read again, to the same bytes.
/// Returns the broken promise, or "" when every one holds.
inline std::string ReadSave(std::string_view bytes) {
    const auto first = SaveFileFormat::Read(bytes);
    if (!first.data) return first.error.empty() ? "a failed read gives no reason" : "";
    const std::string written = SaveFileFormat::Write(*first.data);
    const auto again = SaveFileFormat::Read(written);
    if (!again.data) return "what the game wrote cannot be read back: " + again.error;
    if (SaveFileFormat::Write(*again.data) != written) return "writing what was read back changes the file";
    return "";
}

/// A level file's bytes as the map loader takes them: byte-order marks off, read, then every
/// check. A level that passes a check must hold only values the battle can use.
inline std::string ReadLevel(std::string_view bytes) {
    const std::string text = GameAsset::StripByteOrderMarks(std::string(bytes));
    MapFileData level;
    try {
        level = MapFileData::FromJson(text);
    } catch (const MapFileError&) {
        return "";
    }
    if (level.bgColor)
        for (const std::string& part : MapFileData::SplitColor(*level.bgColor)) {
            float value = 0;
            MapFileData::ReadNumber(part, value);
        }
    if (level.CheckLayout().empty()) {
        if (!level.bgColor || !level.terrainData) return "a level without colour or terrain can be laid out";
        for (const auto& [sprite, positions] : *level.terrainData)
            for (const std::string& position : positions) {
                eg::Vec2 at{};
                if (!MapFileData::ReadPosition(position, at))
                    return "a level with the position \"" + position + "\" can be laid out";
            }
    }
    if (level.CheckStage().empty()) {
        if (level.baseLevel < 1 || level.baseLevel > 6)
            return "a stage with an enemy level past the art opens";
        for (const TimelineData& entry : level.timeline)
            if (entry.index < 1 || entry.index > 3 || entry.num < 0)
                return "a stage with a bad entry can be fought";
    }
    const int schedules = level.dungeonsData ? static_cast<int>(level.dungeonsData->timelines.size()) : 0;
    for (int dungeonLevel = -1; dungeonLevel <= schedules + 1; ++dungeonLevel) {
        if (!level.CheckDungeon(dungeonLevel).empty()) continue;
        if (!level.dungeonsData || dungeonLevel < 1 || dungeonLevel > schedules)
            return "a dungeon level outside its list can be fought";
        const DungeonsData& dungeon = *level.dungeonsData;
        if (dungeon.level < 1 || dungeon.level > 6 || !(dungeon.foodspeed > 0) || dungeon.hp <= 0)
            return "a dungeon with a bad level, food speed or health can be fought";
        for (const SoldierData& enemy : dungeon.enemySoldier) {
            std::string race;
            int kind = 0;
            int enemyLevel = 0;
            if (!MapFileData::SplitSoldierName(enemy.name, race, kind, enemyLevel) || kind < 1 || kind > 3 ||
                enemyLevel < 1 || enemyLevel > 6)
                return "a dungeon with the enemy \"" + enemy.name + "\" can be fought";
        }
        const int kinds = static_cast<int>(dungeon.enemySoldier.size());
        for (const TimelineData& entry : dungeon.timelines[static_cast<size_t>(dungeonLevel - 1)])
            if (entry.index < 1 || entry.index > kinds || entry.num < 0)
                return "a dungeon schedule with a bad entry can be fought";
    }
    return "";
}

/// A localization table's text: every line either reaches the table under a key a label can
/// name, or is skipped with a warning.
inline std::string ReadLocalization(std::string_view bytes) {
    const auto lines = CSVLoader::ReadCsv(bytes);
    const auto result = CSVLoader::ParseLocalizationUI(bytes);
    if (result.table.size() + result.warnings.size() != lines.size())
        return "a line neither reached the table nor was reported";
    for (const auto& [key, text] : result.table) {
        if (key.find_first_not_of(" \t\v\f") == std::string::npos) return "a blank key reached the table";
        if (key.find_first_of(",\r\n") != std::string::npos) return "a key holds a separator";
        if (text.find_first_of("\r\n") != std::string::npos) return "a text holds a line break";
    }
    return "";
}

}  // namespace readers
