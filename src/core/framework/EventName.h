/*
 * Gathers the key strings that senders and listeners share, as compile-time constants. The bus
 * compares the text alone, so the constant's name has no effect on who receives a message.
 */
#pragma once

/// The message keys of the event bus. Each key text is exact (case matters).
class EventName {
  public:
    static constexpr const char* EVENT_MSG_TIPS = "msgTips";
    static constexpr const char* ACTION_EVENT = "action";
    // Travels with ScenesDataArgs. The first listener fixes a key's payload type, so every later
    // listener of this key has to take that same class.
    static constexpr const char* EVENT_CHANGESCENT_UI = "ChangeScent";
    static constexpr const char* EVENT_REFRESH_MAINUI = "RefreshMainUI";
    static constexpr const char* EVENT_REFRESH_GETCOIN = "RefreshGetCoin";
    static constexpr const char* EVENT_REFRESH_LOADING = "RefreshLoadUI";
    static constexpr const char* EVENT_LEFT_UPGRADE_UI = "UpgradeLeftUI";
    static constexpr const char* EVENT_RIGHT_UPGRADE_UI = "UpgradeRightUI";
    static constexpr const char* EVENT_REFRESH_TASKSLIDE_UI = "RefreshTaskSlideUI";
    static constexpr const char* EVENT_OPEN_AD_UI = "OpenAdUI";
    static constexpr const char* EVENT_CLOSE_Ad_UI = "CloseAdUI";
    static constexpr const char* EVENT_REFRESH_CARD_UI = "RefreshCardUI";
    // SHOP is in capitals here; "RefreshShopUI" would be a separate key.
    static constexpr const char* EVENT_REFRESH_SHOP_UI = "RefreshSHOPUI";
    static constexpr const char* EVENT_MESSAGE_UI = "OnMessageUI";
    static constexpr const char* EVENT_MESSAGE_REFRESH_UI = "RefreshMessageUI";
    static constexpr const char* EVENT_MESSAGE_CLOSE_UI = "CloseMessageUI";
    static constexpr const char* EVENT_REFESH_HOME = "RefreshHome";
    static constexpr const char* EVENT_REFESHSOLT_HOME = "RefreshSoltHome";
    static constexpr const char* EVENT_REFESH_DUNGEONS = "RefreshDungeons";
    static constexpr const char* EVENT_OPEN_WAR_UI = "OpenWarUI";
    static constexpr const char* EVENT_REFESH_WAR_UI = "RefreshWarUI";
    static constexpr const char* EVENT_REFESHFILl_WAR_UI = "RefreshWarFillUI";
    // The text has no "War" in it, unlike the constant's name, so a literal built from the name
    // would miss these listeners.
    static constexpr const char* EVENT_REFESHENEMY_WAR_UI = "RefreshEnemyUI";
    static constexpr const char* EVENT_TUTORIAL_WAR_UI = "TutorialWarUI";
    static constexpr const char* EVENT_SHOWTIME_WAR_UI = "ShowTimeWarUI";
    static constexpr const char* EVENT_CLOSETIME_WAR_UI = "CloseTimeWarUI";
    // The text is spelled "Refesh"; code passing a literal has to match it letter for letter.
    static constexpr const char* EVENT_SKILLREFESH_WAR_UI = "SkillRefeshWarUI";
    static constexpr const char* EVENT_TUTORIALSKILL_WAR_UI = "TutorialSkill";
};
