// Holds the font and the outline material of the current language's font group for every label.
#pragma once

#include <memory>

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"
#include "platform/resources/Assets.h"

/// Start-up adds it to the start object and awaits `Init` before any screen exists; the two assets
/// then stay until the next start-up.
class GameAssetsManager : public Singleton<GameAssetsManager> {
  public:
    /// The font of the language's group.
    std::shared_ptr<eg::FontAsset> font;
    /// The same face with the group's outline width and colour.
    std::shared_ptr<eg::FontAsset> material_outline;

    /// Loads `font`, then `material_outline`, for the saved language (each completes on a later
    /// frame). A group without its own font resource falls back to the English group's, with an
    /// error logged, so labels never lose their text. Nothing is stored once this component has
    /// been destroyed meanwhile.
    eg::Task<void> Init();
};
