/*
 * Gates a gem gift on two saved flags: the visit sets one and the claim sets the other, so a claim
 * needs the first set and the second still clear.
 */
#include "progression/shop/SideGift.h"

#include "core/data/GameData.h"
#include "core/data/UserProfileManager.h"
#include "platform/core/Log.h"

bool SideGift::CanClaim() {
    const UserForeverData& f = *GameData::userForeverData;
    return f.isAllow && !f.isFormSide;
}

void SideGift::Allow() { GameData::userForeverData->isAllow = true; }

bool SideGift::Claim() {
    if (!CanClaim()) {
        eg::Log::warning("side gift: not claimable now; nothing is paid");
        return false;
    }
    GameData::userForeverData->isFormSide = true;
    if (auto* wallet = UserProfileManager::Instance()) wallet->AddGem(Gems, true);
    return true;
}
