#pragma once

#include <string>
#include <vector>

/// The game's fixed names (currencies, pool keys, races) and its named limits.
class Constant {
  public:
    Constant() = delete;

    /// Currency name of coins in top-bar refresh messages and fly effects.
    inline static const std::string COIN = "coin";
    /// Currency name of gems in the same places.
    inline static const std::string GEM = "gem";
    /// Pool key of the floating hit numbers.
    inline static const std::string HIT = "hit";
    /// Name of the title entry in the top-bar refresh message.
    inline static const std::string TITLE = "title";

    /// Chapters in the game.
    static constexpr int MaxTimeLine = 6;
    /// Base levels per chapter.
    static constexpr int MaxBaseLevel = 4;
    /// Stages per chapter.
    static constexpr int MaxMapLevel = 10;

    /// Race names, as they appear in resource paths and localization keys.
    inline static const std::string RACE_HUMAN = "human";
    inline static const std::string RACE_TOMB = "tomb";
    inline static const std::string RACE_GOBLIN = "goblin";
    inline static const std::string RACE_ZOMBIE = "zombie";
    inline static const std::string RACE_SLIME = "slime";
    inline static const std::string RACE_MERFOLK = "merfolk";
    inline static const std::string RACE_DEMON = "demon";
    /// The placeholder race of the chapter after the last.
    inline static const std::string Soon = "soon";

    /// The privacy-policy page. Empty until start-up copies it from the settings under resources/config;
    /// the address is a setting, never part of the code.
    inline static std::string PrivacyPolicyURL;
    /// The app's store page, shown by the forced-update panel. Filled from the settings like
    /// `PrivacyPolicyURL`.
    inline static std::string NewGameURL;

    /// A new list of the seven race names, human (index 0) to demon (index 6). Dungeon race choices
    /// are stored as indexes into it.
    static std::vector<std::string> RaceList();
};
