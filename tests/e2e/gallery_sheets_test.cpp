// Sheets of the game's pictures for people to look at, without labels: every soldier (a row a
// race; the three kinds side by side, each through its six levels) laid out from its templates as
// the battle draws it (body, weapon at its hand, shadow, and the projectile it fires), then every
// egg, race badge, race skill and card, then every road, terrain piece and battle effect, then the
// interface's icons, the loading screen's and the dungeons' pictures and frames of the intro.
// Written to build/screenshots/gallery/sheets/. The test checks that every picture the sheets name
// exists and carries something to see.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Assets.h"
#include "platform/resources/Resources.h"
#include "support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

using SpritePtr = GameAsset::SpritePtr;

// The scale that the soldier's code gives "people/all"; the sheet draws in that space, one
// texture pixel a pixel.
constexpr float kAllScale = 0.35f;
constexpr float kPixelsPerUnit = 100.0f;

// A straight-alpha RGBA picture with source-over drawing of sprites, scaled by nearest texel.
class Sheet {
  public:
    Sheet(int w, int h, uint32_t background) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4) {
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = background >> 16 & 0xff;
            pixels_[i + 1] = background >> 8 & 0xff;
            pixels_[i + 2] = background & 0xff;
            pixels_[i + 3] = 255;
        }
    }

    /// Draws the sprite with its centre at (cx, cy) (y down), `scale` sheet pixels a texel,
    /// mirrored when `mirror`, turned by `degrees` (counter-clockwise on the screen).
    void draw(const eg::Sprite& sprite, float cx, float cy, float scale, bool mirror = false,
              float degrees = 0) {
        const float rad = degrees * 3.14159265f / 180.0f;
        const float c = std::cos(rad), s = std::sin(rad);
        const float hw = sprite.w * scale / 2, hh = sprite.h * scale / 2;
        const float reach = std::sqrt(hw * hw + hh * hh);
        for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y) {
            for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                float u = (c * dx - s * dy) / scale + sprite.w / 2.0f;
                const float v = (s * dx + c * dy) / scale + sprite.h / 2.0f;
                if (mirror) u = sprite.w - u;
                if (u < 0 || v < 0 || u >= sprite.w || v >= sprite.h) continue;
                const int tx = sprite.x + static_cast<int>(u), ty = sprite.y + static_cast<int>(v);
                blend(x, y,
                      &sprite.texture->rgba[(static_cast<size_t>(ty) * sprite.texture->width + tx) * 4]);
            }
        }
    }

    bool save(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), w_,
                                                                  h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

  private:
    void blend(int x, int y, const uint8_t* src) {
        uint8_t* dst = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
        const int a = src[3];
        for (int i = 0; i < 3; ++i) dst[i] = static_cast<uint8_t>((src[i] * a + dst[i] * (255 - a)) / 255);
    }

    int w_, h_;
    std::vector<uint8_t> pixels_;
};

// A child's local position in the soldier template, found by its path of names.
eg::Vec2 PositionIn(const nlohmann::json& root, const std::vector<std::string>& names) {
    const nlohmann::json* node = &root;
    for (const auto& name : names) {
        const nlohmann::json* next = nullptr;
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (const auto& child : *children)
                if (child.value("name", "") == name) next = &child;
        if (!next) return {0, 0};
        node = next;
    }
    const auto p = node->value("position", nlohmann::json::array({0, 0, 0}));
    return {p[0].get<float>(), p[1].get<float>()};
}

// Every "sprite" a template's components name, in the order they appear.
void SpritesOf(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        if (auto sprite = node.find("sprite"); sprite != node.end() && sprite->is_string())
            out.push_back(sprite->get<std::string>());
        for (const auto& item : node.items()) SpritesOf(item.value(), out);
    } else if (node.is_array()) {
        for (const auto& item : node) SpritesOf(item, out);
    }
}

// Pixels of a sprite that show (a shadow is drawn at less than half alpha).
int OpaquePixels(const eg::Sprite& sprite) {
    int count = 0;
    for (int y = sprite.y; y < sprite.y + sprite.h; ++y)
        for (int x = sprite.x; x < sprite.x + sprite.w; ++x) count += sprite.texture->alphaAt(x, y) > 64;
    return count;
}

class GallerySheets : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;
    fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots" / "gallery" / "sheets";

    /// The sprite, after checking that it exists and is not empty.
    const eg::Sprite* Checked(const SpritePtr& sprite, const std::string& what) {
        EXPECT_TRUE(sprite) << what << " is missing";
        if (!sprite) return nullptr;
        EXPECT_GT(OpaquePixels(*sprite), sprite->w * sprite->h / 50) << what << " shows next to nothing";
        return sprite.get();
    }
};

