#include "core/data/Formula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/data/Constant.h"
#include "core/data/GameData.h"

namespace {

// Raising by a factor is a loop of float products, one rounding per step, as the tables were tuned;
// a closed-form power would drift from them by a coin here and there. Once the value has left the
// float range it stays infinite, so a damaged level stops the loop instead of spinning for seconds.
float Raise(float value, float factor, int times) {
    for (int i = 0; i < times && !std::isinf(value); ++i) {
        value *= factor;
    }
    return value;
}

// Doubling adds the value to itself, for the same reason as `Raise`.
float Double(float value, int times) {
    for (int i = 0; i < times && !std::isinf(value); ++i) {
        value = value + value;
    }
    return value;
}

// Half-to-even rounding of a float, done on its double widening.
double RoundHalfEven(float value) { return std::nearbyint(static_cast<double>(value)); }

// Repetition counts of the form "level - 1" without overflowing at the bottom of the int range.
int TimesAfterFirst(int level) { return level <= 1 ? 0 : level - 1; }

// The entry of a one-based table for a level or stage, with the value brought into the table's
// range first: levels come from the save and from level files, and a damaged one must not read past
// either end.
template <typename T, std::size_t N>
T Entry(const std::array<T, N>& table, int oneBased) {
    const int index = std::clamp(oneBased, 1, static_cast<int>(N));
    return table[static_cast<std::size_t>(index - 1)];
}

// The chapter as the tables use it: a chapter of 0 counts as the first, anything above the last
// (or negative, like the level-file name does) as the last.
int ChapterInRange(int timeline) {
    if (timeline == 0) return 1;
    if (static_cast<unsigned>(timeline) > static_cast<unsigned>(Constant::MaxTimeLine)) {
        return Constant::MaxTimeLine;
    }
    return timeline;
}

constexpr std::array<int, 18> kEnemyEggHp = {25,   50,   100,  200,   400,   600,   1200,  1600,  2000,
                                             4500, 6000, 6500, 12000, 15000, 18000, 60000, 70000, 80000};
constexpr std::array<int, 6> kCoinPerDamage = {2, 8, 24, 56, 135, 340};
constexpr std::array<int, 19> kFirstWinCoins = {0, 0, 600, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Food per soldier kind (columns) by level (rows).
constexpr std::array<std::array<int, 3>, 6> kFoodNeed = {{
    {3, 5, 7},
    {3, 5, 7},
    {3, 5, 7},
    {3, 5, 7},
    {3, 5, 7},
    {3, 5, 7},
}};
constexpr std::array<int, 8> kCardUpgradeNum = {2, 5, 8, 12, 16, 20, 25, 30};
constexpr std::array<float, 8> kCardBonus = {0.04f, 0.1f, 0.16f, 0.22f, 0.3f, 0.4f, 0.5f, 0.6f};
constexpr std::array<const char*, 8> kCardBonusText = {"4%", "10%", "16%", "22%", "30%", "40%", "50%", "60%"};
constexpr std::array<const char*, 8> kCardNames = {
    "card/Batarang",     "card/Captainshield", "card/Frostmourne", "card/Harrys_wand",
    "card/Hidden_blade", "card/Lightsaber",    "card/Mjolnir",     "card/One_ring"};
bool IsCardBonusLevel(int level) { return level >= 1 && level <= static_cast<int>(kCardBonus.size()); }

bool IsCardBonusType(EnumType::CardDataType dataType) {
    return dataType == EnumType::CardDataType::AddAtk || dataType == EnumType::CardDataType::AddHp;
}

}  // namespace

float Formula::GetFoodSppedShow(int level) {
    float s = static_cast<float>(static_cast<std::int64_t>(level) - 1) * 0.02f + 0.3f;
    s = s * 100.0f;
    return static_cast<float>(RoundHalfEven(s)) / 100.0f;
}

float Formula::GetFoodSpeed(int level) {
    const float seconds = 1.0f / GetFoodSppedShow(level);
    return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0);
}

int Formula::GetFood(int level) { return static_cast<int>(GetFoodSppedShow(level) * 30.0f); }

int Formula::FoodNeed(int ear, int index) {
    // A locked kind (level 0) costs nothing.
    if (ear <= 0) return 0;
    return Entry(Entry(kFoodNeed, ear), index);
}

