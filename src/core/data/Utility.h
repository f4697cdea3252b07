#pragma once

#include <string>

#include "core/framework/EnumType.h"
#include "platform/app/App.h"

/// Small shared helpers: the short number and duration texts of labels, the chapter-to-race
/// table, the stage count, the font group of a language, the haptic pulse and attack-sound names.
/// None keeps state.
class Utility {
  public:
    /// The short number text of coin, gem and health labels: below 1000 the whole number
    /// (999.6 gives "1000"); above, the value divided by 1000 until it is below 1000 with the
    /// suffix K, M, B, T, then aa, ab, ... ah, shown with up to 2 decimals below 10, 1 below 100
    /// and none from 100 on, trailing zeros dropped ("1.23K", "12.3K", "123K", "1000K" for
    /// 999999: the suffix is chosen before the rounding). Negative values are never shortened.
    /// "." is the decimal point whatever the locale. A value that is not finite gives "0".
    /// `isUI` changes nothing.
    static std::string CaculateStringNum(float num, bool isUI = false);

    /// A duration: "0d1h2m5s" in the long form; in the short form (`isClamp`) the first unit of
    /// days, hours and minutes that is not 0 and the unit after it ("1d1h", "1h2m", "1m5s"), or
    /// the seconds alone ("0s").
    static std::string GetTimeFormat(int time, bool isClamp);

    /// The player's (`ismy`) or the enemy's race of chapter `tl`; chapter 7 is the placeholder
    /// after the last ("soon"). A chapter outside 1 to 7 is read as the nearest, with a warning.
    static std::string GetRace(int tl, bool ismy);

    /// The number of stages per chapter: 10.
    static int GetMaxLevel();

    /// The font group of a language code: "latin1", "latin2", "latin3", "cyrillic",
    /// "devanagari", or the code itself.
    static std::string CheckLanguageGroup(const std::string& languageCode);

    /// Plays the haptic preset, only while the player's haptics switch is on.
    static void Haptic(eg::HapticPreset preset);

    /// Opens the address that the setting "config/links" gives under `key` in the browser; a
    /// missing setting is logged with `who` and opens nothing.
    static void OpenLinkSetting(const std::string& key, const std::string& who);

    /// The sound-clip name of an attack sound: "strike" for `Strirke`, otherwise the kind's name in
    /// lower case ("arrow", "knife_strike", "zombie_snarl").
    static std::string GetSFxName(EnumType::SFXName sFX);
};