TEST_F(GallerySheets, EverySoldierWithItsWeaponProjectileAndShadow) {
    const auto races = Constant::RaceList();
    constexpr int kCell = 150;  // sheet pixels a soldier
    constexpr float kScale = 0.5f;
    Sheet sheet(kCell * 18, kCell * static_cast<int>(races.size()), 0x7fae5a);
    for (size_t row = 0; row < races.size(); ++row) {
        const std::string& race = races[row];
        const eg::Sprite* shadow = Checked(GameAsset::LoadSoldierShadow(race), race + " shadow");
        for (int kind = 1; kind <= 3; ++kind) {
            const auto tmpl = GameAsset::GetSoldier(race, kind);
            ASSERT_TRUE(tmpl) << race << " soldier " << kind;
            const nlohmann::json& root = *tmpl->root;
            const eg::Vec2 body = PositionIn(root, {"people", "all", "body"});
            const eg::Vec2 dot = PositionIn(root, {"people", "all", "dot"});
            for (int level = 1; level <= 6; ++level) {
                const std::string name =
                    race + " kind " + std::to_string(kind) + " level " + std::to_string(level);
                const float feetX = ((kind - 1) * 6 + level - 1) * kCell + kCell * 0.45f;
                const float feetY = (row + 1) * kCell - kCell * 0.16f;
                const float unit = kPixelsPerUnit * kScale;  // sheet pixels per unit of "all"
                if (shadow) sheet.draw(*shadow, feetX, feetY, kScale / kAllScale);
                if (auto* b = Checked(GameAsset::LoadSoldierBody(race, level, kind), name + " body"))
                    sheet.draw(*b, feetX + body.x * unit, feetY - body.y * unit, kScale);
                if (auto* w = Checked(GameAsset::LoadSoldierWp(race, level, kind), name + " weapon"))
                    sheet.draw(*w, feetX + dot.x * unit, feetY - dot.y * unit, kScale);
                if (kind == 2) {
                    // The shot in flight toward an enemy on the left, at the height of the hands: the
                    // bullet's own scale of 0.5 in world units, turned to its flight.
                    if (auto* shot =
                            Checked(GameAsset::LoadSoldierBullet(race, level, kind), name + " projectile"))
                        sheet.draw(*shot, feetX - kCell * 0.36f, feetY - kCell * 0.3f,
                                   kScale * 0.5f / kAllScale, true, 180);
                }
            }
        }
    }
    EXPECT_TRUE(sheet.save(folder / "soldiers.png"));
}

TEST_F(GallerySheets, EveryEggRaceBadgeSkillAndCard) {
    const auto races = Constant::RaceList();
    constexpr int kCell = 120;
    Sheet sheet(kCell * 12, kCell * (static_cast<int>(races.size()) + 1), 0xd8c9a8);
    const auto fit = [&](const eg::Sprite& s) { return (kCell - 12.0f) / std::max(s.w, s.h); };
    for (size_t row = 0; row < races.size(); ++row) {
        const std::string& race = races[row];
        const float y = row * kCell + kCell / 2.0f;
        if (auto* icon = Checked(GameAsset::LoadRaceIconByName(race), race + " badge"))
            sheet.draw(*icon, kCell / 2.0f, y, fit(*icon));
        if (auto* skill = Checked(GameAsset::LoadRaceSkillByName(race), race + " skill"))
            sheet.draw(*skill, kCell * 1.5f, y, fit(*skill));
        for (int level = 1; level <= 10; ++level) {
            const std::string path = "Local/Sprites/" + race + "/home/lv" + std::to_string(level) + "_home";
            if (auto* egg = Checked(GameAsset::GetResources<eg::Sprite>(path), path))
                sheet.draw(*egg, kCell * (level + 1.5f), y, std::min(1.0f, fit(*egg)));
        }
    }
    const char* cards[] = {"batarang",     "captainshield", "frostmourne", "harrys_wand",
                           "hidden_blade", "lightsaber",    "mjolnir",     "one_ring"};
    for (int i = 0; i < 8; ++i) {
        const std::string path = std::string("Local/UI/card/ui_card_") + cards[i];
        if (auto* card = Checked(GameAsset::GetResources<eg::Sprite>(path), path))
            sheet.draw(*card, kCell * (i + 0.5f), races.size() * kCell + kCell / 2.0f, fit(*card));
    }
    EXPECT_TRUE(sheet.save(folder / "eggs_badges_skills_cards.png"));
}

