/*
 * Turns short names into resource paths and loads what lies there. Sprites in atlases go through
 * two shared tables: Init fills imagePaths, from atlas name to path, and LoadAtlasSprite fills
 * spriteAtlaDict, from path to loaded atlas. Init must therefore run before LoadImageByNameAsync
 * can find anything. The other loaders build a path from race, level or language and pass it to
 * GetResources or GetResourcesAsync. A missing resource comes back as an empty result for the
 * caller to check.
 */
#include "core/assets/GameAsset.h"

#include <algorithm>
#include <cctype>

#include "core/data/Utility.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace {
// Asks for the current engine at every call, so no reference to it is kept here.
eg::Resources& res() { return eg::Engine::current().resources(); }
const std::string kAtlasFolder = "Local/altas";
}  // namespace

// Runs again on each scene load and then writes the same keys over. If two atlases share a key,
// the one loaded later wins.
void GameAsset::Init() {
    // Loaded all at once: an unreadable atlas is reported (by the loader, naming its path) at
    // start-up instead of at its first use, and is left out of the index.
    for (const auto& atlas : res().loadAll<eg::SpriteAtlas>(kAtlasFolder)) {
        // The path keeps the full name while the key is cut at the first dot: "icons.v2" is stored
        // under "icons" with the path "Local/altas/icons.v2". A name without a dot is its own key.
        const std::string path = kAtlasFolder + "/" + atlas->name;
        // The key is the path's last component without any extension.
        imagePaths[atlas->name.substr(0, atlas->name.find('.'))] = path;
    }
}

std::optional<std::string> GameAsset::GetImagePathByName(const std::string& imageName) {
    // Uses find because indexing with an unknown name would insert an empty path for it.
    auto it = imagePaths.find(imageName);
    if (it == imagePaths.end()) return std::nullopt;
    return it->second;
}

// Not a coroutine itself: an unknown atlas and an already loaded one are answered with a finished
// task, and only an atlas not yet in the cache starts a real load. The reference parameters are
// used only before the return.
eg::Task<GameAsset::SpritePtr> GameAsset::LoadImageByNameAsync(const std::string& altasName,
                                                               const std::string& imageName) {
    auto path = GetImagePathByName(altasName);
    if (!path) {
        eg::Log::error("Image with name " + altasName + " not found in dictionary.");
        eg::Log::info("没有图集资源" + altasName);
        return eg::Task<SpritePtr>::fromResult(nullptr);
    }
    if (auto it = spriteAtlaDict.find(*path); it != spriteAtlaDict.end())
        return eg::Task<SpritePtr>::fromResult(it->second ? it->second->getSprite(imageName) : nullptr);
    return LoadAtlasSprite(*path, imageName);
}

// Takes its strings by value because the coroutine outlives the call, and the caller's strings may
// be gone when it resumes.
eg::Task<GameAsset::SpritePtr> GameAsset::LoadAtlasSprite(std::string path, std::string imageName) {
    auto atlas = co_await res().loadAsync<eg::SpriteAtlas>(path);
    // Leaves before the cache is touched, so a failed load leaves no entry and the next request
    // tries again.
    if (!atlas) {
        eg::Log::info("无法加载资源" + imageName);
        co_return nullptr;
    }
    // Two requests made before the first load finished: the cache keeps the first atlas stored.
    auto& cached = spriteAtlaDict[path];
    if (!cached) cached = atlas;
    // Reads from the cached atlas rather than the one just loaded, so that overlapping requests
    // share one atlas object.
    auto sprite = cached->getSprite(imageName);
    if (!sprite) eg::Log::info("图集中为空" + imageName);
    co_return sprite;
}

template <class T>
std::shared_ptr<T> GameAsset::GetResources(const std::string& path) {
    return res().load<T>(path);
}

// The path is a copy on purpose: callers pass temporaries, which would be destroyed while the load
// is still waiting.
template <class T>
eg::Task<std::shared_ptr<T>> GameAsset::GetResourcesAsync(std::string path) {
    auto loaded = co_await res().loadAsync<T>(path);
    if (!loaded) eg::Log::info("无法加载资源" + path);
    co_return loaded;
}

