// Shows the localized text of a key on the text label of its object, in the language's font.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace eg {
class Text;
}

/// Sits beside an `eg::Text` label. The label's text comes from the UI table
/// (`GameData.uiLocalization`); a key the table lacks is shown as it is. Each time the label
/// becomes active it takes the font (and, with `isOutline`, the outline) of `GameAssetsManager`
/// and shows the text of `keyShow` followed by `add` again.
class UiLocalization : public eg::Component {
  public:
    /// Use the outline material of the language's font group.
    bool isOutline = false;
    /// The key whose text the label shows; a fixed label gets it in its template.
    std::string keyShow;
    /// The text joined to the looked-up text.
    std::string add;

    /// A blank key changes nothing. A key in the table becomes `keyShow` and its text is shown;
    /// a missing key is shown itself, leaving `keyShow` as it was.
    void OnUI(const std::string& key);
    /// `add` = add first; then as above, with `add` following the text (or the missing key).
    void OnUI(const std::string& key, const std::string& add);
    /// `add` = add first; a key in the table shows add, a space, then its text; a missing key
    /// shows the key followed by add.
    void OnUIFront(const std::string& key, const std::string& add);

    void onEnable() override;

  private:
    eg::Text* Label() const;
};
