/*
 * Turns the JSON values of a template into component fields, and keeps the table that maps
 * component type names to their factories, fields and methods. Registration fills the table
 * through add; lookups then go by name, or from a C++ type to its name and on to the same entry.
 * The codecs write plain values and assets at once, and a value of the wrong JSON type leaves the
 * field as it was. References to objects wait as fix-ups that call BuildContext::resolve, because
 * their target may not be built yet.
 */
#include "platform/scene/Registry.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace eg {

// A relative path starts at the template root, so "" gives the root itself. Without a root it
// finds nothing, which is logged like a missing object.
Object* BuildContext::resolve(const std::string& path) const {
    Object* found = nullptr;
    if (!path.empty() && path[0] == '/') {
        // Absolute: the first segment names a scene root.
        const size_t slash = path.find('/', 1);
        // "/UI/home" has its second slash at 3, so the root name is the 2 characters "UI" and
        // "home" is left for find. "/UI" has no second slash and gives the root itself.
        const std::string rootName =
            path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        Object* r = nullptr;
        // The loop doesn't stop at a match: among live roots of the same name, the last one wins.
        for (auto* o : Engine::current().scene().roots())
            if (o->name() == rootName && !o->destroyRequested()) r = o;
        found = r && slash != std::string::npos ? r->find(path.substr(slash + 1)) : r;
    } else if (root) {
        found = root->find(path);
    }
    if (!found) Log::error("template \"" + templatePath + "\": no object at reference \"" + path + "\"");
    return found;
}

// Built on first call, so static registrations in other source files can use it whatever order
// they run in.
TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry r;
    return r;
}

// A second registration under the same name replaces the entry. The returned reference stays good
// as more types are added, since map nodes don't move; TypeBuilder writes fields and methods
// through it.
ComponentType& TypeRegistry::add(ComponentType type) {
    const std::string name = type.name;
    byType_[type.type] = name;
    auto& slot = byName_[name];
    slot = std::move(type);
    return slot;
}

const ComponentType* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

// typeid sees the object's exact class, so an unregistered subclass of a registered type gives "".
std::string TypeRegistry::nameOf(const Component& c) const {
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? std::string() : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

void FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& v, BuildContext&) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        v = {j[0].get<float>(), j[1].get<float>()};
}

// Two numbers are enough, with z becoming 0. Every element must be a number, even those past the
// third.
void FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& v, BuildContext&) {
    if (!j.is_array() || j.size() < 2) return;
    for (auto& e : j)
        if (!e.is_number()) return;
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, BuildContext&) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        // Checked before parsing because strtol would quietly stop at a bad digit.
        const bool hexDigits =
            s.size() > 1 && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (s[0] != '#' || !hexDigits || (s.size() != 7 && s.size() != 9)) {
            Log::error("not a colour: \"" + s + "\" (use \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
            return;
        }
        auto hex = [&](size_t i) {
            return static_cast<float>(std::strtol(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1. Array channels
        // further down are taken unscaled.
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3) return;
    for (auto& e : j)
        if (!e.is_number()) return;
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

void FieldCodec<std::shared_ptr<Sprite>>::read(const nlohmann::json& j, std::shared_ptr<Sprite>& v,
                                               BuildContext&) {
    if (!j.is_string()) return;
    const std::string p = j.get<std::string>();
    // An empty path clears the sprite, while a non-string leaves it alone.
    if (p.empty()) {
        v = nullptr;
        return;
    }
    auto& res = Engine::current().resources();
    if (auto hash = p.find('#'); hash != std::string::npos) {
        auto atlas = res.atlas(p.substr(0, hash));
        v = atlas ? atlas->getSprite(p.substr(hash + 1)) : nullptr;
        if (atlas && !v)
            Log::error("atlas \"" + p.substr(0, hash) + "\" has no sprite \"" + p.substr(hash + 1) + "\"");
    } else {
        v = res.sprite(p);
    }
}

// Same rule for the other assets: an empty path gives null, a non-string changes nothing.
#define EG_ASSET_CODEC(T, loader)                                                             \
    void FieldCodec<std::shared_ptr<T>>::read(const nlohmann::json& j, std::shared_ptr<T>& v, \
                                              BuildContext&) {                                \
        if (!j.is_string()) return;                                                           \
        const std::string p = j.get<std::string>();                                           \
        v = p.empty() ? nullptr : Engine::current().resources().loader(p);                    \
    }
EG_ASSET_CODEC(SpriteAtlas, atlas)
EG_ASSET_CODEC(Template, prefab)
EG_ASSET_CODEC(AudioClip, audio)
EG_ASSET_CODEC(TextAsset, text)
EG_ASSET_CODEC(FontAsset, font)
EG_ASSET_CODEC(VideoClip, video)
#undef EG_ASSET_CODEC

std::string refPath(const nlohmann::json& j, bool& ok) {
    // ok tells {"ref": ""}, which is the template root, from a value that is no reference; for the
    // latter the codecs queue no fix-up.
    ok = false;
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        ok = true;
        return j["ref"].get<std::string>();
    }
    return {};
}

}  // namespace eg
