#include "platform/services/ServiceFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace eg::services {

namespace fs = std::filesystem;

namespace {

// A missing file is reported through `missing`; a file that does not parse logs an error.
std::optional<nlohmann::json> readJsonFile(const fs::path& path, bool& missing) {
    missing = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        missing = true;
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (value.is_discarded()) {
        Log::error("service file does not parse: " + path.string());
        return std::nullopt;
    }
    return value;
}

}  // namespace

fs::path stateFolder() {
    fs::path folder = Engine::current().app().dataPath() / "services";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::error("cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

nlohmann::json readSettings(const std::string& name) {
    nlohmann::json settings = nlohmann::json::object();
    bool missing = false;
    const fs::path shipped = Engine::current().resources().root() / "config" / (name + ".json");
    if (auto value = readJsonFile(shipped, missing); value && value->is_object())
        settings = *value;
    else if (missing)
        Log::error("service settings missing: " + shipped.string());
    else if (value)
        Log::error("service settings are not an object: " + shipped.string());

    const fs::path local = Engine::current().app().dataPath() / "services" / (name + ".json");
    if (auto value = readJsonFile(local, missing); value && value->is_object())
        settings.merge_patch(*value);
    else if (value)
        Log::error("service settings are not an object: " + local.string());
    return settings;
}

std::optional<nlohmann::json> readState(const std::string& file) {
    bool missing = false;
    return readJsonFile(stateFolder() / file, missing);
}

bool writeState(const std::string& file, const nlohmann::json& value) {
    const fs::path path = stateFolder() / file;
    std::string error;
    if (writeFileAtomic(path, value.dump(2), &error)) return true;
    Log::error("cannot write " + path.string() + ": " + error);
    return false;
}

Mode readMode(const nlohmann::json& settings, const std::string& owner) {
    const auto it = settings.find("mode");
    const std::string mode = it != settings.end() && it->is_string() ? it->get<std::string>() : "";
    if (mode == "success") return Mode::Success;
    if (mode == "failure") return Mode::Failure;
    if (mode == "silent") return Mode::Silent;
    Log::warning(owner + ": unknown mode \"" + mode + "\", answering with success");
    return Mode::Success;
}

Behaviour readBehaviour(const std::string& name, const std::string& section) {
    const nlohmann::json settings = readSettings(name);
    nlohmann::json part = nlohmann::json::object();
    if (auto it = settings.find(section); it != settings.end() && it->is_object()) part = *it;
    Behaviour b;
    b.mode = readMode(part, name + "." + section);
    if (auto it = part.find("latencySeconds"); it != part.end() && it->is_number() && it->get<double>() > 0)
        b.latencySeconds = it->get<double>();
    return b;
}

void answerLater(double seconds, std::function<void()> answer) {
    // Posting first guarantees a later frame even for no latency.
    Engine::current().post([seconds, answer = std::move(answer)]() mutable {
        Engine::current().afterRealSeconds(seconds > 0 ? seconds : 0, std::move(answer));
    });
}

}  // namespace eg::services
