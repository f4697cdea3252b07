#pragma once

#include <cstdint>
#include <string>

/// The one holder of the enumerations that several subsystems and the save file share.
///
/// Values are fixed: the save file and the object templates store them as numbers, so a
/// member must never be moved or renumbered.
struct EnumType {
    /// The screen the UI root shows.
    enum class ScenesType : int32_t { Dungeons = 0, Upgrades = 1, Home = 2, Card = 3, Shop = 4, War = 5 };

    /// The kind of popup window; most name their window "msg_" + the lower-cased name.
    enum class MsgType : int32_t {
        Top = 0,
        Endwar = 1,
        Loading = 2,
        UpLevel = 3,
        Details = 4,
        GetCard = 5,
        AdGetCoin = 6,
        FormSide = 7,
        EngDungeons = 8,
        GoDungenons = 9,
        GoSetting = 10,
        TotalBoosts = 11,
        AllRace = 12,
        GeneBank = 13,
    };

    /// What the "action" message reports.
    enum class ActionType : int32_t { StartWar = 0, EndWar = 1, EndDungeons = 2, GetCard = 3 };

    /// The eight bonus cards; the save file names owned cards by these names.
    enum class CardType : int32_t {
        Batarang = 0,
        Captainshield = 1,
        Frostmourne = 2,
        Harrys_wand = 3,
        Hidden_blade = 4,
        Lightsaber = 5,
        Mjolnir = 6,
        One_ring = 7,
    };

    /// What a card raises: the attack or the health of the player's soldiers.
    enum class CardDataType : int32_t { AddAtk = 0, AddHp = 1 };

    /// The UI language; the name is the language code used in resource paths.
    enum class Language : int32_t {
        zhs = 0,
        en = 1,
        ja = 2,
        ko = 3,
        fr = 4,
        pt = 5,
        ptbr = 6,
        de = 7,
        es = 8,
        zht = 9,
        it = 10,
        th = 11,
        vi = 12,
        ru = 13,
        ar = 14,
        pl = 15,
        nl = 16,
        tr = 17,
        id = 18,
        hi = 19,
    };

    /// The kinds of daily task.
    enum class TaskType : int32_t { ProduceFood = 0, GoSolier = 1, KillEnemy = 2, WatchAD = 3 };

    /// The attack sound a unit or projectile plays; `Null` plays nothing.
    enum class SFXName : int32_t {
        Arrow = 0,
        Cannon = 1,
        Gun = 2,
        knife_strike = 3,
        Musket = 4,
        Stick = 5,
        Strirke = 6,
        Throw = 7,
        Lightsaber = 8,
        Laser = 9,
        Zombie_snarl = 10,
        Zombie_vomit = 11,
        Fireball = 12,
        Smash = 13,
        Null = 14,
    };

    /// A soldier's animation set; its lower-cased name prefixes the animator's states.
    enum class Weapen : int32_t {
        Stone = 0,
        Stick = 1,
        Strike = 2,
        Circle = 3,
        Bow = 4,
        Cannon = 5,
        Gun = 6,
        Musket = 7,
        Tank = 8,
        Boss = 9,
        Hack = 10,
        Smash = 11,
        Tombmagic = 12,
        Bite = 13,
        JumpHit = 14,
        JumpBite = 15,
    };

    /// The member's name exactly as declared ("Batarang", "zhs", "knife_strike"). A value that
    /// names no member (a number read from a hand-edited save) gives its decimal text instead,
    /// so it still writes out and reads back unchanged.
    static std::string ToString(ScenesType value);
    static std::string ToString(MsgType value);
    static std::string ToString(ActionType value);
    static std::string ToString(CardType value);
    static std::string ToString(CardDataType value);
    static std::string ToString(Language value);
    static std::string ToString(TaskType value);
    static std::string ToString(SFXName value);
    static std::string ToString(Weapen value);
};