int Formula::GetEggHp(int level) {
    // Widened so that a damaged level saturates instead of overflowing.
    const std::int64_t l = level;
    const std::int64_t hp = l * (l + 1) / 2 + 1;
    return static_cast<int>(std::min<std::int64_t>(hp, std::numeric_limits<int>::max()));
}

int Formula::GeteggHp(int age) { return Entry(kEnemyEggHp, age); }

float Formula::GetHpCoin(int level) {
    const float a = Raise(20.0f, 1.2f, level);
    return static_cast<float>(RoundHalfEven(a)) + 200.0f;
}

float Formula::GetFoodSpeedCoin(int level) {
    return static_cast<float>(RoundHalfEven(Raise(8.0f, 1.19f, level)));
}

float Formula::GetUpgraedCoin(int age, int index) {
    float base = 80.0f;
    switch (index) {
        case 2:
            base = 100.0f;
            break;
        case 3:
            base = 200.0f;
            break;
        case 4:
            base = 1500.0f;
            break;
        default:
            break;
    }
    float coin = Raise(base, 10.0f, TimesAfterFirst(age));
    if (ChapterInRange(GameData::userForeverData->timeline) == 1) {
        coin = coin * 0.5f;
    }
    return coin;
}

float Formula::GetSoldierhp(int index, int ear) {
    float hp = 2.0f;
    switch (index) {
        case 1:
            hp = 6.0f;
            break;
        case 2:
            hp = 2.5f;
            break;
        case 3:
            hp = 14.0f;
            break;
        default:
            break;
    }
    return Double(hp, TimesAfterFirst(ear));
}

float Formula::GetAttack(int index, int ear, float interval) {
    const float damage = Double(index == 3 ? 120.0f : 75.0f, TimesAfterFirst(ear));
    return damage * interval / 60.0f;
}

float Formula::GetSoloierCoin(int index, int ear) {
    float coin = 12.0f;
    if (index == 2) coin = 16.0f;
    if (index == 3) coin = 20.0f;
    return Raise(coin, 12.0f, TimesAfterFirst(ear));
}

int Formula::GetCoin(int age) { return Entry(kCoinPerDamage, age); }

int Formula::GetEgg(int age) { return Entry(kFirstWinCoins, age); }

float Formula::GetAdCoin() {
    const float x = Raise(20.0f, 8.0f, TimesAfterFirst(GameData::userForeverData->currentLevel));
    return x * 10.0f;
}

int Formula::GetCardUpgradeNum(int level) {
    if (level < 1 || level > static_cast<int>(kCardUpgradeNum.size())) return 0;
    return kCardUpgradeNum[static_cast<std::size_t>(level - 1)];
}

float Formula::GetCardDataFlost(EnumType::CardDataType dataType, int level) {
    if (!IsCardBonusType(dataType) || !IsCardBonusLevel(level)) return 0.0f;
    return kCardBonus[static_cast<std::size_t>(level - 1)];
}

std::string Formula::GetCardData(EnumType::CardDataType dataType, int level) {
    if (!IsCardBonusType(dataType) || !IsCardBonusLevel(level)) return "";
    return kCardBonusText[static_cast<std::size_t>(level - 1)];
}

std::string Formula::GetCardName(EnumType::CardType cardType) {
    const int value = static_cast<int>(cardType);
    if (value < 0 || value >= static_cast<int>(kCardNames.size())) return "卡牌名字";
    return kCardNames[static_cast<std::size_t>(value)];
}

std::string Formula::GetSimpleEffect(EnumType::CardDataType cardDataType) {
    switch (cardDataType) {
        case EnumType::CardDataType::AddAtk:
            return "card/AddAtk";
        case EnumType::CardDataType::AddHp:
            return "card/AddHp";
    }
    return "卡牌简易效果";
}

std::string Formula::GetSoldierName(const std::string& race, int index) {
    return "soldier/" + race + std::to_string(index);
}

std::string Formula::GetDungeonsName(int index) {
    if (index == 0) return "Dungeons/GBRQ";
    if (index == 1) return "Dungeons/XJZB";
    return "";
}

std::string Formula::GetWeapenName(EnumType::Weapen weapen) {
    // The enumeration's own name, lower-cased byte by byte: the names are ASCII, and the animation
    // states must not depend on the user's locale. A value that names no member reads as its number.
    std::string name = EnumType::ToString(weapen);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}
