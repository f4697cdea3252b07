/*
 * Turns a controller's JSON into states whose key and event lists are sorted by time, which the
 * animator's searches depend on. Loading reads the text, parses it without exceptions and hands it
 * to parse, which builds one state at a time through a small reader that names the file and state
 * in its errors. Damage stays local: a bad key or event is dropped and the rest of its state is
 * kept, and only a file without a list of states gives null. Pointers handed out by the lookups
 * lead into the states vector, so it must not change once an animator uses it.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"

namespace eg {

namespace {

// Holds references to the label and to the state being built, so it sees the rate as soon as that
// is set and must not be used after the state is moved away.
struct Reader {
    const std::string& label;
    const AnimState& state;

    void bad(const std::string& what) const {
        Log::error("animator controller \"" + label + "\", state \"" + state.name + "\": " + what);
    }

    // "t" wins when both are given, and a "t" that is not a number falls through to "frame". Frame
    // 3 at rate 12 is 0.25 s. On false the error has been logged and the caller drops the entry.
    bool time(const nlohmann::json& k, float& out, const char* list) const {
        if (k.contains("t") && k["t"].is_number()) {
            out = k["t"].get<float>();
        } else if (k.contains("frame") && k["frame"].is_number()) {
            out = k["frame"].get<float>() / state.rate;
        } else {
            bad(std::string("a key of \"") + list + "\" has no time (\"t\" or \"frame\")");
            return false;
        }
        if (out < 0) {
            bad(std::string("a key of \"") + list + "\" has a negative time");
            return false;
        }
        return true;
    }

    // Reads [{"t": ..., "v": ...}]; `read` turns a value into V and says whether it could.
    template <class V, class Read>
    void keys(const nlohmann::json& s, const char* list, std::vector<AnimKey<V>>& out, Read read) const {
        // A list that is absent is no error; it stays empty, and the animator then leaves that
        // property alone.
        if (!s.contains(list)) return;
        if (!s[list].is_array()) {
            bad(std::string("\"") + list + "\" is not a list");
            return;
        }
        for (const auto& k : s[list]) {
            AnimKey<V> key;
            if (!k.is_object() || !time(k, key.time, list)) continue;
            if (!k.contains("v") || !read(k["v"], key.value)) {
                bad(std::string("a key of \"") + list + "\" has no valid value");
                continue;
            }
            out.push_back(std::move(key));
        }
        // The file may give keys in any order. Keys with equal times keep their file order, so a
        // pair at one time between other keys makes a jump from the first value to the second.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
};

// Only a lower bound: longer lists pass, as long as every element is a number.
bool numberList(const nlohmann::json& v, size_t min) {
    if (!v.is_array() || v.size() < min) return false;
    return std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number(); });
}

bool isHexColor(const std::string& s) {
    // Six hex digits, or eight with alpha, after the "#".
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
}

}  // namespace

const AnimState* AnimatorController::find(const std::string& state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

// A default that names no state falls back to the first one, so a misspelt name still plays
// something. Null only when there are no states.
const AnimState* AnimatorController::defaultOrFirst() const {
    if (const AnimState* s = find(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const nlohmann::json& data,
                                                              const std::string& label) {
    if (!data.is_object() || !data.contains("states") || !data["states"].is_array()) {
        Log::error("animator controller \"" + label + "\" has no \"states\" list");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = label;
    if (data.contains("default") && data["default"].is_string())
        c->defaultState = data["default"].get<std::string>();
    std::set<std::string> names;
    for (const auto& s : data["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty()) {
            Log::error("animator controller \"" + label + "\": a state has no name; left out");
            continue;
        }
        AnimState st;
        st.name = s["name"].get<std::string>();
        // The first definition wins; a later one with the same name is dropped whole.
        if (!names.insert(st.name).second) {
            Log::error("animator controller \"" + label + "\": state \"" + st.name + "\" is defined twice");
            continue;
        }
        Reader r{label, st};
        if (s.contains("loop") && s["loop"].is_boolean()) st.loop = s["loop"].get<bool>();
        // Must come before any keys, frames or events are read, since their frame numbers are
        // divided by it. A bad rate leaves the preset 60.
        if (s.contains("rate")) {
            if (s["rate"].is_number() && s["rate"].get<float>() > 0)
                st.rate = s["rate"].get<float>();
            else
                r.bad("\"rate\" must be a number above 0; 60 is used");
        }
        BuildContext none;
        auto vec = [&none](const nlohmann::json& v, Vec3& out) {
            // The shape is checked before readField, so a malformed value is reported as a bad key
            // with the state's name.
            if (!numberList(v, 2)) return false;
            readField(v, out, none);
            return true;
        };
        r.keys(s, "position", st.position, vec);
        r.keys(s, "rotation", st.rotation, [](const nlohmann::json& v, float& out) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        });
        // A single number scales all three axes alike.
        r.keys(s, "scale", st.scale, [&vec](const nlohmann::json& v, Vec3& out) {
            if (!v.is_number()) return vec(v, out);
            const float u = v.get<float>();
            out = {u, u, u};
            return true;
        });
        r.keys(s, "color", st.color, [&none](const nlohmann::json& v, Color& out) {
            // Strings other than hex colours are refused here, so colour names do not work.
            const bool hex = v.is_string() && isHexColor(v.get<std::string>());
            if (!hex && !numberList(v, 3)) return false;
            readField(v, out, none);
            return true;
        });
        r.keys(s, "sprite", st.sprite, [&none](const nlohmann::json& v, std::shared_ptr<Sprite>& out) {
            if (!v.is_string()) return false;
            readField(v, out, none);  // a missing sprite is logged by the loader and keeps nothing
            return true;
        });
        float framesEnd = 0;
        if (s.contains("frames")) {
            if (!s["frames"].is_array()) {
                r.bad("\"frames\" is not a list");
            } else {
                for (size_t i = 0; i < s["frames"].size(); ++i) {
                    AnimKey<std::shared_ptr<Sprite>> key;
                    // At rate 12 the frames fall at 0, 0.083, 0.167 and so on. An entry that
                    // yields no sprite still takes its place, so the ones after it keep their
                    // times.
                    key.time = static_cast<float>(i) / st.rate;
                    readField(s["frames"][i], key.value, none);
                    st.sprite.push_back(std::move(key));
                }
                // One frame beyond the last key, so that the last picture is shown as long as the
                // others: two frames at rate 12 end at 0.167 s, though the second begins at 0.083
                // s.
                framesEnd = static_cast<float>(s["frames"].size()) / st.rate;
                // Frames are added behind any "sprite" keys and merged by time. On a tie the frame
                // stays later in the list and is the one shown.
                std::stable_sort(st.sprite.begin(), st.sprite.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
            }
        }
        if (s.contains("events")) {
            if (!s["events"].is_array()) r.bad("\"events\" is not a list");
            for (const auto& e : s["events"].is_array() ? s["events"] : nlohmann::json::array()) {
                AnimEvent ev;
                if (!e.is_object() || !r.time(e, ev.time, "events")) continue;
                if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
                    r.bad("an event has no name");
                    continue;
                }
                ev.name = e["name"].get<std::string>();
                // Any JSON value is passed on unchanged; the handler has to check its type.
                if (e.contains("arg")) ev.arg = e["arg"];
                st.events.push_back(std::move(ev));
            }
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // Starts from the end of the frames and is raised by the last entry of each list, which is
        // the latest because the lists are sorted by now.
        float last = framesEnd;
        auto lastOf = [&last](const auto& v) {
            if (!v.empty()) last = std::max(last, v.back().time);
        };
        lastOf(st.position), lastOf(st.rotation), lastOf(st.scale), lastOf(st.sprite), lastOf(st.color),
            lastOf(st.events);
        st.length = last;
        // A given length replaces the derived one even when shorter, and the pose then never gets
        // to the keys beyond it. A longer one holds the last values until the end, a simple way to
        // put a rest into a loop.
        if (s.contains("length")) {
            if (s["length"].is_number() && s["length"].get<float>() >= 0)
                st.length = s["length"].get<float>();
            else
                r.bad("\"length\" must be a number of seconds, 0 or more");
        }
        c->states.push_back(std::move(st));
    }
    // Logged only: the controller stays usable through the fallback in defaultOrFirst.
    if (!c->defaultState.empty() && !c->find(c->defaultState))
        Log::error("animator controller \"" + label + "\": default state \"" + c->defaultState +
                   "\" does not exist");
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::string& path) {
    auto text = Engine::current().resources().text(path);
    if (!text) return nullptr;
    // With exceptions turned off, broken text comes back as a discarded value, which is tested
    // next.
    auto j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("animator controller \"" + path + "\" is not valid JSON");
        return nullptr;
    }
    return parse(j, path);
}

}  // namespace eg
