// Sizes a background image to the text it holds.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eg {
class Text;
class Image;
}  // namespace eg

class AutoResizeText : public eg::Component {
  public:
    eg::Ref<eg::Text> textElement;
    eg::Ref<eg::Image> imageElement;

    void ResizeElements();
    void onStart() override { ResizeElements(); }
};
