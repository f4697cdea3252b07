// The tip toast: a short text that fades out over five seconds.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/popups/UITipArgs.h"

namespace eg {
class Text;
class CanvasGroup;
}  // namespace eg

class UIMsgTop : public eg::Component {
  public:
    /// The label; it carries a localized-label component.
    eg::Ref<eg::Text> text;
    eg::Ref<eg::CanvasGroup> canvas;

    /// Shows the text (the localized text of a key, or the text itself) and restarts the fade.
    void SetData(std::shared_ptr<UITipArgs> e);
};
