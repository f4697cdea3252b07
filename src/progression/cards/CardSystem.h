// Card draws for gems, the draw level, card levels and the card screen's refresh; created at start-up.
#pragma once

#include <array>
#include <vector>

#include "core/data/Card.h"
#include "core/data/CardData.h"
#include "core/framework/Singleton.h"

/// Works on the live `GameData::userCardData`; keeps no state of its own.
class CardSystem : public Singleton<CardSystem> {
  public:
    static constexpr int OneCardPrice = 100;
    static constexpr int TenCardPrice = 950;
    /// Cards stop rising here: the copies and bonus tables end at this level.
    static constexpr int MaxCardLevel = 8;

    /// With cards unlocked: refreshes the card screen, then switches to it. Locked: nothing.
    void OpenCardUI();
    /// Clears the card hint and sends "RefreshCardUI" with the live card record.
    void RefreshUI();
    /// One card for 100 gems. Too few gems: the wallet's tip, nothing drawn.
    void BuyCard();
    /// Ten cards for 950 gems, all drawn at the draw level from before this draw's experience.
    void BuyCardTen();
    /// Spends the copies of the card's level and raises it by one, saves, sums the bonuses again and
    /// refreshes the card screen. Refused (logged, nothing changes) unless `CanUpgrade` holds.
    /// `card` is the owned entry of the live record.
    void Upgrade(CardData& card);
    /// Opens the card feature, saves, re-applies the tab locks and starts the tutorial's pointer.
    void Unlock();

    /// Adds one drawn card: a new kind enters at level 1 holding the drawn copies.
    void GetCard(const Card& card);
    /// Adds the cards in order, then sums the bonuses again.
    void GetCard(const std::vector<Card>& cards);
    /// `num` cards, each from `RandomOneCard`, all made before any is added.
    std::vector<Card> RandomCard(int num);
    /// One card drawn by the current draw level's thresholds.
    Card RandomOneCard();
    /// Adds draw experience; every `cardLevel` x 10 passed (strictly) raises the draw level.
    void GetExp(int num);

    /// The four thresholds a, b, c, d (percent) of a draw level; levels of 10 and more, and below 1,
    /// share the last row.
    static std::array<float, 4> GetProbability(int cardLevel);
    /// Whether a roll of 1 to 100 gives a rare card at that draw level.
    static bool IsRareRoll(int cardLevel, int roll);
    /// Enough spare copies for the next level, and the level is below the cap.
    static bool CanUpgrade(const CardData& card);
    /// What the card's tile shows as progress to the next level: copies held over copies needed,
    /// full (1) where no copies are needed, so the tile never divides by zero.
    static float UpgradeProgress(const CardData& card);

  private:
    void Draw(int num, int price);
};
