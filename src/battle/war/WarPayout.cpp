/*
 * Settles a battle's coins through the wallet at most once per offer, and separately flies
 * dropped-coin icons whose landing refreshes the HUD by event.
 */
#include "battle/war/WarPayout.h"

#include <memory>

#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UIWarArgs.h"
#include "platform/core/Log.h"
#include "ui/effects/UIVFXManager.h"

void WarPayout::Pay(float coins) {
    if (!due_) {
        eg::Log::warning("the battle's coins were asked for again; they are paid once");
        return;
    }
    // Cleared before the wallet call, so a Pay arriving during AddCoin is refused; a missing
    // wallet uses up the offer too.
    due_ = false;
    if (auto* wallet = UserProfileManager::Instance())
        wallet->AddCoin(coins, true, eg::Vec3{});
    else
        eg::Log::error("the battle's coins cannot be paid: there is no wallet");
}

void WarPayout::FlyDroppedCoin(eg::Vec3 from, std::function<float()> total) {
    auto* fx = UIVFXManager::Instance();
    if (!fx) return;
    // The callback owns `total` because it outlives this call; whatever `total` captures must last
    // until the landing.
    fx->PlayCollectCurrencyFX("coin", "ready_coin", {from.x, from.y}, 1, 2, true, [total = std::move(total)] {
        auto args = std::make_shared<UIWarArgs>();
        args->num = total();
        EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_GETCOIN, args);
    });
}
