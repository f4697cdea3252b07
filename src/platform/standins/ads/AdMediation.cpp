/*
 * Keeps one ad service for the running engine and carries its reports to the subscribed handlers.
 * The first request makes a local ad network unless a service was installed before it; a shutdown
 * hook destroys the service, so the next engine starts with none. Reports are posted to the engine
 * instead of being called directly, so a handler runs outside the call that caused it, and one
 * that throws does not stop the rest.
 */
#include "platform/standins/ads/AdMediation.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/standins/ads/LocalAdNetwork.h"

namespace eg {

namespace {

// One service per engine: tests make a fresh engine per test, and the service must not outlive it.
struct Current {
    Engine* engine = nullptr;
    std::unique_ptr<AdMediation> service;
};
Current& current() {
    static Current c;
    return c;
}

void bindToEngine(std::unique_ptr<AdMediation> service) {
    Current& c = current();
    Engine& engine = Engine::current();
    // The old service's hooks are keyed by its address and may capture it, so they go before the
    // assignment below destroys it. The shutdown hook has no owner and stays, so it is added once
    // per engine.
    if (c.engine == &engine && c.service) engine.removeHooks(c.service.get());
    if (c.engine != &engine) {
        c.engine = &engine;
        engine.addHook(Phase::Shutdown, [] {
            current().service.reset();
            current().engine = nullptr;
        });
    }
    c.service = std::move(service);
}

template <class F>
void guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("an ad report handler failed (") + what + "): " + e.what());
    } catch (...) {
        Log::error(std::string("an ad report handler failed (") + what + ")");
    }
}

}  // namespace

AdMediation& AdMediation::current() {
    Current& c = eg::current();
    if (!c.service || c.engine != &Engine::current()) bindToEngine(std::make_unique<LocalAdNetwork>());
    return *eg::current().service;
}

void AdMediation::install(std::unique_ptr<AdMediation> service) { bindToEngine(std::move(service)); }

void AdMediation::on(AdReport report, std::function<void()> handler) {
    handlers_.emplace_back(report, std::move(handler));
}

void AdMediation::onImpression(std::function<void(const ImpressionData&)> handler) {
    impressionHandlers_.push_back(std::move(handler));
}

// Queued work can outlive the service, so it holds a weak reference to alive_ and is dropped once
// that has expired.
template <class F>
void AdMediation::post(F deliver) {
    std::weak_ptr<bool> alive = alive_;
    Engine::current().post([this, alive, deliver = std::move(deliver)]() mutable {
        if (alive.lock()) deliver();
    });
}

void AdMediation::report(AdReport report) {
    post([this, report] {
        // A handler may subscribe more; those wait for the next report.
        const auto handlers = handlers_;
        for (const auto& [which, handler] : handlers)
            if (which == report) guarded("report", handler);
    });
}

void AdMediation::reportImpression(ImpressionData data) {
    post([this, data = std::move(data)] {
        const auto handlers = impressionHandlers_;
        for (const auto& handler : handlers) guarded("impression", [&] { handler(data); });
    });
}

}  // namespace eg
