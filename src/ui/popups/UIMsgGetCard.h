// The draw result window: the cards that a draw of one or ten has just given, in draw order.
#pragma once

#include <vector>

#include "core/data/Card.h"
#include "ui/popups/UIMsgBase.h"

namespace eg {
struct Template;
}

/// The draw result window's payload.
class UIMsgGetCardArg : public UIMsgArgs {
  public:
    std::vector<Card> cardlist;
};

class UIMsgGetCard : public UIMsgBase {
  public:
    /// One card tile, carrying a `CardShowUI`.
    std::shared_ptr<eg::Template> obj;
    /// The container of the tiles.
    eg::Ref<eg::Object> scroll;

    /// Shows a tile per drawn card; tiles of an earlier draw are cleared first, also when the window
    /// was hidden without closing.
    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    /// The close animation, then the card screen is redrawn and the tiles removed.
    void CloseUI() override;

  private:
    void ClearTiles();
};
