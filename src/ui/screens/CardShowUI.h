// A card tile: the card's picture, level and copies towards the next level. The card screen shows
// the owned cards with it, and the card popups reuse it.
#pragma once

#include <memory>

#include "core/data/Card.h"
#include "core/data/CardData.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Image;
class Text;
}  // namespace eg
class UiLocalization;

class CardShowUI : public eg::Component {
  public:
    /// The card picture.
    eg::Ref<eg::Image> icon;
    /// "Lv." and the level.
    eg::Ref<UiLocalization> level;
    /// Progress to the next level, as its fill amount.
    eg::Ref<eg::Image> fill;
    /// Copies held / copies needed.
    eg::Ref<eg::Text> text;
    /// The upgrade-ready arrow.
    eg::Ref<eg::Object> up;

    /// Fills the whole tile from `card`, the owned entry of the live record (kept, not copied, so the
    /// details window works on it). With `isBtn` the tile's button opens the details; without it the
    /// button is off and the arrow hidden. Returns at once; the picture lands when loaded.
    void Show(std::shared_ptr<CardData> card, bool isBtn);
    /// Shows only the picture of a drawn card.
    void GetCard(const Card& card);

  private:
    /// Counts pictures asked for, so that a slow load cannot overwrite a newer one.
    int pictureRequest = 0;
    eg::Task<void> LoadPicture(EnumType::CardType type);
};
