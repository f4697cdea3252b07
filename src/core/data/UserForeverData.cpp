#include "core/data/UserForeverData.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace {

// The enemy column of the chapter-to-race table (Utility::GetRace(chapter, false)) for chapters
// 1 to 6: level files are named after it. Kept here so that the save records need no engine.
const std::string& EnemyRaceOfChapter(int chapter) {
    static const std::array<std::string, 6> races = {"human", "tomb", "goblin", "zombie", "slime", "merfolk"};
    return races[static_cast<size_t>(chapter - 1)];
}

}  // namespace

std::string UserForeverData::mapName() {
    // Taken as unsigned, so that negative values are caught too.
    if (static_cast<uint32_t>(timeline) > 6) timeline = 6;
    if (static_cast<uint32_t>(currentLevel) > 10) currentLevel = 10;
    // 0 names no chapter or stage; a corrupted file must not stop every save, so it reads as 1.
    const int chapter = timeline == 0 ? 1 : timeline;
    const int stage = currentLevel == 0 ? 1 : currentLevel;
    return EnemyRaceOfChapter(chapter) + "_" + std::to_string(stage);
}

void UserForeverData::LoadLanguage() {
    const auto value = static_cast<int32_t>(thisLanguage);
    if (value < 0 || value > static_cast<int32_t>(EnumType::Language::hi)) {
        // No table, font or code exists for it: left alone it would show English, log at every
        // start and be written back as it is.
        eg::Log::error("saved language " + std::to_string(value) + " is unknown; using zhs");
        thisLanguage = EnumType::Language::zhs;
        language = EnumType::ToString(thisLanguage);
        return;
    }
    if (language.has_value() && !language->empty()) return;
    thisLanguage = EnumType::Language::zhs;
    language = EnumType::ToString(thisLanguage);
}

void UserForeverData::SetLanguage(EnumType::Language languageType) {
    thisLanguage = languageType;
    // The names are already lower case; an unknown value gives its digits.
    language = EnumType::ToString(languageType);
}

void UserForeverData::InitAge() {
    currentCoin = 0;
    enemylevel = 1;
    currentLevel = 1;
    foodLevel = 1;
    hpLevel = 1;
    soldierLevel2 = 0;
    soldierLevel3 = 0;
}
