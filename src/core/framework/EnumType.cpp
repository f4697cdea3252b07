/*
 * Turns enumeration values into their declared names, using one table per enumeration with the
 * value as index. Each ToString overload only picks its table, and NameOf does the range check and
 * the fallback to digits. Only its position ties a name to its member, so a table must follow the
 * header's order exactly.
 */
#include "core/framework/EnumType.h"

#include <array>
#include <cstddef>

namespace {

// Names in value order; every enumeration here runs from 0 without gaps.
template <typename E, size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names) {
    // With the 16 Weapen names, 15 gives "JumpBite", while 16 gives "16" and -1 gives "-1".
    const auto index = static_cast<int32_t>(value);
    if (index >= 0 && static_cast<size_t>(index) < N) return names[static_cast<size_t>(index)];
    return std::to_string(index);
}

// The size is written out in each table: a surplus name fails to compile, but a shortage leaves
// null pointers at the end, which must not reach std::string. Raise the size and add the name
// together.
constexpr std::array<const char*, 6> kScenesTypeNames = {"Dungeons", "Upgrades", "Home",
                                                         "Card",     "Shop",     "War"};

constexpr std::array<const char*, 14> kMsgTypeNames = {
    "Top",      "Endwar",      "Loading",     "UpLevel",   "Details",     "GetCard", "AdGetCoin",
    "FormSide", "EngDungeons", "GoDungenons", "GoSetting", "TotalBoosts", "AllRace", "GeneBank"};

constexpr std::array<const char*, 4> kActionTypeNames = {"StartWar", "EndWar", "EndDungeons", "GetCard"};

// Owned cards are saved under these names, so a changed spelling would no longer match existing
// saves.
constexpr std::array<const char*, 8> kCardTypeNames = {"Batarang",    "Captainshield", "Frostmourne",
                                                       "Harrys_wand", "Hidden_blade",  "Lightsaber",
                                                       "Mjolnir",     "One_ring"};

constexpr std::array<const char*, 2> kCardDataTypeNames = {"AddAtk", "AddHp"};

constexpr std::array<const char*, 20> kLanguageNames = {"zhs", "en", "ja",  "ko", "fr", "pt", "ptbr",
                                                        "de",  "es", "zht", "it", "th", "vi", "ru",
                                                        "ar",  "pl", "nl",  "tr", "id", "hi"};

constexpr std::array<const char*, 4> kTaskTypeNames = {"ProduceFood", "GoSolier", "KillEnemy", "WatchAD"};

// Utility::GetSFxName lower-cases these into clip names, with "Strirke" as its one special case,
// so a new spelling here asks for a different clip.
constexpr std::array<const char*, 15> kSFXNameNames = {
    "Arrow",      "Cannon", "Gun",          "knife_strike", "Musket",   "Stick", "Strirke", "Throw",
    "Lightsaber", "Laser",  "Zombie_snarl", "Zombie_vomit", "Fireball", "Smash", "Null"};

// "Stick", "Cannon", "Gun", "Musket" and "Smash" also occur among the sound names but at other
// positions, so the two enumerations' numbers are not interchangeable.
constexpr std::array<const char*, 16> kWeapenNames = {
    "Stone", "Stick", "Strike", "Circle", "Bow",       "Cannon", "Gun",     "Musket",
    "Tank",  "Boss",  "Hack",   "Smash",  "Tombmagic", "Bite",   "JumpHit", "JumpBite"};

}  // namespace

std::string EnumType::ToString(ScenesType value) { return NameOf(value, kScenesTypeNames); }
std::string EnumType::ToString(MsgType value) { return NameOf(value, kMsgTypeNames); }
std::string EnumType::ToString(ActionType value) { return NameOf(value, kActionTypeNames); }
std::string EnumType::ToString(CardType value) { return NameOf(value, kCardTypeNames); }
std::string EnumType::ToString(CardDataType value) { return NameOf(value, kCardDataTypeNames); }
std::string EnumType::ToString(Language value) { return NameOf(value, kLanguageNames); }
std::string EnumType::ToString(TaskType value) { return NameOf(value, kTaskTypeNames); }
std::string EnumType::ToString(SFXName value) { return NameOf(value, kSFXNameNames); }
std::string EnumType::ToString(Weapen value) { return NameOf(value, kWeapenNames); }
