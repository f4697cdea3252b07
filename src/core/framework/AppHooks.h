// What core and the subsystems ask of the start object, and what core asks of the subsystems above
// it, without including them: core declares the calls here and the composition root (core/app)
// fills them in once, when the program starts.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/framework/EnumType.h"
#include "platform/core/Math.h"

/// The scene's service switches on the start object, in the order the service start-up reads them.
enum class ServiceSwitch {
    AppAnalytics,
    AdNetwork,
    RemoteConfig,
    Analytics,
    ProductAnalytics,
    InstallAttribution
};

/// Each hook is a plain function pointer, set before `main` runs and never changed afterwards.
/// A hook left unset (a program without core/app) does nothing, and the switch reads as off.
struct AppHooks {
    // --- the start object ---

    /// Whether the start object's switch is on now; off while there is no start object.
    static inline bool (*serviceSwitch)(ServiceSwitch) = nullptr;
    /// The start object's language change: store, save, close the popups, reload the scene.
    static inline void (*changeLanguage)(EnumType::Language) = nullptr;
    /// The start object's deletion of the saved game, which quits.
    static inline void (*deleteData)() = nullptr;

    // --- the subsystems above core, for the live data and the wallet ---

    /// A rewarded ad was watched and counted: the daily task and the ad markers follow.
    static inline void (*adWatched)() = nullptr;
    /// The red-dot checks after a coin credit with fly-in, a gem credit with fly-in and a coin charge.
    static inline void (*coinsGained)() = nullptr;
    static inline void (*gemsGained)() = nullptr;
    static inline void (*coinsSpent)() = nullptr;
    /// Flies `count` icons of `currency` ("coin", "gem") from a screen point to its top-bar counter;
    /// `landed` runs once, when the first icon lands. False, with nothing flown and `landed` never
    /// called, when there is no effects manager.
    static inline bool (*flyCurrency)(const std::string& currency, eg::Vec2 from, int count,
                                      std::function<void()> landed) = nullptr;
    /// Shows the short tip `key` over the screen.
    static inline void (*showTip)(const std::string& key) = nullptr;

    static bool SwitchOn(ServiceSwitch which) { return serviceSwitch && serviceSwitch(which); }
    /// Calls `hook` when it is set.
    template <class... Args, class... Given>
    static void Run(void (*hook)(Args...), Given&&... args) {
        if (hook) hook(std::forward<Given>(args)...);
    }
};
