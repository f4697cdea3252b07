/*
 * Fetches the minimum version and records in `MiscData` whether this app is older. `Link`
 * subscribes a handler and starts the fetch; the handler runs `ApplyRemoteConfig`, which stores
 * the minimum and calls `Mine` for the comparison. A missing or unreadable version leaves the flag
 * false, so only a comparison that finds the app older raises it.
 */
#include "services/cloud/VersionControl.h"

#include <charconv>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/standins/cloud/CloudServicesCore.h"
#include "services/cloud/CloudWaits.h"

EG_COMPONENT(VersionControl) {}

namespace {

// Every "." splits, so "" is one empty part and "1..2" three parts.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A signed 32-bit decimal with optional surrounding blanks and sign; none for anything else.
std::optional<int32_t> ParsePart(std::string_view part) {
    while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
    // `from_chars` takes a minus sign but no plus, so "+5" loses its plus first. "+-5" keeps it
    // and is rejected, instead of being read as -5.
    if (part.size() > 1 && part.front() == '+' && part[1] != '-') part.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be used up: "3b" stops after the 3 and gives none, as does 2147483648,
    // which overflows.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

// "1.10" against "1.9" gives false, as 10 > 9 in the second part. "1.2" against "1.2.1" gives
// true, as the absent third part counts as 0. Extra parts of `current` are never looked at.
bool VersionControl::IsUpdateNeeded(std::string_view current, std::string_view minimum) {
    const auto have = SplitParts(current);
    const auto need = SplitParts(minimum);
    for (size_t i = 0; i < need.size(); ++i) {
        std::optional<int32_t> a = 0;
        if (i < have.size()) a = ParsePart(have[i]);
        // The minimum's part is parsed only when the app's part was valid, so the warning below
        // names the text that really failed.
        const std::optional<int32_t> b = a ? ParsePart(need[i]) : std::nullopt;
        if (!a || !b) {
            eg::Log::warning("VersionControl: version part " + std::to_string(i + 1) + " of \"" +
                             std::string(!a ? current : minimum) + "\" is not a number; the gate stays open");
            return false;
        }
        // Parts after the first difference stay unparsed: "2.x" against "1.0" returns here without
        // a warning.
        if (*a > *b) return false;
        if (*a < *b) return true;
    }
    return false;
}

void VersionControl::Mine() {
    MiscData::currentVersion = eg::App::version();
    // With no minimum stored, the empty text becomes one part that is not a number, so the
    // comparison returns false.
    const std::string minimum = MiscData::minimumVersion.value_or("");
    eg::Log::info("成功连接版本控制器:现在版本" + *MiscData::currentVersion + "_最低版本" + minimum);
    MiscData::isUpdateNeeded = false;
    MiscData::isUpdateNeeded = IsUpdateNeeded(*MiscData::currentVersion, minimum);
}

void VersionControl::ApplyRemoteConfig(const eg::services::ConfigResponse&) {
    MiscData::minimumVersion =
        eg::services::CloudServicesCore::current().remoteConfig().getString("VersionControl", "");
    Mine();
}

eg::Task<void> VersionControl::Link() {
    eg::Log::info("连接版本管理器");
    auto& remoteConfig = eg::services::CloudServicesCore::current().remoteConfig();
    eg::Ref<VersionControl> self(this);
    // A fetch that answers after the start-up stopped waiting must not close the gate behind it.
    auto waiting = std::make_shared<bool>(true);
    // Subscribed before the fetch starts, so its completion cannot be missed. The handler can
    // outlive this call, hence the check that the component still exists.
    remoteConfig.onFetchCompleted([self, waiting](const eg::services::ConfigResponse& response) {
        if (auto* gate = self.get(); gate && *waiting) gate->ApplyRemoteConfig(response);
    });
    remoteConfig.setCustomUserId(GameData::userForeverData->userID);
    auto fetch =
        eg::withRealTimeout(remoteConfig.fetchConfigs(nlohmann::json::object(), nlohmann::json::object()),
                            CloudWaitSeconds("configFetch"), "remote-config fetch");
    try {
        co_await fetch;
    } catch (...) {
        *waiting = false;
        // Passed on so that the caller learns that the gate got no answer.
        throw;
    }
}
