#include "services/analytics/AnalyticsSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/services/analytics/ServiceLog.h"

AnalyticsSettings AnalyticsSettings::Load() {
    const nlohmann::json j = eg::analytics::loadServiceSettings("analytics");
    AnalyticsSettings s;
    if (auto it = j.find("tokens"); it != j.end() && it->is_object())
        for (const auto& [name, token] : it->items())
            if (token.is_string()) s.tokens[name] = token.get<std::string>();
    s.installAttributionApiKey = eg::analytics::settingString(j, "installAttributionApiKey");
    s.adPlatform = eg::analytics::settingString(j, "adPlatform");
    if (auto it = j.find("dependencyCheckTimeoutSeconds"); it != j.end() && it->is_number())
        s.dependencyCheckTimeoutSeconds = it->get<double>();
    return s;
}

bool IsBlankId(const std::optional<std::string>& id) {
    return !id || std::all_of(id->begin(), id->end(), [](unsigned char c) { return std::isspace(c); });
}
