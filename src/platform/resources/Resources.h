// Resources by path from the resource root, without extensions ("Local/UI/coin").
//
// Contract:
// - A synchronous load returns the cached asset or reads it now; a missing or unreadable
//   resource logs an error naming the path and returns null. It never throws.
// - An awaited load (loadAsync) completes on a later frame, never in the frame that started it.
// - loadAll returns every asset of one kind in a folder, sorted by name; a duplicate name is an error.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Task.h"
#include "platform/resources/Assets.h"

namespace eg {

/// Reads the pixels of a texture that let them go (Texture::keepPixels) again from its source file.
/// True when the texture has its pixels afterwards; false (logged) when the file cannot be read as
/// the same picture.
bool loadPixels(Texture& texture);

class Resources {
  public:
    explicit Resources(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    static std::filesystem::path defaultRoot();

    std::shared_ptr<Sprite> sprite(const std::string& path);
    std::shared_ptr<SpriteAtlas> atlas(const std::string& path);
    std::shared_ptr<Template> prefab(const std::string& path);
    std::shared_ptr<TextAsset> text(const std::string& path);
    std::shared_ptr<AudioClip> audio(const std::string& path);
    std::shared_ptr<FontAsset> font(const std::string& path);
    std::shared_ptr<VideoClip> video(const std::string& path);
    std::shared_ptr<Texture> texture(const std::string& path);

    /// Same as the typed loads, without the error line (for probing optional resources).
    bool exists(const std::string& path, const std::vector<std::string>& extensions) const;

    template <class T>
    std::shared_ptr<T> load(const std::string& path);
    template <class T>
    Task<std::shared_ptr<T>> loadAsync(const std::string& path) {
        auto result = load<T>(path);
        co_await nextFrame();
        co_return result;
    }
    /// Every asset of kind T directly in the folder, sorted by file name.
    template <class T>
    std::vector<std::shared_ptr<T>> loadAll(const std::string& folder);

    /// Names (without extension) of the files in a folder with one of the extensions, sorted.
    std::vector<std::string> list(const std::string& folder,
                                  const std::vector<std::string>& extensions) const;

    /// Drops the cache (tests; a texture already in use stays alive with its users).
    void clearCache();

  private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<void>> cache_;
    std::filesystem::path resolve(const std::string& path, const std::vector<std::string>& extensions) const;
    template <class T>
    std::shared_ptr<T> cached(const std::string& key);
};

template <>
inline std::shared_ptr<Sprite> Resources::load<Sprite>(const std::string& p) {
    return sprite(p);
}
template <>
inline std::shared_ptr<SpriteAtlas> Resources::load<SpriteAtlas>(const std::string& p) {
    return atlas(p);
}
template <>
inline std::shared_ptr<Template> Resources::load<Template>(const std::string& p) {
    return prefab(p);
}
template <>
inline std::shared_ptr<TextAsset> Resources::load<TextAsset>(const std::string& p) {
    return text(p);
}
template <>
inline std::shared_ptr<AudioClip> Resources::load<AudioClip>(const std::string& p) {
    return audio(p);
}
template <>
inline std::shared_ptr<FontAsset> Resources::load<FontAsset>(const std::string& p) {
    return font(p);
}
template <>
inline std::shared_ptr<VideoClip> Resources::load<VideoClip>(const std::string& p) {
    return video(p);
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::loadAll(const std::string& folder) {
    std::vector<std::string> exts;
    if constexpr (std::is_same_v<T, AudioClip>)
        exts = {".wav", ".ogg"};
    else if constexpr (std::is_same_v<T, Sprite>)
        exts = {".png"};
    else if constexpr (std::is_same_v<T, SpriteAtlas>)
        exts = {".json"};
    else if constexpr (std::is_same_v<T, Template>)
        exts = {".json"};
    else
        exts = {".json", ".csv", ".txt"};
    std::vector<std::shared_ptr<T>> out;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& name : list(folder, exts))
        if (auto a = load<T>(prefix + name)) out.push_back(a);
    return out;
}

}  // namespace eg
