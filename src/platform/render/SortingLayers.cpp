/*
 * Turns a JSON resource into the ordered list of names that gives a layer its position. Read takes
 * the file's list only when LayerNames accepts all of it and otherwise keeps the constructor's
 * single name, so index can fall back on "Default" in both cases.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eg {

namespace {

constexpr const char* kDefault = "Default";

// The names of a "layers" list, or empty when it is not a list of distinct non-empty names
// including "Default".
std::vector<std::string> LayerNames(const nlohmann::json& file) {
    if (!file.is_object() || !file.contains("layers") || !file["layers"].is_array()) return {};
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& entry : file["layers"]) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) return {};
        // One repeated name rejects the whole list: index finds only the first match, so a second
        // entry could never be reached.
        if (!seen.insert(entry.get<std::string>()).second) return {};
        names.push_back(entry.get<std::string>());
    }
    if (!seen.count(kDefault)) return {};
    return names;
}

}  // namespace

SortingLayers::SortingLayers() : names_{kDefault} {}

SortingLayers SortingLayers::Read(Resources& resources) {
    SortingLayers layers;
    const std::string file = std::string(kResource) + ".json";
    if (!resources.exists(kResource, {".json"})) {
        Log::error("missing sorting layers \"" + file + "\": every sprite is drawn on \"Default\"");
        return layers;
    }
    const auto text = resources.text(kResource);
    // With exceptions off, malformed text gives a discarded value, and a failed read gives null.
    // Neither is an object, so both end in the error below.
    const nlohmann::json json = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json();
    std::vector<std::string> names = LayerNames(json);
    if (names.empty()) {
        Log::error("sorting layers \"" + file +
                   "\" are not a \"layers\" list of distinct names with \"Default\": every sprite is drawn "
                   "on \"Default\"");
        return layers;
    }
    layers.names_ = std::move(names);
    return layers;
}

int SortingLayers::index(std::string_view name, bool* known) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (known) *known = it != names_.end();
    if (it != names_.end()) return static_cast<int>(it - names_.begin());
    // "Default" may stand anywhere: in Back, Default, Front an unknown name gives 1, not 0.
    return static_cast<int>(std::find(names_.begin(), names_.end(), kDefault) - names_.begin());
}

}  // namespace eg
