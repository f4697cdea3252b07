// The states an animator can play, read from a JSON resource ("Anim/soldier_bow").
//
// File form:
//   {"default": "bow_idle",
//    "states": [{"name": "bow_attack", "length": 0.5, "loop": false, "rate": 12,
//                "position": [{"t": 0, "v": [0, 0, 0]}, {"frame": 3, "v": [0.1, 0, 0]}],
//                "rotation": [{"t": 0, "v": 0}, {"t": 0.25, "v": -15}],
//                "scale": [{"t": 0, "v": 1}, {"t": 0.25, "v": [1.2, 0.8, 1]}],
//                "color": [{"t": 0, "v": [1, 1, 1, 1]}, {"t": 0.5, "v": "#ff000080"}],
//                "sprite": [{"t": 0, "v": "Battle/bow#attack_0"}],
//                "frames": ["Battle/bow#attack_0", "Battle/bow#attack_1"],
//                "events": [{"t": 0.3, "name": "Attack"}, {"frame": 6, "name": "CompleteArrack", "arg":
//                1}]}]}
// A key's time is "t" in seconds or "frame" at the state's "rate" (frames per second, 60 when
// unset). "frames" is a shorthand for sprite keys one frame apart. "length" defaults to the last
// key, event or frame. Positions and scales are local; rotation is the local z in degrees. Sprites
// are paths, or "atlas#sprite" for a sprite of an atlas. A state loops only with "loop": true.
// "default" names the state played first (the first state when unset).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

namespace eg {

template <class V>
struct AnimKey {
    float time = 0;
    V value{};
};

struct AnimEvent {
    float time = 0;
    std::string name;
    nlohmann::json arg;  // null when the event has none
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    float rate = 60;  // frames per second, for frame-numbered keys
    std::vector<AnimKey<Vec3>> position;
    std::vector<AnimKey<float>> rotation;
    std::vector<AnimKey<Vec3>> scale;
    std::vector<AnimKey<std::shared_ptr<Sprite>>> sprite;
    std::vector<AnimKey<Color>> color;
    std::vector<AnimEvent> events;  // ordered by time
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimState> states;
    std::string defaultState;

    /// Null when there is no state of that name.
    const AnimState* find(const std::string& state) const;
    const AnimState* defaultOrFirst() const;

    /// Reads the file form above. Bad parts are logged naming `label` and left out (a key with a
    /// bad value, a state without a name or with a name already used); a file that is not an
    /// object with a "states" list gives null. Sprites load now, through the current engine.
    static std::shared_ptr<AnimatorController> parse(const nlohmann::json& data, const std::string& label);
    /// Loads and parses a text resource; null (logged) when missing or invalid.
    static std::shared_ptr<AnimatorController> load(const std::string& path);
};

}  // namespace eg
