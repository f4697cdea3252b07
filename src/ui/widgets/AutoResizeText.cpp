/*
 * Fits an image to its text's preferred size, doing nothing unless both are set.
 */
#include "ui/widgets/AutoResizeText.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

EG_COMPONENT(AutoResizeText) {
    type.field("textElement", &AutoResizeText::textElement)
        .field("imageElement", &AutoResizeText::imageElement)
        .method("ResizeElements", &AutoResizeText::ResizeElements);
}

void AutoResizeText::ResizeElements() {
    if (!textElement || !imageElement) return;
    // The margin is added once per axis: text of 2 by 0.5 gives 2.1 by 0.6.
    imageElement->object().setSizeDelta(
        {textElement->preferredWidth() + 0.1f, textElement->preferredHeight() + 0.1f});
}
