/*
 * Turns numbers, durations, chapters, language codes and sound kinds into short texts and names,
 * and passes haptic and link requests on to the platform's app. Number shortening is shared by
 * three functions: CaculateStringNum finds the magnitude, Fixed rounds and prints the digits, and
 * Suffix names the magnitude. The other text helpers work from their arguments and fixed tables,
 * while Haptic depends on the live user record and OpenLinkSetting on the settings.
 */
#include "core/data/Utility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/data/GameData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/standins/ServiceFiles.h"

namespace {

// Fixed-point text with `decimals` digits, correctly rounded from the exact value and free of
// the locale.
std::string Fixed(float value, int decimals) {
    // The largest float, about 3.4e38, has 39 digits before the point, so with a sign and two
    // decimals the text still fits in 64 characters.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero; the end pointer gives the length.
    return std::string(buffer.data(), result.ptr);
}

// `divisions` must be at least 1: 1 gives K, 4 gives T and 5 gives aa. The largest float is about
// 340 after 12 divisions, which gives ah, so the second letter stays within the alphabet.
std::string Suffix(int divisions) {
    static constexpr std::array<const char*, 4> kNamed = {"K", "M", "B", "T"};
    if (divisions <= 4) return kNamed[static_cast<size_t>(divisions - 1)];
    return std::string("a") + static_cast<char>('a' + (divisions - 5));
}

struct Races {
    const char* player;
    const char* enemy;
};

// The row index is the chapter less 1. The enemy names of chapters 1 to 6 must stay equal to the
// list in UserForeverData.cpp, from which level-file names are built.
constexpr std::array<Races, 7> kRaces = {{
    {"tomb", "human"},
    {"goblin", "tomb"},
    {"zombie", "goblin"},
    {"slime", "zombie"},
    {"merfolk", "slime"},
    {"demon", "merfolk"},
    {"soon", "soon"},
}};

}  // namespace

std::string Utility::CaculateStringNum(float num, bool /*isUI*/) {
    // Infinity divided by 1000 stays infinite, so the loop below would never end; NaN would skip
    // the loop and reach Suffix with 0.
    if (!std::isfinite(num)) return "0";
    if (num < 1000) return Fixed(num, 0);
    int divisions = 0;
    float mantissa = num;
    // 1234567 becomes 1234.567, then 1.234567 after two divisions, and ends as "1.23M".
    while (mantissa >= 1000) {
        mantissa /= 1000;
        ++divisions;
    }
    // Returns before the zeros are trimmed, which would turn "100" into "1".
    if (mantissa >= 100) return Fixed(mantissa, 0) + Suffix(divisions);
    // The text has a decimal point here, and trimming stops at it, so zeros of the whole part
    // survive: 1500 gives "1.50" and then "1.5K", 10000 gives "10.0", "10." and then "10K".
    std::string text = Fixed(mantissa, mantissa >= 10 ? 1 : 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + Suffix(divisions);
}

std::string Utility::GetTimeFormat(int time, bool isClamp) {
    const int days = time / 86400;
    const int hours = time / 3600 % 24;
    const int minutes = time / 60 % 60;
    const int seconds = time % 60;
    const auto pair = [](int first, const char* firstUnit, int second, const char* secondUnit) {
        return std::to_string(first) + firstUnit + std::to_string(second) + secondUnit;
    };
    if (!isClamp) return pair(days, "d", hours, "h") + pair(minutes, "m", seconds, "s");
    // Smaller units are cut off, not rounded: 90061 seconds is 1d1h1m1s in the long form and
    // "1d1h" here.
    if (days != 0) return pair(days, "d", hours, "h");
    if (hours != 0) return pair(hours, "h", minutes, "m");
    if (minutes != 0) return pair(minutes, "m", seconds, "s");
    return std::to_string(seconds) + "s";
}

std::string Utility::GetRace(int tl, bool ismy) {
    int chapter = tl;
    if (chapter < 1 || chapter > static_cast<int>(kRaces.size())) {
        chapter = chapter < 1 ? 1 : static_cast<int>(kRaces.size());
        eg::Log::warning("GetRace: chapter " + std::to_string(tl) + " is out of range; chapter " +
                         std::to_string(chapter) + " is used");
    }
    const Races& row = kRaces[static_cast<size_t>(chapter - 1)];
    return ismy ? row.player : row.enemy;
}

int Utility::GetMaxLevel() { return 10; }

std::string Utility::CheckLanguageGroup(const std::string& languageCode) {
    static const std::array<std::pair<const char*, const char*>, 11> kGroups = {{
        {"fr", "latin1"},
        {"de", "latin1"},
        {"it", "latin1"},
        {"nl", "latin1"},
        {"es", "latin2"},
        {"pt", "latin2"},
        {"tr", "latin2"},
        {"pl", "latin2"},
        {"id", "latin3"},
        {"ru", "cyrillic"},
        {"hi", "devanagari"},
    }};
    for (const auto& [code, group] : kGroups)
        if (languageCode == code) return group;
    return languageCode;
}

void Utility::Haptic(eg::HapticPreset preset) {
    // The settings' haptics switch mirrors this saved flag at all times (it is copied at start-up
    // and both change together), and the flag is there before the settings component is.
    if (!GameData::userForeverData || !GameData::userForeverData->haptic) return;
    if (!eg::Engine::exists()) return;
    eg::Engine::current().app().haptic(preset);
}

void Utility::OpenLinkSetting(const std::string& key, const std::string& who) {
    const nlohmann::json links = eg::services::readSettings("links");
    const auto it = links.find(key);
    // A value of another type counts as missing, so the string conversion below cannot throw a
    // type error.
    if (it == links.end() || !it->is_string()) {
        eg::Log::error(who + ": the setting links." + key + " is missing");
        return;
    }
    eg::Engine::current().app().openURL(it->get<std::string>());
}

std::string Utility::GetSFxName(EnumType::SFXName sFX) {
    // The lower-cased member name would be "strirke", so this kind needs its own case.
    if (sFX == EnumType::SFXName::Strirke) return "strike";
    std::string name = EnumType::ToString(sFX);
    // Changes only A to Z, whatever the locale; underscores and digits stay.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}
