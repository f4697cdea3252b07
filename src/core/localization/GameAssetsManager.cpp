/*
 * Loads the saved language's font and then its outline asset, trying English when the first choice
 * is missing, and stores each in the component as it arrives.
 */
#include "core/localization/GameAssetsManager.h"

#include <string>

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(GameAssetsManager) {}

eg::Task<void> GameAssetsManager::Init() {
    const EnumType::Language language = GameData::userForeverData->thisLanguage;
    const std::string group = Utility::CheckLanguageGroup(EnumType::ToString(language));
    // The component can be destroyed while a load is suspended, and its members must not be
    // touched after that. This weak handle lives in the coroutine's own frame, so it can be asked
    // before each store.
    std::weak_ptr<eg::Component> life = weakSelf();

    auto loadedFont = co_await GameAsset::LoadFont(language);
    if (!loadedFont && language != EnumType::Language::en) {
        eg::Log::error("no font for the language group " + group + "; labels use the English font");
        loadedFont = co_await GameAsset::LoadFont(EnumType::Language::en);
    }
    if (life.expired()) co_return;
    font = loadedFont;

    auto loadedOutline = co_await GameAsset::LoadFontMaterial(language);
    if (!loadedOutline && language != EnumType::Language::en) {
        eg::Log::error("no outline material for the language group " + group +
                       "; labels use the English outline");
        loadedOutline = co_await GameAsset::LoadFontMaterial(EnumType::Language::en);
    }
    if (life.expired()) co_return;
    material_outline = loadedOutline;
}
