/*
 * Changes the coin and gem balances through GameData first, so that the save, the hooks and the
 * counter messages that follow work from the new balance. A counter message carries the balance
 * read when it is sent, not the amount paid, so a repeated or delayed message still shows the
 * current figure. When a gain flies in, the landing callback sends that message; when no flight
 * starts, the method sends it itself.
 */
#include "core/data/UserProfileManager.h"

#include <cmath>
#include <limits>
#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/framework/AppHooks.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UItop.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(UserProfileManager) {}

namespace {

// The fly-in's icon count: the whole coins truncated, kept inside int (it shows 15 at most anyway).
int IconCount(float num) {
    // The limit is 2^31, which a float holds exactly, while the largest int would round up to it;
    // hence >= here. Casting a float outside the int range is undefined behaviour.
    if (num >= 2147483648.0f) return std::numeric_limits<int>::max();
    // -2^31 is itself a valid int, so only values below it are limited.
    if (num < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(num);
}

void SendCounter(const char* name, float num) {
    auto args = std::make_shared<UItop>();
    args->name = name;
    args->Num = num;
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_MAINUI, args);
}

}  // namespace

void UserProfileManager::Save() {
    if (auto* saver = GameSaver::Instance()) {
        saver->SaveLocal(true);
        return;
    }
    // Without the start object's saver (a wallet in a test scene) the gain must still reach the file.
    GameData::StampSaveTime();
    GameData::WriteUserFileData();
}

eg::Vec2 UserProfileManager::FlyStart(eg::Vec3 vector) {
    const float squared = vector.x * vector.x + vector.y * vector.y + vector.z * vector.z;
    // A squared length below 1e-10, a length of about 0.00001, counts as no point given. That case
    // and a scene without a main camera both end at the screen centre.
    if (squared >= 1e-10f) {
        if (auto* camera = eg::Camera::main()) return camera->worldToScreen(vector).xy();
    }
    const eg::Vec2 screen = eg::Engine::current().backend().screenSize();
    return {screen.x / 2, screen.y / 2};
}

void UserProfileManager::AddCoin(float num, bool isSpecial, eg::Vec3 vector) {
    if (!std::isfinite(num)) {
        eg::Log::error("coin credit refused: the amount is not a finite number");
        return;
    }
    num = static_cast<float>(std::nearbyint(static_cast<double>(num)));
    GameData::AddCoin(num);
    // Written before the flight starts, so the gain does not depend on an icon landing.
    Save();
    if (!isSpecial) {
        UpdateCoin();
        return;
    }
    AppHooks::Run(AppHooks::coinsGained);
    // The landing callback may run after this component is gone, so it uses `this` only while the
    // weak reference is alive.
    std::weak_ptr<eg::Component> life = weakSelf();
    const bool flown = AppHooks::flyCurrency &&
                       AppHooks::flyCurrency("coin", FlyStart(vector), IconCount(num), [this, life] {
                           if (!life.expired()) UpdateCoin();
                       });
    // No effect to wait for: the counter must not stay on the old balance.
    if (!flown) UpdateCoin();
}

void UserProfileManager::AddGem(int num, bool isSpecial) {
    GameData::AddGem(num);
    if (!isSpecial) {
        UpdateGem();
        Save();
        return;
    }
    AppHooks::Run(AppHooks::gemsGained);
    Save();
    std::weak_ptr<eg::Component> life = weakSelf();
    const bool flown =
        AppHooks::flyCurrency && AppHooks::flyCurrency("gem", FlyStart(eg::Vec3{}), num, [this, life] {
            if (!life.expired()) UpdateGem();
        });
    if (!flown) UpdateGem();
}

bool UserProfileManager::SpendCoin(float num) {
    // Must come before the balance test: comparisons with NaN are false, so NaN would pass as
    // affordable.
    if (!std::isfinite(num)) {
        eg::Log::error("coin charge refused: the amount is not a finite number");
        return false;
    }
    // A balance equal to the price is enough: 100 coins pay for 100 and leave 0.
    if (GameData::GetCoin() < num) {
        AppHooks::Run(AppHooks::showTip, "金币不够");
        return false;
    }
    GameData::AddCoin(-num);
    AppHooks::Run(AppHooks::coinsSpent);
    UpdateCoin();
    return true;
}

bool UserProfileManager::SpendGem(int num) {
    if (GameData::GetGem() < num) {
        AppHooks::Run(AppHooks::showTip, "钻石不够");
        return false;
    }
    GameData::AddGem(-num);
    UpdateGem();
    Save();
    return true;
}

bool UserProfileManager::CheckEnoughCoin(float num) { return GameData::GetCoin() >= num; }

void UserProfileManager::UpdateCoin() { SendCounter("coin", GameData::GetCoin()); }

void UserProfileManager::UpdateGem() { SendCounter("gem", static_cast<float>(GameData::GetGem())); }

void UserProfileManager::Refresh() {
    UpdateCoin();
    UpdateGem();
}
