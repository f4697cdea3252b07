/*
 * Fills the settings struct from the "analytics" JSON, and holds the test that keeps blank player
 * ids from the services.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/standins/ServiceFiles.h"

AnalyticsSettings AnalyticsSettings::Load() {
    const nlohmann::json j = eg::services::readSettings("analytics");
    AnalyticsSettings s;
    // A token that is not a string is skipped, so one bad entry does not cost the others.
    if (auto it = j.find("tokens"); it != j.end() && it->is_object())
        for (const auto& [name, token] : it->items())
            if (token.is_string()) s.tokens[name] = token.get<std::string>();
    s.installAttributionApiKey = eg::services::settingString(j, "installAttributionApiKey");
    s.adPlatform = eg::services::settingString(j, "adPlatform");
    s.dependencyCheckTimeoutSeconds = eg::services::settingSeconds(
        j, "dependencyCheckTimeoutSeconds", s.dependencyCheckTimeoutSeconds, "analytics");
    return s;
}

bool IsBlankId(const std::optional<std::string>& id) {
    // all_of is true for an empty range, so an empty id is blank.
    return !id || std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isspace(c); });
}
