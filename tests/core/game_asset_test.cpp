// Resource loading by the game's layout: the atlas index and cache, awaited loads, level texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/assets/GameAsset.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// Each test fills its fixture's resource folder, lets GameAsset::Init index it, then requests
// sprites, cards, level texts or soldier templates and checks both the result and the log. The
// index and the atlas cache are static and outlive a test, so SetUp empties both before Init and
// TearDown drops the cached atlases again. Awaited loads run inside a small coroutine while the
// test steps engine frames by hand, which is how it can tell a cached answer from one that had to
// wait.
class GameAssetTest : public eg::test::OwnResourcesTest {
  protected:
    const fs::path& root = res.path;

    void SetUp() override {
        // A real atlas from the generated test art, indexed under the game's atlas folder.
        const fs::path built = eg::Resources::defaultRoot() / "Local/Test";
        fs::create_directories(root / "Local/altas");
        fs::copy_file(built / "atlas.png", root / "Local/altas/atlas.png");
        // The index takes its name from the json file, so this atlas is requested as "shapes"
        // although its image is still called atlas.png.
        fs::copy_file(built / "atlas.json", root / "Local/altas/shapes.json");
        fs::create_directories(root / "Local/UI/main");
        fs::copy_file(built / "white.png", root / "Local/UI/main/icon_question_mark.png");
        fs::create_directories(root / "data/mapdata");
        // Two byte order marks in a row: a reader that strips just one would still fail the level
        // text test.
        std::ofstream(root / "data/mapdata/human_1.json") << "\xEF\xBB\xBF\xEF\xBB\xBF{\"a\":1}";
        GameAsset::imagePaths.clear();
        GameAsset::spriteAtlaDict.clear();
        GameAsset::Init();
    }
    void TearDown() override { GameAsset::spriteAtlaDict.clear(); }

    // Starts the load and returns the frames it took (0: the same frame) and the sprite.
    std::pair<int, GameAsset::SpritePtr> load(const std::string& atlas, const std::string& sprite) {
        GameAsset::SpritePtr got;
        bool done = false;
        // The closure needs a name that outlives the task, because a coroutine lambda keeps its
        // captures in the closure object and not in its own frame.
        auto body = [&]() -> eg::Task<void> {
            got = co_await GameAsset::LoadImageByNameAsync(atlas, sprite);
            done = true;
        };
        // The body runs at once up to its first real wait, so a cached sprite sets done here and
        // the loop below runs no frame.
        auto t = body();
        int frames = 0;
        while (!done && frames < 10) {
            engine->frame();
            ++frames;
        }
        // -1 marks a load still unfinished after ten frames; it fails the checks for 0 as well as
        // those for more than 0.
        return {done ? frames : -1, got};
    }
};

TEST_F(GameAssetTest, InitIndexesAtlasesByName) {
    // Counted first, since operator[] on the next line would insert an empty entry for an absent
    // name.
    ASSERT_EQ(GameAsset::imagePaths.count("shapes"), 1u);
    EXPECT_EQ(GameAsset::imagePaths["shapes"], "Local/altas/shapes");
}

TEST_F(GameAssetTest, AnUnreadableAtlasIsReportedAtInitAndLeftOut) {
    std::ofstream(root / "Local/altas/broken.json") << "{\"frames\": [";
    eg::LogCapture log;
    // SetUp indexed the folder before broken.json existed, so the index is emptied and built
    // again.
    GameAsset::imagePaths.clear();
    GameAsset::Init();
    EXPECT_TRUE(log.contains("Local/altas/broken")) << "reported before anything asks for it";
    EXPECT_EQ(GameAsset::imagePaths.count("broken"), 0u);
    EXPECT_EQ(GameAsset::imagePaths["shapes"], "Local/altas/shapes") << "the readable ones are indexed";
}

TEST_F(GameAssetTest, TheFirstRequestWaitsForTheAtlasAndACachedOneArrivesInTheSameFrame) {
    auto [firstFrames, first] = load("shapes", "a");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(firstFrames, 0);
    // A different sprite of the same atlas, which shows that the atlas is what gets cached.
    auto [cachedFrames, cached] = load("shapes", "b");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cachedFrames, 0);
}

TEST_F(GameAssetTest, AMissingSpriteLogsOnlyWhenTheAtlasWasNotYetCached) {
    eg::LogCapture log;
    auto [f1, s1] = load("shapes", "nope");
    EXPECT_EQ(s1, nullptr);
    EXPECT_EQ(log.count("图集中为空nope"), 1);
    auto [f2, s2] = load("shapes", "nope");
    EXPECT_EQ(s2, nullptr);
    EXPECT_EQ(log.count("图集中为空nope"), 1) << "no line from the cache";
}

TEST_F(GameAssetTest, AnUnknownAtlasNameLogsTwoLinesAndYieldsNull) {
    eg::LogCapture log;
    auto [frames, s] = load("missing", "a");
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(log.contains("Image with name missing not found in dictionary."));
    EXPECT_TRUE(log.contains("没有图集资源missing"));
}

TEST_F(GameAssetTest, TheRaceSoonGetsTheQuestionMarkForIconAndSkill) {
    auto icon = GameAsset::LoadRaceIconByName("soon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, GameAsset::LoadRaceSkillByName("soon"));
    EXPECT_EQ(icon, GameAsset::LoadLocalUI("main", "icon_question_mark"));
}

TEST_F(GameAssetTest, ALevelTextLosesEveryLeadingByteOrderMark) {
    auto text = GameAsset::GetMap("human_1");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\"a\":1}");
    EXPECT_FALSE(GameAsset::GetMap("human_99").has_value());
}

TEST_F(GameAssetTest, AwaitedLoadsOfMissingResourcesLogAndYieldNull) {
    eg::LogCapture log;
    // Starts non-null, so the null at the end must have come from the await.
    std::shared_ptr<eg::Sprite> got = std::make_shared<eg::Sprite>();
    bool done = false;
    auto body = [&]() -> eg::Task<void> {
        auto load = GameAsset::LoadCardByName("nothing");
        got = co_await load;
        done = true;
    };
    auto t = body();
    engine->runFrames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.contains("无法加载资源Local/UI/card/ui_card_nothing"));
}

TEST_F(GameAssetTest, MissingSoldierTemplatesNameTheRaceAndIndex) {
    eg::LogCapture log;
    EXPECT_EQ(GameAsset::GetSoldier("human", 2), nullptr);
    EXPECT_TRUE(log.contains("human的2没有"));
}

}  // namespace
