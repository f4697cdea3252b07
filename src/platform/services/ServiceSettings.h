// Settings of the local service stand-ins: a file under the resource root's "config/" folder, with
// a tester's override in "<data folder>/services/".
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eg {

/// Reads "<resources>/config/<name>.json" and merges "<data folder>/services/<name>.json" over it
/// (a JSON merge patch: keys of the override replace or add, objects merge key by key).
/// A missing or broken file logs an error (a missing override is normal and silent) and counts
/// as an empty object, so the caller's own defaults apply. Needs a current engine.
nlohmann::json readServiceSettings(const std::string& name);

/// "<data folder>/services/<file>": where the stand-ins keep what they record.
std::filesystem::path serviceDataPath(const std::string& file);

/// Appends one compact JSON line to "<data folder>/services/<file>" (the folder is created when
/// missing). A failed write logs an error and loses only that line.
void appendServiceLine(const std::string& file, const nlohmann::json& line);

}  // namespace eg
