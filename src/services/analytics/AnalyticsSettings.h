// The analytics account settings (event tokens, the install-attribution key, the ad platform's
// name), read from resources/config/analytics.json: keys and tokens never live in code.
#pragma once

#include <map>
#include <optional>
#include <string>

struct AnalyticsSettings {
    /// Attribution token of each marker, by the marker's event name.
    std::map<std::string, std::string> tokens;
    std::string installAttributionApiKey;
    /// The "ad_platform" parameter of the impression reports.
    std::string adPlatform;
    /// How long the start-up waits for the app-analytics dependency check to answer.
    double dependencyCheckTimeoutSeconds = 10;

    /// The settings as they are now (the file, with a tester's override). A missing file or key
    /// is logged by the reader and leaves the defaults: empty tokens and key.
    static AnalyticsSettings Load();
};

/// True for null, empty or only white space: such a player id is never handed to a service.
bool IsBlankId(const std::optional<std::string>& id);
