// The minimum-version gate: reads "VersionControl" from remote config and decides whether this app is
// too old to play.
#pragma once

#include <string_view>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"

namespace eg::services {
struct ConfigResponse;
}

class VersionControl : public eg::Component {
  public:
    /// Attributes sent with the fetch; none.
    struct userAttributes {};
    struct appAttributes {};

    /// Fetches remote config for the player's id; the comparison has run when the task completes.
    /// Each call subscribes to the fetch event once more.
    eg::Task<void> Link();
    /// Compares the app's version with `MiscData.minimumVersion` and sets `MiscData.isUpdateNeeded`.
    void Mine();

    /// True when `current` is older than `minimum`: dotted parts compared as numbers from the left,
    /// the first difference deciding; parts only the minimum has count against 0. A part that is
    /// not a 32-bit integer ends the comparison with a warning and leaves the result false.
    static bool IsUpdateNeeded(std::string_view current, std::string_view minimum);

  private:
    void ApplyRemoteConfig(const eg::services::ConfigResponse& response);
};