// The roads three tiles long, so a seam between tiles shows; the terrain pieces; and the picture
// of every effect template, twice the size the battle draws them, on a battlefield's grass.
TEST_F(GallerySheets, EveryRoadTerrainPieceAndBattleEffect) {
    constexpr int kRoadW = 170 * 3 + 20, kRoadH = 100;
    Sheet sheet(kRoadW * 2, kRoadH * 3 + 500 + 200 * 4, 0x6b9e61);
    const char* roads[] = {"human", "tomb", "goblin", "zombie", "slime", "merfolk"};
    for (int i = 0; i < 6; ++i) {
        const std::string path = std::string("Local/Sprites/road/") + roads[i] + "_road";
        if (auto* road = Checked(GameAsset::GetResources<eg::Sprite>(path), path))
            for (int tile = 0; tile < 3; ++tile)
                sheet.draw(*road, (i % 2) * kRoadW + 10 + road->w * (tile + 0.5f), (i / 2) * kRoadH + 50.0f,
                           1);
    }
    const auto atlas = eg::Engine::current().resources().load<eg::SpriteAtlas>("Local/altas/enviroment");
    ASSERT_TRUE(atlas) << "the terrain atlas";
    float x = 10, baseline = kRoadH * 3 + 230.0f;
    for (const auto& [name, piece] : atlas->sprites) {
        if (!Checked(piece, "terrain " + name)) continue;
        if (x + piece->w * 2 > kRoadW * 2) x = 10, baseline += 240;
        sheet.draw(*piece, x + piece->w, baseline - piece->h, 2);  // standing on one line
        x += piece->w * 2 + 10;
    }
    std::vector<std::string> pictures;
    for (const auto& [name, effect] : GameAsset::GetVfx()) SpritesOf(*effect->root, pictures);
    std::set<std::string> drawn;
    int cell = 0;
    for (const std::string& path : pictures) {
        if (!drawn.insert(path).second) continue;
        auto* picture = Checked(GameAsset::GetResources<eg::Sprite>(path), path);
        if (!picture) continue;
        const float scale = std::min(2.0f, 180.0f / std::max(picture->w, picture->h));
        sheet.draw(*picture, (cell % 5) * 208 + 104.0f, kRoadH * 3 + 500 + (cell / 5) * 200 + 100.0f, scale);
        ++cell;
    }
    EXPECT_TRUE(sheet.save(folder / "roads_terrain_effects.png"));
}

// The interface's icons and badges, each fitted to a cell; the loading screen's and the dungeons'
// pictures; every sixth frame of the intro.
TEST_F(GallerySheets, EveryIconSceneAndIntroFrame) {
    auto& resources = eg::Engine::current().resources();
    std::vector<std::string> icons;
    for (const std::string& name : resources.list("Local/UI/main", {".png"}))
        if (name.rfind("icon_", 0) == 0) icons.push_back("Local/UI/main/" + name);
    for (const char* path :
         {"Local/UI/ui/tab_dungeons", "Local/UI/ui/tab_upgrades", "Local/UI/ui/tab_home",
          "Local/UI/ui/tab_card", "Local/UI/ui/tab_shop", "Local/UI/ui/ad_badge", "Local/UI/home/icon_book",
          "Local/UI/home/icon_gift", "Local/UI/home/tick", "Local/UI/shop/gems_pile",
          "Local/UI/upgrade/icon_heart", "Local/UI/card/up", "Local/UI/card/boost_atk",
          "Local/UI/card/boost_hp", "Local/UI/tutorial/arrow", "Local/UI/tutorial/soldier",
          "Local/UI/tutorial/close", "Local/UI/vfx/burst", "Local/UI/vfx/confetti"})
        icons.push_back(path);
    for (int rank = 1; rank <= 10; ++rank)
        icons.push_back("Local/UI/talvorn rank/icon_mrank" + std::to_string(rank));
    constexpr int kCell = 112, kColumns = 12;
    const int iconRows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
    const auto intro = resources.video("Local/Video/intro");
    ASSERT_TRUE(intro) << "the intro";
    const int thumbs = (intro->frameCount + 5) / 6;
    const int sceneTop = iconRows * kCell, introTop = sceneTop + 3 * 330;
    Sheet sheet(kCell * kColumns, introTop + ((thumbs + 5) / 6) * 250, 0x3a4e86);
    for (size_t i = 0; i < icons.size(); ++i) {
        if (auto* icon = Checked(GameAsset::GetResources<eg::Sprite>(icons[i]), icons[i]))
            sheet.draw(*icon, (i % kColumns) * kCell + kCell / 2.0f, (i / kColumns) * kCell + kCell / 2.0f,
                       std::min(1.0f, (kCell - 12.0f) / std::max(icon->w, icon->h)));
    }
    const char* scenes[] = {"Local/UI/load/bg_sky",     "Local/UI/load/hill_back",
                            "Local/UI/load/hill_front", "Local/UI/load/egg_player",
                            "Local/UI/load/egg_enemy",  "Local/UI/dungeons/fortress",
                            "Local/UI/dungeons/cave"};
    float x = 10;
    int row = 0;
    for (const char* path : scenes) {
        auto* scene = Checked(GameAsset::GetResources<eg::Sprite>(path), path);
        if (!scene) continue;
        const float scale = std::min(1.0f, 310.0f / scene->h);
        if (x + scene->w * scale > kCell * kColumns) x = 10, ++row;
        sheet.draw(*scene, x + scene->w * scale / 2, sceneTop + row * 330 + 165.0f, scale);
        x += scene->w * scale + 10;
    }
    for (int frame = 0, k = 0; frame < intro->frameCount; frame += 6, ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d", frame);
        const std::string path = "Local/Video/intro/" + std::string(name);
        if (auto* shot = Checked(GameAsset::GetResources<eg::Sprite>(path), path))
            sheet.draw(*shot, (k % 6) * 140 + 75.0f, introTop + (k / 6) * 250 + 125.0f, 0.5f);
    }
    EXPECT_TRUE(sheet.save(folder / "icons_scenes_intro.png"));
}

}  // namespace
