// The card screen: the owned bonus cards as tiles, the one- and ten-card draws and the total boosts.
#pragma once

#include <memory>
#include <vector>

#include "core/framework/UICardArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
struct Template;
}

class UICard : public eg::Component {
  public:
    /// The card tile, carrying a `CardShowUI`.
    std::shared_ptr<eg::Template> obj;
    /// The parent of the tiles.
    eg::Ref<eg::Object> scroll;
    /// Draw one card; draw ten cards.
    eg::Ref<eg::Object> buyCard;
    eg::Ref<eg::Object> buyTenCard;
    /// The hint shown while no card is owned.
    eg::Ref<eg::Object> text;
    /// The twelve tiles, made by `Init`, one per card kind at most.
    std::vector<eg::Ref<eg::Object>> cardList;

    static constexpr int TileCount = 12;

    /// Makes the tiles (hidden) once and listens to "RefreshCardUI"; called by the screens container.
    void Init();
    /// Shows the owned cards of `e` in the record's order and which draws the gems allow.
    void Refresh(std::shared_ptr<UICardArgs> e);

    /// Buttons bound in the template.
    void GetCard();
    void GetCardTen();
    void Total();

  protected:
    void onDestroy() override;

  private:
    bool listening = false;
    void MakeTiles();
};
