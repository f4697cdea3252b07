#include "platform/services/ServiceSettings.h"

#include <fstream>
#include <system_error>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace eg {

namespace {

nlohmann::json readObject(const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) Log::error("service settings missing: " + file.string());
        return nlohmann::json::object();
    }
    std::ifstream in(file, std::ios::binary);
    // With exceptions off, a parse error comes back as a discarded value, so one check catches
    // both broken text and valid JSON of another kind, such as [1, 2].
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("service settings are not a JSON object, ignored: " + file.string());
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

nlohmann::json readServiceSettings(const std::string& name) {
    Engine& engine = Engine::current();
    nlohmann::json settings = readObject(engine.resources().root() / "config" / (name + ".json"), true);
    // A null in the override removes a key: {"a":1,"b":2} patched with {"b":null} leaves {"a":1}.
    settings.merge_patch(readObject(serviceDataPath(name + ".json"), false));
    return settings;
}

std::filesystem::path serviceDataPath(const std::string& file) {
    return Engine::current().app().dataPath() / "services" / file;
}

void appendServiceLine(const std::string& file, const nlohmann::json& line) {
    const std::filesystem::path path = serviceDataPath(file);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line.dump() << '\n';
    // Flushing first makes a write error show in the stream state tested next.
    out.flush();
    if (!out) Log::error("cannot append to " + path.string());
}

}  // namespace eg