// The two templates are defined in this source file, so each type used from elsewhere needs a line
// here or the program does not link. The two sets differ: templates and audio clips have only the
// immediate form, fonts only the awaited one.
template std::shared_ptr<eg::Sprite> GameAsset::GetResources<eg::Sprite>(const std::string&);
template std::shared_ptr<eg::Template> GameAsset::GetResources<eg::Template>(const std::string&);
template std::shared_ptr<eg::TextAsset> GameAsset::GetResources<eg::TextAsset>(const std::string&);
template std::shared_ptr<eg::AudioClip> GameAsset::GetResources<eg::AudioClip>(const std::string&);
template eg::Task<std::shared_ptr<eg::Sprite>> GameAsset::GetResourcesAsync<eg::Sprite>(std::string);
template eg::Task<std::shared_ptr<eg::TextAsset>> GameAsset::GetResourcesAsync<eg::TextAsset>(std::string);
template eg::Task<std::shared_ptr<eg::FontAsset>> GameAsset::GetResourcesAsync<eg::FontAsset>(std::string);

// The level appears twice in the path: race "elf", level 2, part "_body" and index 1 give
// "Local/Sprites/elf/soldier/level2/lv2_body1".
static std::string soldierPart(const std::string& race, int level, const char* part, int index) {
    const std::string lv = std::to_string(level);
    return "Local/Sprites/" + race + "/soldier/level" + lv + "/lv" + lv + part + std::to_string(index);
}

GameAsset::SpritePtr GameAsset::LoadSoldierBody(const std::string& race, int level, int index) {
    return GetResources<eg::Sprite>(soldierPart(race, level, "_body", index));
}
GameAsset::SpritePtr GameAsset::LoadSoldierWp(const std::string& race, int level, int index) {
    return GetResources<eg::Sprite>(soldierPart(race, level, "_wp", index));
}
GameAsset::SpritePtr GameAsset::LoadSoldierBullet(const std::string& race, int level, int index) {
    return GetResources<eg::Sprite>(soldierPart(race, level, "_bullet", index));
}
// The path holds no level, so all levels of a race share one shadow.
GameAsset::SpritePtr GameAsset::LoadSoldierShadow(const std::string& race) {
    return GetResources<eg::Sprite>("Local/Sprites/" + race + "/soldier/shadow");
}
// "soon" is a placeholder and has no race folder of its own here; it gets the question mark from
// the main UI folder.
GameAsset::SpritePtr GameAsset::LoadRaceIconByName(const std::string& race) {
    if (race == "soon") return LoadLocalUI("main", "icon_question_mark");
    return GetResources<eg::Sprite>("Local/Sprites/" + race + "/icon");
}
// Treats the placeholder race like LoadRaceIconByName does.
GameAsset::SpritePtr GameAsset::LoadRaceSkillByName(const std::string& race) {
    if (race == "soon") return LoadLocalUI("main", "icon_question_mark");
    return GetResources<eg::Sprite>("Local/Sprites/" + race + "/skill");
}
GameAsset::SpritePtr GameAsset::LoadLocalUI(const std::string& fileName, const std::string& imageName) {
    return GetResources<eg::Sprite>("Local/UI/" + fileName + "/" + imageName);
}

eg::Task<GameAsset::SpritePtr> GameAsset::LoadWarByName(const std::string& war) {
    return GetResourcesAsync<eg::Sprite>("Local/Sprites/road/" + war);
}
// Race "elf" at level 3 gives "Local/Sprites/elf/home/lv3_home".
eg::Task<GameAsset::SpritePtr> GameAsset::LoadEggByName(const std::string& race, int level) {
    return GetResourcesAsync<eg::Sprite>("Local/Sprites/" + race + "/home/lv" + std::to_string(level) +
                                         "_home");
}
// The awaited counterpart of LoadLocalUI for the "main" folder.
eg::Task<GameAsset::SpritePtr> GameAsset::LoadIconByName(const std::string& imageName) {
    return GetResourcesAsync<eg::Sprite>("Local/UI/main/" + imageName);
}
// Callers pass the name without its prefix: "fire" loads "Local/UI/card/ui_card_fire".
eg::Task<GameAsset::SpritePtr> GameAsset::LoadCardByName(const std::string& imageName) {
    return GetResourcesAsync<eg::Sprite>("Local/UI/card/ui_card_" + imageName);
}

// The name is used exactly as given, brackets included, so "[SDK]" looks for "Init/[SDK]".
GameAsset::TemplatePtr GameAsset::GetInitTemplate(const std::string& name) {
    return GetResources<eg::Template>("Init/" + name);
}

