/*
 * Builds tweens from a getter and setter pair, a property of an object, or a precomputed shape,
 * and returns handles to them. Shake and path are timelines of their own: capture() runs once when
 * the delay is over and turns the settings into a table, then apply() looks up eased progress in
 * that table at each step. Every pass of a loop therefore replays the same table. Builders fill in
 * all fields before starting the timeline. The kill and count functions only ask an existing
 * manager, so calling them never creates one.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenManager.h"

namespace eg::tween {

namespace {

// Shared by the four to() overloads. Only the end value is stored here; the start value comes from
// get() in capture(), so changes made during the delay still count. No target is set, so kill() by
// object does not reach the tween unless the caller gives it one.
template <class V>
Tween valueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto t = std::make_shared<detail::ValueTweener<V>>();
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = end;
    return detail::startTweener(std::move(t), duration);
}

/// Swings of the local position added on top of it; the last point is back at no offset.
class ShakeTweener : public detail::Tweener {
  public:
    Ref<Object> object;
    Vec2 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

  protected:
    void capture() override {
        // Vibrato is per second: 10 over 0.5 seconds gives 5 swings. At least one is kept, so a
        // very short shake still has a swing and the division by swings below never meets zero.
        const int swings =
            std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(vibrato) * duration)));
        const float spread = std::clamp(randomness, 0.0f, 180.0f);
        auto& rnd = Random::cosmetic();
        // With no spread the random stream is not touched at all, so such a shake leaves later
        // draws from it unchanged.
        auto jitter = [&] { return spread > 0 ? rnd.range(-spread, spread) : 0.0f; };
        // The first swing leans along the stronger axes, so a one-axis shake uses its full reach.
        float angle = std::atan2(strength.y, strength.x) / kDegToRad + jitter();
        // The table starts at no offset, so the object does not jump on the first step.
        points_.assign(1, Vec2{});
        for (int i = 0; i < swings; ++i) {
            // With fadeOut and 5 swings the reach goes 1, 0.8, 0.6, 0.4, 0.2. The first swing is
            // always at full reach.
            const float reach = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
            points_.push_back({std::cos(angle * kDegToRad) * strength.x * reach,
                               std::sin(angle * kDegToRad) * strength.y * reach});
            // Half a turn sends the next swing to the opposite side; the jitter then bends it off
            // that line.
            angle += 180.0f + jitter();
        }
        // Ending at no offset gives swings + 2 points, so 5 swings make 6 segments of equal share
        // in the progress.
        points_.push_back({});
        applied_ = {};
    }
    // Finds the segment for f and interpolates inside it. With 6 segments, f = 0.25 gives x = 1.5:
    // segment 1, halfway between points 1 and 2.
    void apply(float f) override {
        Object* o = object.get();
        if (!o || points_.size() < 2) return;
        const int segments = static_cast<int>(points_.size()) - 1;
        const float x = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(segments);
        // At f = 1, x equals the segment count; the cap keeps the last segment with fraction 1
        // instead of reading past the table.
        const int k = std::min(static_cast<int>(x), segments - 1);
        const Vec2 offset = points_[k] + (points_[k + 1] - points_[k]) * (x - static_cast<float>(k));
        Vec3 p = o->localPosition();
        // Only the change since the last step is added. Going from an offset of 0.3 to 0.1 moves x
        // by -0.2, which leaves movement by others intact. This relies on applied_ matching what
        // was last written, so it is updated right after the write.
        p.x += offset.x - applied_.x;
        p.y += offset.y - applied_.y;
        o->setLocalPosition(p);
        applied_ = offset;
    }

  private:
    std::vector<Vec2> points_;
    Vec2 applied_;
};

/// The world position along a Catmull-Rom curve through the start and the waypoints, at an even
/// speed: a table of sampled lengths maps distance along the curve to a curve parameter.
class PathTweener : public detail::Tweener {
  public:
    Ref<Object> object;
    std::vector<Vec3> waypoints;
    int resolution = 10;

  protected:
    // Samples the curve once to build lengths_. If the object is gone or no waypoint lies away
    // from the start, lengths_ stays empty and apply() moves nothing.
    void capture() override {
        Object* o = object.get();
        if (!o) return;
        points_.assign(1, o->position());
        // Each waypoint is compared with the last one kept, so no segment has equal end points,
        // which would add samples without length.
        for (const Vec3& w : waypoints)
            if (Vec3::distance(points_.back(), w) > 1e-6f) points_.push_back(w);
        lengths_.clear();
        if (points_.size() < 2) return;
        // Three segments at resolution 10 give 30 samples and 31 lengths, counting the leading
        // zero.
        const int samples = segments() * resolution;
        lengths_.reserve(static_cast<size_t>(samples) + 1);
        lengths_.push_back(0);
        Vec3 prev = points_[0];
        for (int k = 1; k <= samples; ++k) {
            const Vec3 p = at(static_cast<float>(k) / static_cast<float>(resolution));
            lengths_.push_back(lengths_.back() + Vec3::distance(prev, p));
            prev = p;
        }
    }
    // Turns distance into a curve parameter. With one segment, resolution 2 and lengths 0, 2, 6, f
    // = 0.5 asks for distance 3: that is a quarter of the way from sample 1 to sample 2, so at()
    // gets (1 + 0.25) / 2 = 0.625.
    void apply(float f) override {
        Object* o = object.get();
        if (!o || lengths_.size() < 2) return;
        const float total = lengths_.back();
        // An ease that overshoots is held at the ends of the curve.
        const float d = std::clamp(f, 0.0f, 1.0f) * total;
        // Finds the first length greater than d; the sample before it starts the interval holding
        // d.
        auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
        size_t k = it == lengths_.begin() ? 0 : static_cast<size_t>(it - lengths_.begin()) - 1;
        // At the full distance the search runs off the end, so the last interval is used, with
        // frac 1.
        k = std::min(k, lengths_.size() - 2);
        const float span = lengths_[k + 1] - lengths_[k];
        const float frac = span > 0 ? std::clamp((d - lengths_[k]) / span, 0.0f, 1.0f) : 0.0f;
        o->setPosition(at((static_cast<float>(k) + frac) / static_cast<float>(resolution)));
    }

  private:
    std::vector<Vec3> points_;    // the start, then the waypoints without repeats
    std::vector<float> lengths_;  // curve length up to each sample

    int segments() const { return static_cast<int>(points_.size()) - 1; }
    // g runs from 0 (the start) to segments() (the last waypoint); whole values are the points.
    Vec3 at(float g) const {
        const int n = segments();
        // The cap puts g = segments() into the last segment with u = 1, keeping points_[i + 1]
        // valid. Needs at least two points, which capture() ensures before sampling.
        const int i = std::clamp(static_cast<int>(std::floor(g)), 0, n - 1);
        const float u = g - static_cast<float>(i);
        const Vec3 p1 = points_[i], p2 = points_[i + 1];
        if (u <= 0) return p1;
        if (u >= 1) return p2;
        // Past the ends the curve continues straight: mirrored neighbours.
        const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
        const Vec3 p3 = i + 2 <= n ? points_[i + 2] : p2 * 2.0f - p1;
        const float u2 = u * u, u3 = u2 * u;
        // The Catmull-Rom cubic: it passes through p1 at u = 0 and p2 at u = 1, while p0 and p3
        // only shape the tangents.
        return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
               0.5f;
    }
};

}  // namespace

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return valueTween<float>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return valueTween<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return valueTween<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return valueTween<Color>(std::move(get), std::move(set), end, duration);
}

// Writes all three axes on every step, so a moveY() running on the same object competes for y, and
// the one stepped later wins.
Tween move(Object* o, Vec3 end, float duration) {
    return detail::propertyTween(
        o, "move", end, duration, [](Object& p) { return p.position(); },
        [](Object& p, Vec3 v) { p.setPosition(v); });
}

Tween localMove(Object* o, Vec3 end, float duration) {
    return detail::propertyTween(
        o, "localMove", end, duration, [](Object& p) { return p.localPosition(); },
        [](Object& p, Vec3 v) { p.setLocalPosition(v); });
}

// The setter reads the position afresh each step and replaces only y, which keeps x and z as other
// code last left them.
Tween moveY(Object* o, float endY, float duration) {
    return detail::propertyTween(
        o, "moveY", endY, duration, [](Object& p) { return p.position().y; },
        [](Object& p, float y) {
            Vec3 v = p.position();
            v.y = y;
            p.setPosition(v);
        });
}

Tween localMoveY(Object* o, float endY, float duration) {
    return detail::propertyTween(
        o, "localMoveY", endY, duration, [](Object& p) { return p.localPosition().y; },
        [](Object& p, float y) {
            Vec3 v = p.localPosition();
            v.y = y;
            p.setLocalPosition(v);
        });
}

Tween scale(Object* o, float end, float duration) { return scale(o, Vec3{end, end, end}, duration); }

Tween scale(Object* o, Vec3 end, float duration) {
    return detail::propertyTween(
        o, "scale", end, duration, [](Object& p) { return p.localScale(); },
        [](Object& p, Vec3 v) { p.setLocalScale(v); });
}

Tween localRotateZ(Object* o, float degrees, float duration) {
    return detail::propertyTween(
        o, "localRotateZ", degrees, duration, [](Object& p) { return p.localEuler().z; },
        [](Object& p, float z) {
            Vec3 e = p.localEuler();
            e.z = z;
            p.setLocalEuler(e);
        });
}

Tween anchorPosY(Object* o, float endY, float duration) {
    return detail::propertyTween(
        o, "anchorPosY", endY, duration, [](Object& p) { return p.anchoredPosition().y; },
        [](Object& p, float y) {
            Vec2 a = p.anchoredPosition();
            a.y = y;
            p.setAnchoredPosition(a);
        });
}

// The linear ease spreads the swings evenly over the duration; another ease would bunch them
// together.
Tween shakePosition(Object* o, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    if (!detail::hasTweenTarget(o, "shakePosition", "object")) return {};
    auto t = std::make_shared<ShakeTweener>();
    t->object = Ref<Object>(o);
    t->strength = strength;
    t->vibrato = vibrato;
    t->randomness = randomness;
    t->fadeOut = fadeOut;
    t->ease = Ease::Linear;
    t->setTarget(o);
    return detail::startTweener(t, duration);
}

Tween shakePosition(Object* o, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakePosition(o, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween path(Object* o, std::vector<Vec3> waypoints, float duration, int resolution) {
    if (!detail::hasTweenTarget(o, "path", "object")) return {};
    auto t = std::make_shared<PathTweener>();
    t->object = Ref<Object>(o);
    t->waypoints = std::move(waypoints);
    // At least one sample per segment, since the curve parameter is divided by this number.
    t->resolution = std::max(1, resolution);
    t->setTarget(o);
    return detail::startTweener(t, duration);
}

// It is handed to the manager while still empty. Its length is zero until items are added, so a
// step taken before then would finish it.
Sequence sequence() {
    auto s = std::make_shared<detail::SequenceCore>();
    TweenManager::get().add(s);
    return Sequence(s);
}

// A plain Tweener has nothing to capture or apply, so it only lets the time pass and fn runs as
// its completion callback.
Tween delayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = std::make_shared<detail::Tweener>();
    t->ease = Ease::Linear;
    t->unscaled = ignoreTimeScale;
    t->onComplete = std::move(fn);
    return detail::startTweener(t, seconds);
}

// Without a manager there is nothing to kill. Matching is by the target's own address, so tweens
// aimed at a component of this object are left running. A null target kills nothing.
int kill(Object* target, bool complete) {
    auto* m = TweenManager::find();
    return m ? m->killTarget(target, complete) : 0;
}

int kill(Component* target, bool complete) {
    auto* m = TweenManager::find();
    return m ? m->killTarget(target, complete) : 0;
}

int activeCount() {
    auto* m = TweenManager::find();
    return m ? m->activeCount() : 0;
}

// A null target counts as 0, even though untargeted tweens may be running.
int countOn(const Object* target) {
    auto* m = TweenManager::find();
    return m ? m->countTarget(target) : 0;
}

int countOn(const Component* target) {
    auto* m = TweenManager::find();
    return m ? m->countTarget(target) : 0;
}

}  // namespace eg::tween
