// The one place where the game turns names into loaded resources, and the resource layout itself.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/framework/EnumType.h"
#include "platform/core/Task.h"
#include "platform/resources/Assets.h"

class GameAsset {
  public:
    using SpritePtr = std::shared_ptr<eg::Sprite>;
    using TemplatePtr = std::shared_ptr<eg::Template>;

    /// Atlas name to its resource path ("Local/altas/" + name); refilled by Init, kept across reloads.
    static inline std::map<std::string, std::string> imagePaths;
    /// Resource path to the loaded atlas; only grows.
    static inline std::map<std::string, std::shared_ptr<eg::SpriteAtlas>> spriteAtlaDict;

    /// Indexes every atlas under "Local/altas" by its name.
    static void Init();

    /// A sprite of an atlas by the atlas's name. From a cached atlas it arrives in the same frame;
    /// the first request for an atlas waits for its load.
    static eg::Task<SpritePtr> LoadImageByNameAsync(const std::string& altasName,
                                                    const std::string& imageName);

    template <class T>
    static std::shared_ptr<T> GetResources(const std::string& path);
    /// Completes on a later frame with the resource, or null (logging "无法加载资源" + path).
    template <class T>
    static eg::Task<std::shared_ptr<T>> GetResourcesAsync(std::string path);

    static SpritePtr LoadSoldierBody(const std::string& race, int level, int index);
    static SpritePtr LoadSoldierWp(const std::string& race, int level, int index);
    static SpritePtr LoadSoldierBullet(const std::string& race, int level, int index);
    static SpritePtr LoadSoldierShadow(const std::string& race);
    static SpritePtr LoadRaceIconByName(const std::string& race);
    static SpritePtr LoadRaceSkillByName(const std::string& race);
    static SpritePtr LoadLocalUI(const std::string& fileName, const std::string& imageName);

    static eg::Task<SpritePtr> LoadWarByName(const std::string& war);
    static eg::Task<SpritePtr> LoadEggByName(const std::string& race, int level);
    static eg::Task<SpritePtr> LoadIconByName(const std::string& imageName);
    static eg::Task<SpritePtr> LoadCardByName(const std::string& imageName);

    /// A template from "Init/"; null when missing.
    static TemplatePtr GetInitTemplate(const std::string& name);
    static TemplatePtr GetSoldier(const std::string& race, int index);
    static TemplatePtr LoadSoldierIconObj(const std::string& race, int index);

    static std::map<std::string, TemplatePtr> GetVfx();
    static std::map<std::string, std::shared_ptr<eg::AudioClip>> GetSfx();
    static std::map<std::string, TemplatePtr> GetUnitTemplates();

    /// The text of a level file without leading byte-order marks; empty (with an error) when missing.
    static std::optional<std::string> GetMap(const std::string& name);

    static eg::Task<std::shared_ptr<eg::TextAsset>> GetTextAsset(EnumType::Language language,
                                                                 const std::string& suffix);
    static eg::Task<std::shared_ptr<eg::FontAsset>> LoadFont(EnumType::Language language);
    /// The outline settings of the language's font group (a font descriptor with outline values).
    static eg::Task<std::shared_ptr<eg::FontAsset>> LoadFontMaterial(EnumType::Language language);

    /// The text with every leading U+FEFF removed.
    static std::string StripByteOrderMarks(std::string text);

  private:
    static std::optional<std::string> GetImagePathByName(const std::string& imageName);
    static eg::Task<SpritePtr> LoadAtlasSprite(std::string path, std::string imageName);
    static std::string LanguageCode(EnumType::Language language);
};
