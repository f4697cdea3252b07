/*
 * Reads the "cloud" settings on each call, narrows them to one section and takes its time limit,
 * with a default.
 */
#include "services/cloud/CloudWaits.h"

#include "platform/standins/ServiceFiles.h"

double CloudWaitSeconds(const std::string& section) {
    constexpr double kDefaultSeconds = 10;
    const nlohmann::json settings =
        eg::services::settingSection(eg::services::readSettings("cloud"), section);
    return eg::services::settingSeconds(settings, "timeoutSeconds", kDefaultSeconds, "cloud." + section);
}
