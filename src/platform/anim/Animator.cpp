/*
 * Advances animators once per frame and writes the sampled pose onto their objects. A per-engine
 * system, built the first time an animator needs it, hooks the animation phase and calls step on
 * each live, enabled animator. A step moves the clock, writes the pose, ends a finished fade and
 * only then sends events, so handlers see the object already posed. States are raw pointers into
 * the shared controller, so replacing the controller must also drop the state and the fade. A
 * serial number that changes with every switch lets a running step notice that a handler has moved
 * the animator on.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <typeindex>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

// The controller goes through its setter, because giving a path has to load the file and reset the
// playing state; speed is plain data read afresh each frame.
EG_COMPONENT(Animator) {
    type.property("controller", &Animator::setControllerPath).field("speed", &Animator::speed);
}

namespace {

// A frame that spans more passes of a looping state than this (a long stall) sends the events of
// the last ones only.
constexpr long long kMaxPassesPerStep = 64;

/// Per engine: the animators in wake order, the controllers read so far, the warnings given.
struct AnimatorSystem {
    std::vector<std::weak_ptr<Component>> animators;
    // Keyed by path. A failed load is kept as a null entry, so a bad file is read once and not
    // again for each animator that names it.
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    // Keys carry a "state:" or "event:" prefix so that the two kinds of warning cannot silence
    // each other.
    std::set<std::string> warned;

    void step(float delta) {
        // Animators woken by an event handler join the back of the list and take their first step
        // next frame. Nothing leaves the list before the pass ends, so it is walked by index rather
        // than as a copy, which would take and drop a hold on every animator each frame.
        const size_t count = animators.size();
        for (size_t i = 0; i < count; ++i) {
            auto c = animators[i].lock();
            // A skipped animator keeps its clock and fade untouched, which is what makes disabling
            // a pause.
            if (!c || !c->isActiveAndEnabled()) continue;
            auto* a = static_cast<Animator*>(c.get());
            // At speed 0 the step still runs: the pose is written and events due at the very start
            // of a new state are sent, but time stands still.
            a->step(delta * std::max(0.0f, a->speed));
        }
        animators.erase(
            std::remove_if(animators.begin(), animators.end(), [](auto& w) { return w.expired(); }),
            animators.end());
    }
    bool warnOnce(const std::string& key) { return warned.insert(key).second; }
};

std::map<const Engine*, std::unique_ptr<AnimatorSystem>>& systems() {
    static std::map<const Engine*, std::unique_ptr<AnimatorSystem>> m;
    return m;
}

// The hooks are added only when the slot is created, so each system steps once per frame. They
// hold a plain pointer to it, which stays good when the map grows because the system lives on the
// heap. Engines are told apart by address, so the entry must go at shutdown or a later engine at
// the same address would inherit the old list.
AnimatorSystem& system() {
    Engine& engine = Engine::current();
    auto& slot = systems()[&engine];
    if (!slot) {
        slot = std::make_unique<AnimatorSystem>();
        AnimatorSystem* s = slot.get();
        engine.addHook(
            Phase::Animation, [s, &engine] { s->step(engine.deltaTime); }, s);
        engine.addHook(
            Phase::Shutdown, [&engine] { systems().erase(&engine); }, s);
    }
    return *slot;
}

// Built on first call, since drawing modules register during static initialisation, whose order
// between source files is not fixed.
std::vector<AnimatorPicture>& pictures() {
    static std::vector<AnimatorPicture> p;
    return p;
}

// Registration order decides when several kinds match. The pointer leads into the vector, so it
// must not be kept across a later addAnimatorPicture.
const AnimatorPicture* pictureOf(const Object& o) {
    for (const auto& p : pictures())
        if (p.has && p.has(o)) return &p;
    return nullptr;
}

// One name for every value type lets sample and the fade share a single template. The overloads
// must stay above sample: for a plain float, a template finds only functions declared before it.
Vec3 mix(Vec3 a, Vec3 b, float f) { return lerp(a, b, f); }
float mix(float a, float b, float f) { return lerp(a, b, f); }
Color mix(Color a, Color b, float f) {
    return {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)};
}

template <class V>
V sample(const std::vector<AnimKey<V>>& keys, float t) {
    // The keys must be sorted and not empty. These two exits hold the end values outside the keyed
    // range and leave t strictly inside it below, so the search finds a key on both sides.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.time; });
    const AnimKey<V>& b = *it;
    const AnimKey<V>& a = *(it - 1);
    // The divisor is above zero because a.time <= t < b.time, even where keys share a time. With
    // keys 0 at 0 s and -15 at 0.25 s, t = 0.1 gives a factor of 0.4 and a value of -6.
    return mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

// Sprites do not blend: the last key at or before t (the first before any).
std::shared_ptr<Sprite> spriteAt(const std::vector<AnimKey<std::shared_ptr<Sprite>>>& keys, float t) {
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const auto& k) { return x < k.time; });
    return it == keys.begin() ? keys.front().value : (it - 1)->value;
}

float localTime(const AnimState& s, double t) {
    if (s.loop && s.length > 0) return static_cast<float>(std::fmod(t, static_cast<double>(s.length)));
    return static_cast<float>(std::min(t, static_cast<double>(s.length)));
}

}  // namespace

void addAnimatorPicture(AnimatorPicture picture) { pictures().push_back(std::move(picture)); }

void Animator::setControllerPath(const std::string& path) {
    if (path.empty()) {
        setController(nullptr);
        return;
    }
    auto& cache = system().controllers;
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, AnimatorController::load(path)).first;
    setController(it->second);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The state and the fade's source point into the controller just let go, so neither may
    // survive it.
    state_ = nullptr;
    fade_ = {};
    time_ = 0;
    // Needed even when nothing starts below: it stops the event loop if a handler called this.
    ++serial_;
    if (isActiveAndEnabled() && controller_) start(controller_->defaultOrFirst());
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

float Animator::normalizedTime() const {
    if (!state_) return 0;
    // With length 0.5 and a clock of 1.25 this is 2.5: two finished loops and half of the third.
    return state_->length > 0 ? static_cast<float>(time_ / state_->length) : 1.0f;
}

void Animator::onWake() { system().animators.push_back(weakSelf()); }

void Animator::onEnable() {
    // A state already set is left alone, so enabling again resumes it, and a play made while
    // disabled wins over the default.
    if (!state_ && controller_) start(controller_->defaultOrFirst());
}

// Accepts null, as given by a controller without states, and leaves the animator idle. The fade is
// left to the callers: play clears it and crossFade sets it afterwards.
void Animator::start(const AnimState* state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    ++serial_;
}

void Animator::play(const std::string& state) {
    const AnimState* s = controller_ ? controller_->find(state) : nullptr;
    if (!s) {
        const std::string from = controller_ ? controller_->name : std::string("(no controller)");
        if (system().warnOnce("state:" + from + "/" + state))
            Log::warning("animator on \"" + object().path() + "\": controller \"" + from +
                         "\" has no state \"" + state + "\"");
        return;
    }
    fade_ = {};
    start(s);
}

void Animator::crossFade(const std::string& state, float seconds) {
    // An unknown name goes to play as well, which gives the warning and keeps the current state.
    if (seconds <= 0 || !controller_ || !controller_->find(state)) {
        play(state);
        return;
    }
    Fade f;
    f.active = true;
    f.duration = seconds;
    // The pose as it stands covers what the state left behind does not key; a fade cut short by
    // another starts from where the blend had got to.
    if (!fade_.active && state_) {
        f.from = state_;
        f.fromTime = time_;
    }
    const Object& o = object();
    f.position = o.localPosition();
    f.rotation = o.localEuler().z;
    f.scale = o.localScale();
    // Without a picture the colour stays at its default, which does no harm as writePose then has
    // nowhere to write colour.
    if (const AnimatorPicture* p = pictureOf(o); p && p->color) f.color = p->color(o);
    start(controller_->find(state));
    fade_ = f;
}

void Animator::step(float seconds) {
    if (!state_ || going()) return;
    // Handlers may destroy the object at once; keep it readable until the step is over.
    const auto keep = object().shared_from_this();
    // Negative time counts as none, so the clock never runs backwards and the event range stays
    // ordered.
    const double dt = std::max(0.0f, seconds);
    const unsigned serial = serial_;
    const double from = time_;
    double to = from + dt;
    // A one-shot stops exactly at its length. Later steps then cover an empty range and send
    // nothing, while still writing the final pose.
    if (!(state_->loop && state_->length > 0)) to = std::min(to, static_cast<double>(state_->length));
    time_ = to;
    if (fade_.active) {
        // Time here is already scaled by speed, so a fade of 0.4 s takes 0.8 s of game time at
        // speed 0.5.
        fade_.elapsed += dt;
        fade_.fromTime += dt;
    }
    writePose();
    // Cleared after the pose, so the last frame of a fade is written at full weight, and before
    // the events, so a crossFade made by a handler can take this state as its moving source.
    if (fade_.active && fade_.elapsed >= fade_.duration) fade_ = {};
    const bool first = std::exchange(fresh_, false);
    fireEvents(from, to, first, serial);
}

void Animator::writePose() {
    Object& o = object();
    const AnimState& s = *state_;
    const float t = localTime(s, time_);
    const bool fading = fade_.active;
    const float w = fading ? static_cast<float>(std::min(1.0, fade_.elapsed / fade_.duration)) : 1.0f;
    const AnimState* old = fading ? fade_.from : nullptr;
    const float oldT = old ? localTime(*old, fade_.fromTime) : 0.0f;
    // The value this fade starts from: the state left behind where it keys the property, else the
    // pose at the moment the fade began.
    auto blend = [&](const auto& keys, const auto& oldKeys, auto frozen) {
        auto target = sample(keys, t);
        if (!fading) return target;
        // With 0.1 s of a 0.4 s fade gone the weight is 0.25, so a start of 10 and a target of 20
        // give 12.5.
        auto start = old && !oldKeys.empty() ? sample(oldKeys, oldT) : frozen;
        return mix(start, target, w);
    };
    // With no old state, the state's own keys are passed only to supply a list of the right type;
    // blend does not sample them.
    if (!s.position.empty())
        o.setLocalPosition(blend(s.position, old ? old->position : s.position, fade_.position));
    if (!s.rotation.empty()) {
        // Read back first so that the x and y angles keep their values.
        Vec3 e = o.localEuler();
        e.z = blend(s.rotation, old ? old->rotation : s.rotation, fade_.rotation);
        o.setLocalEuler(e);
    }
    if (!s.scale.empty()) o.setLocalScale(blend(s.scale, old ? old->scale : s.scale, fade_.scale));
    if (s.sprite.empty() && s.color.empty()) return;
    const AnimatorPicture* picture = pictureOf(o);
    if (!picture) {
        if (!warnedPicture_) {
            warnedPicture_ = true;
            Log::warning("animator on \"" + o.path() + "\": state \"" + s.name +
                         "\" keys a sprite or colour but the object has no picture");
        }
        return;
    }
    if (!s.sprite.empty() && picture->setSprite) {
        // Sprites switch at the middle of the fade. If the old state keys none, or the fade began
        // from a frozen pose, the new sprite shows at once.
        const bool oldShows = fading && w < 0.5f && old && !old->sprite.empty();
        if (auto sprite = oldShows ? spriteAt(old->sprite, oldT) : spriteAt(s.sprite, t))
            picture->setSprite(o, sprite);
    }
    if (!s.color.empty() && picture->setColor)
        picture->setColor(o, blend(s.color, old ? old->color : s.color, fade_.color));
}

bool Animator::stillRunning(unsigned serial) const {
    // The serial also catches a restart of the same state, which comparing state pointers would
    // miss.
    return serial == serial_ && !going() && isActiveAndEnabled();
}

void Animator::fireEvents(double from, double to, bool first, unsigned serial) {
    const AnimState* s = state_;
    if (s->events.empty()) return;
    // Events in (lo, hi] of one pass; [lo, hi] for the state's very first step.
    auto pass = [&](double lo, double hi, bool inclusive) {
        for (const AnimEvent& e : s->events) {
            // Stopping here relies on the events being sorted by time.
            if (e.time > hi) break;
            if (e.time < lo || (e.time == lo && !inclusive)) continue;
            send(e);
            if (!stillRunning(serial)) return false;
        }
        return true;
    };
    if (!s->loop || s->length <= 0) {
        pass(from, to, first);
        return;
    }
    const double len = s->length;
    auto k0 = static_cast<long long>(std::floor(from / len));
    const auto k1 = static_cast<long long>(std::floor(to / len));
    if (k1 - k0 > kMaxPassesPerStep) {
        k0 = k1 - kMaxPassesPerStep;
        from = static_cast<double>(k0) * len;
        first = true;
    }
    // Each pass sees the range shifted to its own start. With length 0.5 and a step from 0.4 to
    // 1.1, passes 0 to 2 cover (0.4, 1.1], (-0.1, 0.6] and (-0.6, 0.1], so an event at 0 fires
    // twice and one at 0.45 twice, in order.
    for (long long k = k0; k <= k1; ++k) {
        const double base = static_cast<double>(k) * len;
        if (!pass(from - base, to - base, first && k == k0)) return;
    }
}

void Animator::send(const AnimEvent& event) {
    auto& registry = TypeRegistry::instance();
    bool found = false;
    // Handlers may add or destroy components: walk a snapshot.
    const auto components = object().components();
    for (const auto& c : components) {
        if (c->destroyRequested()) continue;
        const ComponentType* type = registry.find(std::type_index(typeid(*c)));
        if (!type) continue;
        const auto m = type->methods.find(event.name);
        if (m == type->methods.end()) continue;
        // Set before the call, so a handler that throws still counts as found and is reported as a
        // failure, not as a missing name.
        found = true;
        try {
            m->second(*c, event.arg);
        } catch (const std::exception& e) {
            Log::error("animation event \"" + event.name + "\" on \"" + object().path() +
                       "\" failed: " + e.what());
        } catch (...) {
            Log::error("animation event \"" + event.name + "\" on \"" + object().path() + "\" failed");
        }
        // Only destruction cuts the round short. After a mere change of state the other components
        // still get this event, and fireEvents stops before the next one.
        if (going()) return;
    }
    if (!found && system().warnOnce("event:" + event.name))
        Log::warning("animation event \"" + event.name + "\" on \"" + object().path() +
                     "\": no component of the object has a method of that name");
}

}  // namespace eg
