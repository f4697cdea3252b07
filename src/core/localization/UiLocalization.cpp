/*
 * Fills the text label beside the component from GameData::uiLocalization, on request or when the
 * object becomes active. The OnUI and OnUIFront calls write the label at once and keep the key and
 * the added text in fields, from which onEnable later builds the label again. The table has to be
 * loaded before the object is enabled; with an empty table onEnable only warns and leaves font,
 * outline and text as they were.
 */
#include "core/localization/UiLocalization.h"

#include <algorithm>

#include "core/data/GameData.h"
#include "core/localization/GameAssetsManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

EG_COMPONENT(UiLocalization) {
    type.field("isOutline", &UiLocalization::isOutline)
        .field("keyShow", &UiLocalization::keyShow)
        .field("add", &UiLocalization::add);
}

namespace {

bool IsBlank(const std::string& key) {
    return std::all_of(key.begin(), key.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// Null means the key is missing. Otherwise the pointer leads to the table's own string, so use it
// before the table can change.
const std::string* Lookup(const std::string& key) {
    auto it = GameData::uiLocalization.find(key);
    return it == GameData::uiLocalization.end() ? nullptr : &it->second;
}

}  // namespace

eg::Text* UiLocalization::Label() const { return object().getComponent<eg::Text>(); }

void UiLocalization::OnUI(const std::string& key) {
    if (IsBlank(key)) return;
    eg::Text* label = Label();
    if (const std::string* text = Lookup(key)) {
        // Stored even when the object has no label. Only a key found in the table gets here, so
        // after a missing key the next onEnable shows the last known key's text again.
        keyShow = key;
        if (label) label->text = *text;
    } else if (label) {
        label->text = key;
    }
}

void UiLocalization::OnUI(const std::string& key, const std::string& add) {
    // Set before the blank test, so a blank key leaves the label alone but still changes what the
    // next onEnable appends.
    this->add = add;
    if (IsBlank(key)) return;
    eg::Text* label = Label();
    if (const std::string* text = Lookup(key)) {
        keyShow = key;
        if (label) label->text = *text + add;
    } else if (label) {
        label->text = key + add;
    }
}

void UiLocalization::OnUIFront(const std::string& key, const std::string& add) {
    this->add = add;
    if (IsBlank(key)) return;
    eg::Text* label = Label();
    if (const std::string* text = Lookup(key)) {
        keyShow = key;
        if (label) label->text = add + " " + *text;
    } else if (label) {
        label->text = key + add;
    }
}

void UiLocalization::onEnable() {
    if (GameData::uiLocalization.empty()) {
        eg::Log::warning(object().name() +
                         " UILocalization: failed to load localization assets, game not init yet. ");
        return;
    }
    auto* assets = GameAssetsManager::Instance();
    if (!GameData::userForeverData || !assets) return;
    eg::Text* label = Label();
    if (!label) {
        eg::Log::error("UiLocalization on " + object().path() + " has no text label to fill");
        return;
    }
    // A font that failed to load keeps the label's own font rather than leaving it blank.
    if (assets->font && label->font != assets->font) label->font = assets->font;
    // Only width and colour are taken over; the label keeps the font chosen above.
    if (isOutline && assets->material_outline) {
        label->outlineWidth = assets->material_outline->outlineWidth;
        label->outlineColor = assets->material_outline->outlineColor;
    }
    // A label without a key has its font and outline by now and keeps the text it already holds.
    if (IsBlank(keyShow)) return;
    const std::string* text = Lookup(keyShow);
    if (!text) {
        eg::Log::error("key not found in the localiation dict, missing key: " + keyShow);
        return;
    }
    label->text = *text + add;
}
