#pragma once

#include <optional>
#include <string>

/// Run-time flags shared by the start-up, the services and the battle, and the summed card bonuses.
/// Nothing here is saved.
class MiscData {
  public:
    MiscData() = delete;

    /// The ad-mediation service has started.
    inline static bool isAdNetwork = false;
    /// The product-analytics service has started.
    inline static bool isProductAnalytics = false;
    /// The app-analytics service has started.
    inline static bool isAppAnalytics = false;
    /// The event-analytics service has started.
    inline static bool isEventAnalytics = false;
    /// The install-attribution service has started.
    inline static bool isInstallAttribution = false;
    /// The guest login created a new guest id.
    inline static bool isNewID = false;
    /// The cloud guest login succeeded; markers and progress reports are sent only while this holds.
    inline static bool network = false;
    /// The remote minimum version is newer than the app; start-up stops at the forced-update panel.
    inline static bool isUpdateNeeded = false;
    /// The remote minimum version; none until the version gate has read it.
    inline static std::optional<std::string> minimumVersion;
    /// The app's own version as the version gate compared it; none until then.
    inline static std::optional<std::string> currentVersion;

    /// Sum of the attack bonuses of all owned cards (0.04 = 4 %).
    inline static float AddAtk = 0.0f;
    /// Sum of the health bonuses of all owned cards.
    inline static float AddHp = 0.0f;

    /// Clears both card bonuses and sums them again from the owned cards. Run before every battle.
    static void LoadData();
    /// Recomputes `AddAtk` and `AddHp` from the owned cards in `GameData.userCardData`, in the order
    /// the cards were first drawn; a card of any other bonus kind adds nothing.
    static void LoadCard();
};
