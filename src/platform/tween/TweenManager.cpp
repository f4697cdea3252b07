#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace eg {

namespace {
std::map<const Engine*, std::unique_ptr<TweenManager>>& managers() {
    static std::map<const Engine*, std::unique_ptr<TweenManager>> m;
    return m;
}
}  // namespace

TweenManager* TweenManager::find() {
    if (!Engine::exists()) return nullptr;
    auto& m = managers();
    auto it = m.find(&Engine::current());
    return it == m.end() ? nullptr : it->second.get();
}

TweenManager& TweenManager::get() {
    Engine& engine = Engine::current();
    auto& slot = managers()[&engine];
    if (!slot) {
        slot = std::make_unique<TweenManager>();
        TweenManager* m = slot.get();
        engine.addHook(
            Phase::Tweens, [m, &engine] { m->update(engine.deltaTime, engine.unscaledDeltaTime); }, m);
        // The engine is going: drop the tweens with it (another engine may later sit at this address).
        engine.addHook(
            Phase::Shutdown, [&engine] { managers().erase(&engine); }, m);
    }
    return *slot;
}

TweenManager::~TweenManager() {
    // Handles may keep tweens alive past their manager: they must not call back into it.
    for (auto& t : active_) t->manager_ = nullptr;
}

void TweenManager::add(std::shared_ptr<detail::TweenCore> tween) {
    if (!tween || tween->manager_) return;
    tween->manager_ = this;
    tween->order_ = ++lastOrder_;
    byTarget_[tween->targetKey()].push_back(tween);
    active_.push_back(std::move(tween));
}

std::shared_ptr<detail::TweenCore> TweenManager::unindex(detail::TweenCore& t) {
    const auto it = byTarget_.find(t.targetKey());
    if (it == byTarget_.end()) return nullptr;
    auto& list = it->second;
    // From the back: a tween is usually given its target right after it was added.
    const auto at = std::find_if(list.rbegin(), list.rend(), [&t](const auto& e) { return e.get() == &t; });
    if (at == list.rend()) return nullptr;
    auto found = std::move(*at);
    list.erase(std::next(at).base());
    if (list.empty()) byTarget_.erase(it);
    return found;
}

void TweenManager::retarget(detail::TweenCore& t, const void* key) {
    if (t.targetKey() == key) return;
    if (auto found = unindex(t)) byTarget_[key].push_back(std::move(found));
}

void TweenManager::completeAndKill(detail::TweenCore& t) {
    if (t.killed || t.completing) return;
    if (!t.endless() && t.targetAlive()) {
        t.completing = true;
        t.moveTo(t.totalLength(), true);
        t.completing = false;
    }
    t.killed = true;
}

int TweenManager::killTarget(const void* key, bool complete) {
    if (!key) return 0;
    // A completion callback may add or kill tweens (even of this target): walk a snapshot of the
    // matching ones, checked again as each one's turn comes.
    const auto matches = [key](const detail::TweenCore& t) {
        return alive(t) && !t.completing && t.targetKey() == key;
    };
    const auto it = byTarget_.find(key);
    if (it == byTarget_.end()) return 0;
    std::vector<std::shared_ptr<detail::TweenCore>> snapshot;
    for (const auto& t : it->second)
        if (matches(*t)) snapshot.push_back(t);
    // In the order they were made, as a walk over every tween would meet them.
    std::sort(snapshot.begin(), snapshot.end(),
              [](const auto& a, const auto& b) { return a->order_ < b->order_; });
    int n = 0;
    for (auto& t : snapshot) {
        if (!matches(*t)) continue;
        ++n;
        if (complete)
            completeAndKill(*t);
        else
            t->killed = true;
    }
    return n;
}

void TweenManager::killAll() {
    for (auto& t : active_) {
        t->killed = true;
        t->manager_ = nullptr;
    }
    // During the tween phase the list stays whole until the pass ends, which drops the dead.
    if (!stepping_) active_.clear();
    byTarget_.clear();
}

int TweenManager::activeCount() const {
    int n = 0;
    for (auto& t : active_)
        if (alive(*t) && !t->finished()) ++n;
    return n;
}

int TweenManager::countTarget(const void* key) const {
    int n = 0;
    for (auto& t : active_)
        if (alive(*t) && !t->finished() && key && t->targetKey() == key) ++n;
    return n;
}

void TweenManager::update(float scaledDelta, float unscaledDelta) {
    // Tweens added by callbacks during this pass join the back of the list and wait for the next
    // frame. None leaves the list before the pass ends, so it is walked by index rather than as a
    // copy (a copy would take and drop a hold on every running tween each frame), and the list
    // keeps the tween whose callback is running alive.
    const size_t count = active_.size();
    stepping_ = true;
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore& t = *active_[i];
        if (!alive(t)) continue;
        if (!t.targetAlive()) {
            t.killed = true;
            continue;
        }
        t.moveTo(t.position + (t.unscaled ? unscaledDelta : scaledDelta), true);
        if (t.finished()) t.killed = true;
    }
    stepping_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](auto& t) {
                                     if (alive(*t)) return false;
                                     unindex(*t);
                                     t->manager_ = nullptr;
                                     return true;
                                 }),
                  active_.end());
}

}  // namespace eg
