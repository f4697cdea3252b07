#include "progression/cards/CardSystem.h"

#include <memory>
#include <string>

#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/MiscData.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UICardArgs.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Registry.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/tutorial/Tutorial.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(CardSystem) {}

namespace {

constexpr int kCommonKinds = 6;  // Batarang .. Lightsaber
constexpr int kAllKinds = 8;     // the rare Mjolnir and One_ring follow the common ones

// Rows of draw levels 1 to 10; the last row also serves every level outside them.
constexpr std::array<std::array<float, 4>, 10> kThresholds{{
    {100.0f, 0.0f, 0.0f, 0.0f},
    {90.0f, 10.0f, 0.0f, 0.0f},
    {84.5f, 15.0f, 0.5f, 0.0f},
    {79.1f, 20.0f, 0.9f, 0.0f},
    {73.4f, 25.0f, 1.4f, 0.0f},
    {67.1f, 30.0f, 2.5f, 0.0f},
    {67.1f, 30.0f, 2.5f, 0.8f},
    {61.5f, 30.0f, 7.0f, 1.5f},
    {56.0f, 30.0f, 11.0f, 3.0f},
    {50.0f, 30.0f, 15.0f, 5.0f},
}};

void Save() {
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}

}  // namespace

void CardSystem::OpenCardUI() {
    if (!GameData::userForeverData->isUnlockCard) return;
    RefreshUI();
    auto args = std::make_shared<ScenesDataArgs>();
    args->type = EnumType::ScenesType::Card;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, args);
}

void CardSystem::RefreshUI() {
    if (auto* reddot = ReddotSystem::Instance()) reddot->carddot = false;
    auto args = std::make_shared<UICardArgs>();
    args->userCardData = GameData::userCardData;
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_CARD_UI, args);
}

void CardSystem::BuyCard() { Draw(1, OneCardPrice); }

void CardSystem::BuyCardTen() { Draw(10, TenCardPrice); }

void CardSystem::Draw(int num, int price) {
    auto* wallet = UserProfileManager::Instance();
    if (!wallet || !wallet->SpendGem(price)) return;
    const std::vector<Card> cards = RandomCard(num);
    GetExp(num);
    GetCard(cards);
    if (auto* msg = MsgManager::Instance()) msg->GetCard(cards);
    Save();
}

std::vector<Card> CardSystem::RandomCard(int num) {
    std::vector<Card> cards;
    cards.reserve(static_cast<size_t>(num > 0 ? num : 0));
    for (int i = 0; i < num; ++i) cards.push_back(RandomOneCard());
    return cards;
}

Card CardSystem::RandomOneCard() {
    auto& random = eg::Random::gameplay();
    const int roll = random.range(1, 101);
    const int kind = IsRareRoll(GameData::userCardData->cardLevel, roll)
                         ? random.range(kCommonKinds, kAllKinds)
                         : random.range(0, kCommonKinds);
    return Card(static_cast<EnumType::CardType>(kind), 1);
}

std::array<float, 4> CardSystem::GetProbability(int cardLevel) {
    if (cardLevel < 1 || cardLevel > static_cast<int>(kThresholds.size())) return kThresholds.back();
    return kThresholds[static_cast<size_t>(cardLevel - 1)];
}

bool CardSystem::IsRareRoll(int cardLevel, int roll) {
    const auto [a, b, c, d] = GetProbability(cardLevel);
    const float r = static_cast<float>(roll);
    if (r <= a) return false;
    if (r <= a + b) return false;
    if (r <= a + b + c) return true;
    if (r <= a + b + c + d) return true;
    return false;  // a row that adds up to less than 100 leaves the top rolls common
}

void CardSystem::GetExp(int num) {
    UserCardData& cards = *GameData::userCardData;
    cards.cardExp += num;
    while (cards.cardExp > cards.cardLevel * 10) {
        cards.cardExp -= cards.cardLevel * 10;
        cards.cardLevel += 1;
    }
}

void CardSystem::GetCard(const Card& card) {
    auto& owned = GameData::userCardData->cardData;
    auto it = owned.find(card.cardType);
    if (it == owned.end()) {
        owned.insert_or_assign(card.cardType, CardData(card));
    } else {
        it->second.num += card.num;
    }
}

void CardSystem::GetCard(const std::vector<Card>& cards) {
    for (const Card& card : cards) GetCard(card);
    MiscData::LoadCard();
}

bool CardSystem::CanUpgrade(const CardData& card) {
    const int needed = Formula::GetCardUpgradeNum(card.level);
    return card.level >= 1 && card.level < MaxCardLevel && needed > 0 && card.num >= needed;
}

float CardSystem::UpgradeProgress(const CardData& card) {
    const int needed = Formula::GetCardUpgradeNum(card.level);
    if (needed <= 0) return 1.0f;
    return static_cast<float>(card.num) / static_cast<float>(needed);
}

void CardSystem::Upgrade(CardData& card) {
    if (!CanUpgrade(card)) {
        eg::Log::warning("Upgrade: card " + EnumType::ToString(card.cardType) + " at level " +
                         std::to_string(card.level) + " with " + std::to_string(card.num) +
                         " copies cannot rise");
        return;
    }
    card.num -= Formula::GetCardUpgradeNum(card.level);
    card.level += 1;
    Save();
    MiscData::LoadCard();
    RefreshUI();
}

void CardSystem::Unlock() {
    GameData::userForeverData->isUnlockCard = true;
    Save();
    if (auto* ui = UI::Instance()) ui->Refresh();
    if (auto* tutorial = Tutorial::Instance()) tutorial->StartPoint3();
}