// Kind and index are joined without a separator: "elf", "soldier" and 2 give
// "Local/prefab/soldier/elf/soldier2". A missing template is logged with race and index, and null
// is returned.
static GameAsset::TemplatePtr raceTemplate(const std::string& race, const char* kind, int index) {
    auto t = GameAsset::GetResources<eg::Template>("Local/prefab/soldier/" + race + "/" + kind +
                                                   std::to_string(index));
    if (!t) eg::Log::info(race + "的" + std::to_string(index) + "没有");
    return t;
}

GameAsset::TemplatePtr GameAsset::GetSoldier(const std::string& race, int index) {
    return raceTemplate(race, "soldier", index);
}
// The icon templates lie in the same race folder as the soldiers and differ only in the file name,
// such as "icon_soldier2" beside "soldier2".
GameAsset::TemplatePtr GameAsset::LoadSoldierIconObj(const std::string& race, int index) {
    return raceTemplate(race, "icon_soldier", index);
}

// Loads every listed effect at once. The listed name serves both as the key and as the end of the
// path, so callers look effects up by that name.
std::map<std::string, GameAsset::TemplatePtr> GameAsset::GetVfx() {
    std::map<std::string, TemplatePtr> out;
    for (const auto& name : res().list("Local/vfx", {".json"})) out[name] = res().prefab("Local/vfx/" + name);
    return out;
}

std::map<std::string, std::shared_ptr<eg::AudioClip>> GameAsset::GetSfx() {
    std::map<std::string, std::shared_ptr<eg::AudioClip>> out;
    // Clips of both formats end up in one map, keyed by the listed name.
    for (const auto& name : res().list("Local/sfx", {".wav", ".ogg"}))
        out[name] = res().audio("Local/sfx/" + name);
    return out;
}

std::map<std::string, GameAsset::TemplatePtr> GameAsset::GetUnitTemplates() {
    std::map<std::string, TemplatePtr> out;
    for (const auto& name : res().list("Local/prefab/unit", {".json"}))
        out[name] = res().prefab("Local/prefab/unit/" + name);
    return out;
}

// Removes any number of leading UTF-8 marks, not just one: a text that starts with two loses six
// bytes. Empty text, or text without a mark, comes back unchanged.
std::string GameAsset::StripByteOrderMarks(std::string text) {
    static const std::string bom = "\xEF\xBB\xBF";
    // Moves on only past a complete three-byte match, so it never exceeds the text's length and
    // compare and substr cannot throw for a bad position.
    size_t at = 0;
    while (text.compare(at, bom.size(), bom) == 0) at += bom.size();
    return text.substr(at);
}

// An empty optional means that the map does not exist, while an existing but empty file gives an
// empty string.
std::optional<std::string> GameAsset::GetMap(const std::string& name) {
    auto t = res().text("data/mapdata/" + name);
    if (!t) return std::nullopt;
    return StripByteOrderMarks(t->text);
}

std::string GameAsset::LanguageCode(EnumType::Language language) {
    std::string code = EnumType::ToString(language);
    // The cast to unsigned char is required, as std::tolower is undefined for negative char
    // values.
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// The code names both the folder and the file: code "en" with suffix "ui" gives
// "data/csv/localization/en/localization_en_ui".
eg::Task<std::shared_ptr<eg::TextAsset>> GameAsset::GetTextAsset(EnumType::Language language,
                                                                 const std::string& suffix) {
    const std::string lang = LanguageCode(language);
    return GetResourcesAsync<eg::TextAsset>("data/csv/localization/" + lang + "/" + "localization_" + lang +
                                            "_" + suffix);
}

// The file is chosen by language group, not by language, so languages that CheckLanguageGroup puts
// together share one font.
eg::Task<std::shared_ptr<eg::FontAsset>> GameAsset::LoadFont(EnumType::Language language) {
    return GetResourcesAsync<eg::FontAsset>("Local/font/localization_" +
                                            Utility::CheckLanguageGroup(LanguageCode(language)) + "_font");
}

// Uses the same group as LoadFont, so the outline variant matches the plain font; it too is loaded
// as a FontAsset.
eg::Task<std::shared_ptr<eg::FontAsset>> GameAsset::LoadFontMaterial(EnumType::Language language) {
    return GetResourcesAsync<eg::FontAsset>(
        "Local/font/localization_" + Utility::CheckLanguageGroup(LanguageCode(language)) + "_font_outline");
}
