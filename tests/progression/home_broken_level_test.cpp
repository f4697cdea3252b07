// The home map over a stage whose level file cannot be used: the map is still reset and the home
// screen still opens, and only the battle is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "home_fixture.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// The build's resources, every file linked, except the level "human_1", which is broken.
class HomeOverBrokenLevel : public hometest::HomeFixture {
  protected:
    eg::test::TempDir res{"eggfront-broken-level"};
    const fs::path& root = res.path;
    std::optional<std::string> previous;

    void SetUp() override {
        const fs::path build = eg::Resources::defaultRoot();
        if (const char* env = std::getenv("EGGFRONT_RESOURCES")) previous = env;
        fs::create_directories(root / "data" / "mapdata");
        for (const auto& entry : fs::directory_iterator(build))
            if (entry.path().filename() != "data")
                fs::create_symlink(entry.path(), root / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(build / "data"))
            if (entry.path().filename() != "mapdata")
                fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(build / "data" / "mapdata"))
            if (entry.path().stem() != "human_1")
                fs::create_symlink(entry.path(), root / "data" / "mapdata" / entry.path().filename());
        std::ofstream(root / "data" / "mapdata" / "human_1.json") << "{\"baseLevel\": ";
        ::setenv("EGGFRONT_RESOURCES", root.c_str(), 1);
        HomeFixture::SetUp();
    }
    void TearDown() override {
        HomeFixture::TearDown();
        if (previous)
            ::setenv("EGGFRONT_RESOURCES", previous->c_str(), 1);
        else
            ::unsetenv("EGGFRONT_RESOURCES");
    }
};

TEST_F(HomeOverBrokenLevel, TheHomeMapAfterABattleStandsTheEggsAgainAndRefusesTheBattle) {
    save().currentLevel = 2;
    auto first = home->InitOpenMap();
    Settle();
    ASSERT_TRUE(first.done() && !first.failed());
    ASSERT_TRUE(map->CanFightWar());
    // The battle on stage 2 ends with the enemy's egg sunk, and stage 1 is chosen again.
    const eg::Vec3 start = map->egg2->position();
    map->egg2->setPosition(start + eg::Vec3{0, -3, 0});
    map->egg2->setActive(false);
    map->ShopHP();
    save().currentLevel = 1;
    hometest::Messages().clear();

    auto reset = home->HomeReset();
    Settle();
    ASSERT_TRUE(reset.done());
    EXPECT_FALSE(reset.failed()) << "the home map takes the failed opening and goes on";
    EXPECT_EQ(map->egg2->position(), start);
    EXPECT_TRUE(map->egg2->activeSelf());
    EXPECT_FALSE(map->myegghp->activeSelf()) << "the home view";
    EXPECT_EQ(Keys({"ChangeScent"}).size(), 1u) << "the home screen opens";
    std::string why;
    EXPECT_FALSE(map->CanFightWar(&why));
    EXPECT_NE(why.find("human_1"), std::string::npos) << why;
}

}  // namespace
