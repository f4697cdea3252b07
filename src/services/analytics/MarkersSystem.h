// Reports the player's life to the attribution and analytics services: launch and sign-in, the
// loading and main screens reached, days since sign-up, play time, rewarded ads, ad revenue and the
// progress events. Once-only markers keep their sent flags in the save record `MarksDatas`.
#pragma once

#include <optional>
#include <string>

#include "core/framework/Singleton.h"
#include "services/analytics/AnalyticsSettings.h"

class MarkersSystem : public Singleton<MarkersSystem> {
  public:
    /// Called once per start-up. Only after a successful cloud login (`MiscData::network`): the
    /// launch markers, the sign-in report and the play-time counting.
    void Init();

    /// Subscribes the play-time counter to the one-second clock; nothing when already subscribed.
    void Timing();
    /// Unsubscribes it; nothing when not subscribed.
    void StopTiming();
    /// One second of play: counts it, then checks the play-time markers.
    void OnTick();

    /// "Launch_Event" every launch; "Launch_User" once per install; then saves and checks the
    /// retention and loading markers.
    void MarkSignin();
    /// The sign-in report for a guest id created in this run.
    void SignIn(const std::optional<std::string>& ID);
    void MarkLoading();
    /// The main screen reached, once per install.
    void MarkMain();
    /// The day's retention marker (day 1 to 7, 15 or 30 since sign-up), once each.
    void MarkRetention();
    void MarkPlayTime();
    /// One paid rewarded ad, after `GameData::AddAd` counted it.
    void MarkAd();

    /// One ad impression from the ad network, in the network's argument order.
    void Impression(const std::string& auctionID, const std::string& adUnit, const std::string& precision,
                    const std::string& instanceName, const std::string& instanceId,
                    const std::string& adNetwork, const std::string& placement, double revenue);
    /// The app-analytics half of an impression, with the one-day revenue tiers.
    void AdImpression(const std::string& adNetwork, double revenue, const std::string& instanceName,
                      const std::string& adUnit);

    // Progress events to product analytics, event analytics and app metrics; only after a
    // successful cloud login.
    void DotPass(int index, int level);
    void DotPassDungeons(int index, int level);
    void DotWin(bool isDuneons, int index, int level);
    void DotLose(bool isDuneons, int index, int level);

    /// One attribution event: token `pass`, the event's name as its transaction id. The token is
    /// never logged; an empty token sends nothing.
    void SendAttribution(const std::string& eventId, const std::string& pass);
    /// One app-analytics event without parameters; sent whether or not the service is ready.
    void SendAppEvent(const std::string& name);

    void GetCard(int index, int allcard);

  protected:
    void onDestroy() override;

  private:
    bool isTiming = false;
    std::optional<AnalyticsSettings> settings;

    const AnalyticsSettings& Settings();
    /// The attribution token of a marker; "" (logged) when the settings lack it.
    std::string Token(const std::string& name);
    /// Attribution event under the marker's own token.
    void Send(const std::string& name);
    void Save();
};
