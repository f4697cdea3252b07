// The local stand-ins' files: their settings and the JSON-lines logs of what they were sent.
//
// Contract:
// - Every call runs on the main thread and finishes before it returns.
// - A log line is one JSON object on one line: "service", "event", "params", "time" (UTC,
//   "YYYY-MM-DDTHH:MM:SSZ") and, once the game has given the service a user id, "user".
// - A line is appended with a single write. If an earlier writer was killed mid-line, the new line
//   starts on a line of its own, so a torn fragment never swallows the next event; readers skip
//   such fragments.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eg::analytics {

/// "<data folder>/services": where the stand-ins keep their logs and where a tester's override
/// settings go.
std::filesystem::path serviceFolder();

/// "<data folder>/services/<service>.jsonl".
std::filesystem::path serviceLogPath(const std::string& service);

/// Appends one event line to the service's log. A failed write is logged; the game goes on.
void appendServiceEvent(const std::string& service, const std::string& event, const nlohmann::json& params,
                        const std::optional<std::string>& user = std::nullopt);

/// Runs a stand-in's answer on a later frame through the frame loop: never inside the call that
/// asked, and never in the frame in which it asked.
void answerOnALaterFrame(std::function<void()> answer);

/// Every whole line of a JSON-lines file, in order. Lines that do not parse as a JSON object
/// (a fragment left by a kill mid-write) are skipped with a warning. A missing file gives none.
std::vector<nlohmann::json> readServiceLines(const std::filesystem::path& file);

/// The settings "config/<name>" from the resources, with "<data folder>/services/<name>.json"
/// merged over them (RFC 7386 merge patch) when that file exists. A missing or broken file is
/// logged and counts as empty, so every reader keeps its defaults.
nlohmann::json loadServiceSettings(const std::string& name);

/// The text at `key` of a settings object, or `fallback` when it is missing or not a string.
std::string settingString(const nlohmann::json& settings, const std::string& key,
                          const std::string& fallback = "");

}  // namespace eg::analytics
