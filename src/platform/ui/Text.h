// A text label: a UTF-8 string shaped and drawn through the text engine, with the inline sprite tag.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/TextEngine.h"
#include "platform/resources/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace eg {

/// Contract:
/// - `<sprite=N>` shows sprite N of `sprites` (0 = the coin) while parseTags is on; text from
///   outside the game is shown with parseTags off, literally.
/// - The text texture comes from TextEngine::render when the frame is drawn and is kept until the
///   text or its style changes, so an unchanged label costs nothing per frame; it is rendered
///   again when the renderer let go of the pixels (a new window, a label long hidden).
/// - Headless measures exactly as the window does.
/// - Labels are raycast targets by default, so a label on a button routes to the button.
class Text : public Graphic {
  public:
    std::string text;
    std::shared_ptr<FontAsset> font;
    int fontSize = 32;
    Alignment alignment = Alignment::UpperLeft;
    /// Wrap lines at the rectangle's width.
    bool wrapping = true;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    bool parseTags = true;
    /// Inline sprites by the tag's number.
    std::vector<std::shared_ptr<Sprite>> sprites;

    /// Width of the text on one line (no wrapping), in canvas units.
    float preferredWidth() const;
    /// Height of the text wrapped at the rectangle's width (when wrapping), in canvas units.
    float preferredHeight() const;
    /// The style the text engine gets (wrap width from the current rectangle).
    TextStyle style() const;

    void appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) override;

  private:
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace eg
