// A whole game played headless on the shipped scene from a fresh install, pressing only what a
// player can press: the intro and the tutorial by its arrow, six chapters of stages with upgrades,
// card draws and both dungeons, a new day with the shop and the task chain, the settings with a
// language change, and a restart halfway that must resume from the save.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "core/data/Utility.h"
#include "core/framework/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "progression/tutorial/Tutorial.h"
#include "support/GameStart.h"
#include "support/PlayerMoves.h"
#include "support/StartupState.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"
#include "support/UtcDate.h"

namespace fs = std::filesystem;
using eg::test::TestDriver;
using eg::test::Utc;

namespace {

constexpr const char* kHome = "UI/scenes/home";
constexpr const char* kEndwar = "UI/msg/msg_endwar/main/";
constexpr const char* kRewarded = eg::LocalAdNetwork::kRewardedScreen;

class Playthrough : public ::testing::Test {
  protected:
    std::unique_ptr<TestDriver> driver;
    /// What the device clock answers.
    int64_t now = Utc(2026, 5, 4, 9);
    int won = 0, lost = 0, dungeonsWon = 0, dungeonsLost = 0, cardsDrawn = 0, cardsRaised = 0,
        tasksClaimed = 0, adsWatched = 0, adsClosed = 0;
    bool boughtKey = false, replayed = false;
    int restarts = 0;
    eg::test::TempDir kept{"eggfront-playthrough"};
    std::vector<std::string> errors;

    void SetUp() override {
        eg::test::ResetStartupState();
        DeviceClock::SetNowUtcSeconds([this] { return now; });
    }
    void TearDown() override {
        if (driver) CollectErrors();
        driver.reset();
        DeviceClock::SetNowUtcSeconds({});
        eg::test::ResetStartupState();
    }

    TestDriver& d() { return *driver; }
    UserForeverData& save() const { return *GameData::userForeverData; }
    WarManager& war() const { return *WarManager::Instance(); }

    /// A new process on the data folder's contents (none on a fresh install).
    void Launch(const fs::path& from = {}) {
        driver = std::make_unique<TestDriver>();
        if (!from.empty()) fs::copy(from, d().dataDir(), fs::copy_options::recursive);
        // The player meets the tutorial and the loading screen as they come.
        ASSERT_TRUE(eg::test::StartGame(d(), {.atLeast = 0, .leaveTutorial = false, .settle = false}));
    }
    /// Closes the window: the app pauses (which saves) and the process ends; its data folder is
    /// kept in `into`.
    void CloseApp(const fs::path& into) {
        d().engine().scene().sendAppPause(true);
        CollectErrors();
        fs::copy(d().dataDir(), into, fs::copy_options::recursive);
        driver.reset();
    }
    void CollectErrors() {
        for (const auto& line : d().log().lines()) {
            if (line.level == eg::LogLevel::Error) errors.push_back(line.text);
        }
    }

    void Press(const std::string& path) { eg::test::PressAsPlayer(d(), path); }
    bool Shown(const std::string& path) const {
        const eg::Object* o = driver->find(path);
        return o && o->activeInHierarchy();
    }
    bool Pressable(const std::string& path) const {
        if (!Shown(path)) return false;
        auto* b = driver->find(path)->getComponent<eg::Button>();
        return b && b->isInteractable();
    }

    /// The saved file agrees with the live records on what the player has earned.
    void ExpectSavedAsLive(const std::string& when) {
        SCOPED_TRACE(when);
        auto file = ReadWrite::ReadUserdata();
        ASSERT_TRUE(file && file->userForeverData) << "no save on disk";
        const UserForeverData& s = *file->userForeverData;
        EXPECT_FLOAT_EQ(s.currentCoin, save().currentCoin);
        EXPECT_EQ(s.currentGem, save().currentGem);
        EXPECT_EQ(s.timeline, save().timeline);
        EXPECT_EQ(s.currentLevel, save().currentLevel);
        EXPECT_EQ(s.enemylevel, save().enemylevel);
        EXPECT_EQ(s.mylevel, save().mylevel);
        EXPECT_EQ(s.foodLevel, save().foodLevel);
        EXPECT_EQ(s.hpLevel, save().hpLevel);
        EXPECT_EQ(s.soldierLevel2, save().soldierLevel2);
        EXPECT_EQ(s.soldierLevel3, save().soldierLevel3);
        EXPECT_EQ(s.dungeonsKey, save().dungeonsKey);
    }

    /// What the tutorial shows the player: its target while the arrow or the spotlight is up.
    std::string Guided() const {
        if (!Shown("UI/tutorial/overlay/arrow") && !Shown("UI/tutorial/overlay/mask")) return "<none>";
        return eg::test::TutorialTarget();
    }
    /// Checks that the arrow stands over what the tutorial points at, then presses it.
    void FollowTheArrowOnce() {
        const std::string target = Guided();
        ASSERT_NE(target, "<none>");
        const eg::Object* arrow = Tutorial::Instance()->arrow.get();
        ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "no arrow over " << target;
        const eg::Vec3 a = arrow->position();
        const eg::Vec3 t = d().find(target)->position();
        EXPECT_NEAR(a.x, t.x, 1.0f) << "the arrow stands over " << target;
        EXPECT_GT(a.y, t.y) << "the arrow points down at " << target;
        Press(target);
        d().frames(3);
    }
    /// Follows the tutorial's arrow on the screens between battles, until it points at nothing or
    /// at the battle button (which the next battle presses).
    void FollowTheArrow() {
        const TutorialDatas& t = *GameData::tutorialDatas;
        if (t.isPoint1 && t.isSoldier2 && t.isGoEvolution && t.isPoint3 && t.isPoint4 && t.isSkill &&
            Guided() == "<none>")
            return;  // every step has been shown
        for (int step = 0; step < 10; ++step) {
            d().seconds(1.6);  // a step that waits for a screen change points 1.5 s after it
            const std::string target = Guided();
            if (target == "<none>" || target == std::string(kHome) + "/go") return;
            FollowTheArrowOnce();
            if (HasFailure()) return;
        }
        ADD_FAILURE() << "the tutorial points on and on";
    }
    /// The loading transition of a base-level rise or a chapter change, from its opening to its end.
    void AwaitTransition() {
        for (int i = 0; i < 10 && !Shown("UI/msg/msg_loading"); ++i) d().frames(1);
        EXPECT_TRUE(Shown("UI/msg/msg_loading")) << "the transition";
        for (int i = 0; i < 20 && Shown("UI/msg/msg_loading"); ++i) d().seconds(0.25);
        EXPECT_FALSE(Shown("UI/msg/msg_loading"));
        eg::test::AwaitMap(d());
    }
    void OpenTab(const std::string& tab) {
        Press("UI/main/bottom/tap/" + tab);
        d().seconds(0.3);
        ASSERT_TRUE(Shown("UI/scenes/" + tab)) << tab;
    }

    /// The coins a cost label asks for ("<sprite=0> 1.5K").
    static float Cost(const std::string& label) {
        const size_t digits = label.find_first_of("0123456789");
        if (digits == std::string::npos) return 0;
        size_t used = 0;
        float value = std::stof(label.substr(digits), &used);
        const std::string unit = label.substr(digits + used);
        for (const auto& [suffix, factor] : {std::pair{"K", 1e3f}, {"M", 1e6f}, {"B", 1e9f}, {"T", 1e12f}})
            if (unit == suffix) value *= factor;
        return value;
    }

    /// On the upgrade screen: the base-level rise whenever it is affordable, else the cheapest
    /// affordable upgrade, until nothing more can be bought.
    void BuyUpgrades() {
        OpenTab("upgrades");
        const std::string screen = "UI/scenes/upgrades/";
        for (int bought = 0; bought < 200; ++bought) {
            if (Pressable(screen + "select/upgread_btn")) {
                const int level = save().mylevel;
                Press(screen + "select/upgread_btn");
                AwaitTransition();
                ASSERT_EQ(save().mylevel, level + 1) << "the base level rises";
                ExpectSavedAsLive("after a base-level rise");
                FollowTheArrow();
                OpenTab("upgrades");
                continue;
            }
            std::string cheapest;
            float lowest = 0;
            for (const char* button : {"duck/soldier2/bottom/btn", "duck/soldier3/bottom/btn",
                                       "property/food/btn", "property/hp/btn"}) {
                const std::string path = screen + button;
                if (!Pressable(path)) continue;
                const float cost = Cost(d().text(path + "/text"));
                if (cheapest.empty() || cost < lowest) {
                    cheapest = path;
                    lowest = cost;
                }
            }
            if (cheapest.empty()) break;
            const float coins = save().currentCoin;
            Press(cheapest);
            d().frames(2);
            ASSERT_LT(save().currentCoin, coins) << cheapest << " was bought";
            ASSERT_GE(save().currentCoin, 0);
        }
        ExpectSavedAsLive("after the upgrades");
        OpenTab("home");
    }

    /// Plays the battle under way through the HUD to its end: soldiers sent by the HUD's buttons,
    /// the free skill used and, after the tutorial's battles, the speed-up pressed (normal battles
    /// only).
    void PlayBattle() {
        const std::string hud = "UI/scenes/war/";
        int sent = 0;
        const double until = eg::Time::time() + 900;
        while (war().isStart && eg::Time::time() < until) {
            if (Guided() == hud + "panel/skill/btn" && !war().isFreeSkill &&
                Pressable(hud + "panel/skill/btn"))
                FollowTheArrowOnce();
            for (const char* slot : {"panel/soldier3/btn", "panel/soldier2/btn", "panel/soldier1/btn"})
                if (war().isStart && Pressable(hud + slot)) {
                    Press(hud + slot);
                    ++sent;
                }
            // The first use of the skill is free; later ones ask for a video, which this player skips.
            if (war().isStart && !war().isFreeSkill && Pressable(hud + "panel/skill/btn"))
                Press(hud + "panel/skill/btn");
            // The tutorial's first battles are fought out until the schedule's enemies are gone,
            // which starts the rush by itself; later the player presses it once soldiers walk.
            const bool fightOut = save().timeline == 1 && save().currentLevel <= 3;
            if (war().isStart && !fightOut && sent >= 3 && !war().isSpeed && Pressable(hud + "speed"))
                Press(hud + "speed");
            d().frames(1);
        }
        ASSERT_FALSE(war().isStart) << "the battle did not end";
    }

    /// A battle the player leaves after sending a few soldiers: the enemy wins, the coins of the
    /// kills so far are paid all the same, and the stage stays.
    void LoseAway() {
        const int chapter = save().timeline, stage = save().currentLevel;
        Press(std::string(kHome) + "/go");
        ASSERT_TRUE(war().isStart);
        const std::string soldier = "UI/scenes/war/panel/soldier1/btn";
        const double away = eg::Time::time() + 8, until = eg::Time::time() + 900;
        while (war().isStart && eg::Time::time() < until) {
            if (eg::Time::time() < away && Pressable(soldier)) Press(soldier);
            d().frames(1);
        }
        ASSERT_FALSE(war().isStart) << "the enemy never reached the egg";
        ASSERT_FALSE(war().iswin);
        ++lost;
        d().seconds(3);
        ASSERT_GT(war().coin, 0) << "the kills before the player left dropped coins";
        CollectAfterBattle(false, chapter, stage);
        ASSERT_TRUE(Shown(kHome));
    }

    /// Picks a stage on the home map by its slot, as a player does to play an earlier stage again.
    void PickStage(int stage) {
        Press(std::string(kHome) + "/stages/container/slot" + std::to_string(stage));
        eg::test::AwaitMap(d());
        ASSERT_EQ(save().currentLevel, stage);
        EXPECT_EQ(d().spriteName(std::string(kHome) + "/stages/container/slot" + std::to_string(stage)),
                  "ui_btn1")
            << "the picked stage is current";
    }

    /// A battle of the current stage from the home screen's battle button to home again.
    void Fight() {
        const int chapter = save().timeline, stage = save().currentLevel;
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " stage " + std::to_string(stage));
        if (Guided() != "<none>") {
            FollowTheArrowOnce();
        } else {
            Press(std::string(kHome) + "/go");
        }
        ASSERT_TRUE(war().isStart) << "the battle did not start";
        d().frames(2);
        ASSERT_TRUE(Shown("UI/scenes/war"));
        PlayBattle();
        const bool win = war().iswin;
        win ? ++won : ++lost;
        d().seconds(3);  // the egg sinks
        CollectAfterBattle(win, chapter, stage);
    }

    /// The end-of-battle window's buttons, as the player presses them; then back home.
    void CollectAfterBattle(bool win, int chapter, int stage) {
        const std::string window = kEndwar;
        const float coins = save().currentCoin;
        const float earned = war().coin;
        if (Shown(window + "pass") && chapter == 6) {
            Press(window + "pass/btn");
            d().seconds(0.5);
            EXPECT_EQ(save().timeline, 6) << "there is no chapter after the last";
            EXPECT_FLOAT_EQ(save().currentCoin, coins + std::nearbyint(earned)) << "the last pass pays";
        } else if (Shown(window + "pass")) {
            Press(window + "pass/btn");
            AwaitTransition();
            EXPECT_EQ(save().timeline, chapter + 1) << "the pass leads to the next chapter";
            EXPECT_EQ(save().currentLevel, 1);
        } else if (earned > 0) {
            ASSERT_TRUE(Shown("UI/msg/msg_endwar")) << "the result window";
            EXPECT_EQ(Shown(window + "text"), win) << "the win text only after a win";
            // Now and then the player doubles the coins with a video, when offered, and once in a
            // while closes the video early, which pays nothing and leaves the window open.
            const bool offered = Shown(window + "end/AdBtn");
            if (offered && (won + lost) % 20 == 7) {
                Press(window + "end/AdBtn");
                d().frames(2);
                ASSERT_TRUE(Shown(kRewarded));
                Press(std::string(kRewarded) + "/close");
                d().seconds(1);
                ++adsClosed;
                EXPECT_FLOAT_EQ(save().currentCoin, coins) << "a closed video pays nothing";
                ASSERT_TRUE(Shown("UI/msg/msg_endwar")) << "the window waits for the player";
            }
            const bool watch = offered && (won + lost) % 10 == 7;
            if (watch) {
                Press(window + "end/AdBtn");
                WatchTheVideo();
                EXPECT_FLOAT_EQ(save().currentCoin, coins + std::nearbyint(earned + earned)) << "paid double";
            } else {
                Press(window + (Shown(window + "end/award") ? "end/award" : "end/okBtn"));
                d().seconds(0.5);
                EXPECT_FLOAT_EQ(save().currentCoin, coins + std::nearbyint(earned)) << "paid once";
            }
        }
        eg::test::AwaitMap(d());
        d().seconds(0.5);
        ASSERT_TRUE(Shown(kHome)) << "back home after the battle";
        EXPECT_GE(save().currentCoin, 0);
        if (win && save().timeline == chapter) {
            EXPECT_EQ(save().currentLevel, std::min(stage + 1, 10)) << "a win moves the stage on";
        } else if (!win) {
            EXPECT_EQ(save().currentLevel, stage) << "a loss keeps the stage";
        }
        if (earned > 0) ExpectSavedAsLive("after a battle");
    }

    /// A rewarded video from the local ad network, watched to its end and claimed.
    void WatchTheVideo() {
        d().frames(2);
        ASSERT_TRUE(Shown(kRewarded)) << "the video is on screen";
        for (int i = 0; i < 80 && !Shown(std::string(kRewarded) + "/claim"); ++i) d().seconds(0.25);
        Press(std::string(kRewarded) + "/claim");
        d().seconds(1);
        ++adsWatched;
    }

    /// The task slide's claim whenever the current task is done.
    void ClaimTasks() {
        const std::string slide = "UI/main/top/task/slide";
        for (int i = 0; i < 6 && Pressable(slide); ++i) {
            const int gems = save().currentGem;
            Press(slide);
            d().seconds(0.5);
            EXPECT_EQ(save().currentGem, gems + 40) << "a task pays 40 gems";
            ++tasksClaimed;
        }
    }

    /// On the card screen: the largest draw the gems allow, then every card that has the copies
    /// for its next level raised from its tile.
    void DrawCards() {
        if (save().currentGem < 100) return;
        OpenTab("card");
        const std::string screen = "UI/scenes/card/";
        for (int draw = 0; draw < 20; ++draw) {
            const bool ten = Pressable(screen + "buyTenCard");
            if (!ten && !Pressable(screen + "buyCard")) break;
            const int gems = save().currentGem;
            Press(screen + (ten ? "buyTenCard" : "buyCard"));
            d().seconds(0.3);
            EXPECT_EQ(save().currentGem, gems - (ten ? 950 : 100));
            cardsDrawn += ten ? 10 : 1;
            ASSERT_TRUE(Shown("UI/msg/msg_getcard"));
            Press("UI/msg/msg_getcard/main/ok");
            d().seconds(0.5);
        }
        eg::Object* tiles = d().find(screen + "list/scroll");
        ASSERT_NE(tiles, nullptr);
        for (int round = 0; round < 40; ++round) {
            std::string ready;
            for (int i = 0; i < tiles->childCount() && ready.empty(); ++i) {
                eg::Object* tile = tiles->child(i);
                if (tile->activeInHierarchy() && tile->find("up") && tile->find("up")->activeInHierarchy())
                    ready = screen + "list/scroll/" + tile->name();
            }
            if (ready.empty()) break;
            Press(ready);
            d().seconds(0.3);
            ASSERT_TRUE(Shown("UI/msg/msg_details"));
            Press("UI/msg/msg_details/main/btn");
            d().seconds(0.5);
            ++cardsRaised;
        }
        ExpectSavedAsLive("after the cards");
        OpenTab("home");
    }

    /// A dungeon from the dungeon screen: its entry, the entry window's highest level, the battle
    /// and the reward window. With no key left the entry offers a video for one.
    void PlayDungeon(int dungeon) {
        SCOPED_TRACE("dungeon " + std::to_string(dungeon));
        OpenTab("dungeons");
        const std::string entry = "UI/scenes/dungeons/controller/dungeon" + std::to_string(dungeon) + "/btn";
        if (save().dungeonsKey <= 0) {
            ASSERT_TRUE(Shown(entry + "/ad")) << "no key: the entry offers a video";
            Press(entry);
            WatchTheVideo();
            ASSERT_EQ(save().dungeonsKey, 1) << "the video pays a key";
        }
        const int keys = save().dungeonsKey, gems = save().currentGem;
        Press(entry);
        d().seconds(0.3);
        ASSERT_TRUE(Shown("UI/msg/msg_godungeons"));
        const std::string window = "UI/msg/msg_godungeons/main/";
        for (int i = 0; i < 10 && Pressable(window + "level/right"); ++i) {
            Press(window + "level/right");
            d().frames(1);
        }
        // In the second dungeon the player leads the first race instead of the one offered.
        const bool otherRace = dungeon == 2 && Pressable(window + "race/left");
        if (otherRace) {
            for (int i = 0; i < 10 && Pressable(window + "race/left"); ++i) {
                Press(window + "race/left");
                d().frames(1);
            }
            EXPECT_FALSE(Pressable(window + "race/left")) << "the first race is the end of the list";
        }
        Press(window + "okBtn");
        for (int i = 0; i < 60 && !war().isStart; ++i) d().frames(1);
        ASSERT_TRUE(war().isStart && war().isDungeons) << "the dungeon battle did not start";
        EXPECT_TRUE(!otherRace || war().myRace == "human") << war().myRace;
        PlayBattle();
        const bool win = war().iswin;
        d().seconds(3);
        if (win) {
            ++dungeonsWon;
            ASSERT_TRUE(Shown("UI/msg/msg_enddungeons")) << "the reward window";
            const bool watch = dungeonsWon % 2 == 0;
            Press(std::string("UI/msg/msg_enddungeons/main/") + (watch ? "AdBtn" : "okBtn"));
            if (watch) WatchTheVideo();
            d().seconds(1);
            eg::test::AwaitMap(d());
            EXPECT_EQ(save().currentGem, gems + (watch ? 80 : 40));
            EXPECT_EQ(save().dungeonsKey, keys - 1) << "a win spends the key";
        } else {
            ++dungeonsLost;
            d().seconds(1);
            eg::test::AwaitMap(d());
            EXPECT_EQ(save().dungeonsKey, keys) << "a loss keeps the key";
        }
        EXPECT_TRUE(Shown("UI/scenes/dungeons")) << "back on the dungeon screen";
        ExpectSavedAsLive("after a dungeon");
        OpenTab("home");
    }

    /// Between two battles: the tutorial first, then the tasks, the upgrades, the cards and now and
    /// then a dungeon.
    void BetweenBattles() {
        FollowTheArrow();
        // While the tour's arrow rests on the battle button, that is all the player can press.
        if (Guided() != "<none>") return;
        ClaimTasks();
        if (save().isUnlockUpgrades) BuyUpgrades();
        if (save().isUnlockCard) DrawCards();
        // A dungeon every fourth battle, the two in turn, while keys last (and one key bought with
        // a video).
        if (save().isUnlockDungeons && (won + lost) % 4 == 0 && (save().dungeonsKey > 0 || !boughtKey)) {
            boughtKey = boughtKey || save().dungeonsKey <= 0;
            PlayDungeon(1 + (dungeonsWon + dungeonsLost) % 2);
        }
    }

    /// The shop's daily video watched while the day allows, then the first milestone claimed.
    void UseTheShop() {
        OpenTab("shop");
        const std::string screen = "UI/scenes/shop/";
        EXPECT_EQ(d().text(screen + "frame/btn/text"), "5/5") << "a new day's five videos";
        for (int left = 5; left > 0; --left) {
            ASSERT_TRUE(Pressable(screen + "frame/btn"));
            const int gems = save().currentGem;
            Press(screen + "frame/btn");
            WatchTheVideo();
            EXPECT_EQ(save().currentGem, gems + 100) << "the daily video pays";
            EXPECT_EQ(d().text(screen + "frame/btn/text"), std::to_string(left - 1) + "/5");
        }
        EXPECT_FALSE(Pressable(screen + "frame/btn")) << "no more today";
        ASSERT_TRUE(Pressable(screen + "milestones/btnt1")) << "five videos watched";
        const int gems = save().currentGem;
        Press(screen + "milestones/btnt1");
        d().seconds(0.5);
        EXPECT_EQ(save().currentGem, gems + 100);
        EXPECT_TRUE(Shown(screen + "milestones/btnt1/tick")) << "claimed";
        ExpectSavedAsLive("after the shop");
        OpenTab("home");
    }

    /// Opens the settings from the top bar and picks a language from its panel; the game reloads.
    void ChooseLanguage(const std::string& code) {
        Progress was = Now();
        Press("UI/main/top/setting");
        d().seconds(0.5);
        Press("UI/msg/msg_setting/main/languageBtn");
        d().frames(2);
        Press("UI/msg/msg_setting/language/panel/" + code);
        ASSERT_TRUE(eg::test::FinishStartUp(d().engine(), {.atLeast = 0.5, .leaveTutorial = false}));
        ASSERT_TRUE(Shown(kHome));
        EXPECT_EQ(EnumType::ToString(save().thisLanguage), code);
        // The reload is a start-up of its own: everything else is as it was.
        was.forever.thisLanguage = save().thisLanguage;
        ExpectResumed(was, true);
    }

    /// The settings: the sound switched off, then the language changed to French, then to English,
    /// which the player keeps.
    void ChangeSettings() {
        Press("UI/main/top/setting");
        d().seconds(0.5);
        const std::string window = "UI/msg/msg_setting/main/";
        ASSERT_TRUE(Shown("UI/msg/msg_setting"));
        ASSERT_TRUE(save().sound);
        EXPECT_TRUE(Shown(window + "sound/cell/on"));
        Press(window + "sound");
        d().frames(2);
        EXPECT_FALSE(save().sound);
        EXPECT_TRUE(Shown(window + "sound/cell/off"));
        EXPECT_FALSE(Shown(window + "sound/cell/on"));
        Press(window + "close");
        d().seconds(0.5);
        auto file = ReadWrite::ReadUserdata();
        ASSERT_TRUE(file && file->userForeverData);
        EXPECT_FALSE(file->userForeverData->sound) << "the switch is saved";

        // The task slide's title in the language of a fresh install, then in each chosen one.
        const std::string title = "UI/main/top/task/slide/title";
        const std::string first = d().text(title);
        ChooseLanguage("fr");
        EXPECT_TRUE(d().text(title).starts_with("Tâches du jour")) << d().text(title);
        EXPECT_NE(d().text(title), first);
        EXPECT_FALSE(save().sound) << "the settings survive the reload";
        ChooseLanguage("en");
        EXPECT_TRUE(d().text(title).starts_with("Daily tasks")) << d().text(title);
    }

    /// What a player expects to find again after closing the app.
    struct Progress {
        UserForeverData forever;
        UserCardData cards;
        TutorialDatas tutorial;
        UserTaskData tasks;
        UserDungeons dungeons;
        float addAtk = 0, addHp = 0;
    };
    Progress Now() const {
        return {save(),
                *GameData::userCardData,
                *GameData::tutorialDatas,
                *GameData::userTaskData,
                *GameData::userDungeons,
                MiscData::AddAtk,
                MiscData::AddHp};
    }
    /// The game after a restart shows the progress it had before.
    void ExpectResumed(const Progress& was, bool sameDay) {
        const UserForeverData& f = was.forever;
        EXPECT_FALSE(Shown("UI/tutorial/overlay/intro"));
        ASSERT_TRUE(Shown(kHome)) << "a returning player starts at home";
        EXPECT_EQ(Guided(), "<none>") << "no tutorial step again";
        EXPECT_EQ(save().timeline, f.timeline);
        EXPECT_EQ(save().currentLevel, f.currentLevel);
        EXPECT_EQ(save().enemylevel, f.enemylevel);
        EXPECT_EQ(save().isPass, f.isPass);
        EXPECT_FLOAT_EQ(save().currentCoin, f.currentCoin);
        EXPECT_EQ(save().currentGem, f.currentGem);
        EXPECT_EQ(save().mylevel, f.mylevel);
        EXPECT_EQ(save().foodLevel, f.foodLevel);
        EXPECT_EQ(save().hpLevel, f.hpLevel);
        EXPECT_EQ(save().soldierLevel2, f.soldierLevel2);
        EXPECT_EQ(save().soldierLevel3, f.soldierLevel3);
        EXPECT_EQ(save().dungeonsKey, f.dungeonsKey);
        EXPECT_EQ(save().sound, f.sound);
        EXPECT_EQ(save().thisLanguage, f.thisLanguage);
        EXPECT_EQ(GameData::userCardData->cardLevel, was.cards.cardLevel);
        EXPECT_EQ(GameData::userCardData->cardExp, was.cards.cardExp);
        EXPECT_EQ(GameData::userCardData->cardData.size(), was.cards.cardData.size());
        for (const auto& [type, card] : was.cards.cardData) {
            ASSERT_TRUE(GameData::userCardData->cardData.contains(type));
            EXPECT_EQ(GameData::userCardData->cardData[type].level, card.level);
            EXPECT_EQ(GameData::userCardData->cardData[type].num, card.num);
        }
        EXPECT_FLOAT_EQ(MiscData::AddAtk, was.addAtk) << "the cards' bonus";
        EXPECT_FLOAT_EQ(MiscData::AddHp, was.addHp);
        const TutorialDatas& t = *GameData::tutorialDatas;
        EXPECT_TRUE(t.isFrastOpen == was.tutorial.isFrastOpen && t.isPoint1 == was.tutorial.isPoint1 &&
                    t.isPoint3 == was.tutorial.isPoint3 && t.isPoint4 == was.tutorial.isPoint4 &&
                    t.isGoEvolution == was.tutorial.isGoEvolution && t.isSkill == was.tutorial.isSkill);
        EXPECT_EQ(GameData::userDungeons->levelList, was.dungeons.levelList);
        if (sameDay) {
            EXPECT_EQ(save().AdNum, f.AdNum);
            EXPECT_EQ(save().freeAd, f.freeAd);
            EXPECT_EQ(GameData::userTaskData->index, was.tasks.index);
            EXPECT_EQ(GameData::userTaskData->num, was.tasks.num) << "the task's progress";
        }
        EXPECT_EQ(d().text("UI/main/top/t/coin/text"), Utility::CaculateStringNum(f.currentCoin, false))
            << "the coin counter";
        EXPECT_TRUE(d().text("UI/main/top/title").ends_with(" " + std::to_string(f.currentLevel)))
            << "the stage shown: " << d().text("UI/main/top/title");
    }
    /// Closes the app and starts it again on its data folder at the device time `at`.
    void Restart(int64_t at) {
        const fs::path folder = kept.path / std::to_string(++restarts);
        CloseApp(folder);
        now = at;
        Launch(folder);
        d().seconds(2);
    }

    /// Stages of the current chapter fought until the chapter changes (the last chapter: until its
    /// tenth stage is won).
    void PlayChapter() {
        const int chapter = save().timeline;
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        for (int battle = 0; battle < 60 && save().timeline == chapter; ++battle) {
            if (chapter == 6 && save().isPass) return;
            BetweenBattles();
            if (HasFatalFailure()) return;
            // Once the player is called away soon after starting a battle.
            if (chapter == 2 && battle == 0) LoseAway();
            if (HasFatalFailure()) return;
            // Once the player plays the first stage again for its coins, then goes back on.
            if (chapter == 2 && save().currentLevel == 6 && !replayed) {
                replayed = true;
                const int furthest = save().enemylevel;
                PickStage(1);
                Fight();
                EXPECT_EQ(save().enemylevel, furthest) << "a replay keeps the furthest stage";
                PickStage(furthest);
                if (HasFatalFailure()) return;
            }
            Fight();
            if (HasFatalFailure()) return;
        }
        if (chapter < 6) {
            ASSERT_EQ(save().timeline, chapter + 1) << "the chapter was not won";
        } else {
            ASSERT_TRUE(save().isPass) << "the last chapter was not won";
        }
    }
};

TEST_F(Playthrough, AFreshInstallIsPlayedThroughSixChaptersAsAPlayerPlaysIt) {
    const auto started = std::chrono::steady_clock::now();
    Launch();
    ASSERT_TRUE(Shown("UI/tutorial/overlay/intro")) << "a new player sees the intro";
    // The clip, then the transition to the player's race.
    for (int i = 0; i < 60 && eg::test::TutorialTarget() == "<none>"; ++i) d().seconds(0.25);
    EXPECT_FALSE(Shown("UI/tutorial/overlay/intro"));
    ASSERT_TRUE(Shown(kHome));
    EXPECT_EQ(eg::test::TutorialTarget(), "UI/scenes/home/go");

    for (int chapter = 1; chapter <= 3; ++chapter) {
        PlayChapter();
        if (HasFatalFailure()) return;
    }

    // Halfway the player closes the window and comes back an hour later.
    const Progress halfway = Now();
    Restart(now + 3600);
    ExpectResumed(halfway, true);
    ExpectSavedAsLive("after the restart");
    PlayChapter();
    if (HasFatalFailure()) return;

    // The evening's last battle is left half-way: the player closes the app in the middle of it.
    // The next morning is a new day for the shop and the task chain.
    const int tasksYesterday = tasksClaimed;
    const Progress yesterday = Now();
    Press(std::string(kHome) + "/go");
    ASSERT_TRUE(war().isStart);
    for (int i = 0; i < 120; ++i) {
        if (Pressable("UI/scenes/war/panel/soldier1/btn")) Press("UI/scenes/war/panel/soldier1/btn");
        d().frames(1);
    }
    ASSERT_TRUE(war().isStart) << "still fighting";
    Restart(Utc(2026, 5, 5, 8));
    ExpectResumed(yesterday, false);
    EXPECT_DOUBLE_EQ(eg::Time::timeScale(), 1) << "the game starts at its normal pace";
    EXPECT_EQ(save().freeAd, 5);
    EXPECT_EQ(save().AdNum, 0);
    EXPECT_FALSE(save().getAd5);
    EXPECT_EQ(GameData::userTaskData->index, 0) << "the task chain starts again";
    ASSERT_TRUE(Shown("UI/main/top/task/slide"));
    EXPECT_TRUE(d().text("UI/main/top/task/slide/title").ends_with(" 0/5"));
    UseTheShop();
    ChangeSettings();
    if (HasFatalFailure()) return;
    for (int chapter = 5; chapter <= 6; ++chapter) {
        PlayChapter();
        if (HasFatalFailure()) return;
    }
    const TutorialDatas& steps = *GameData::tutorialDatas;
    EXPECT_TRUE(steps.isPoint1 && steps.isPoint3 && steps.isPoint4 && steps.isGoEvolution &&
                steps.isSoldier2 && steps.isSkill)
        << "every step of the tutorial was shown";
    EXPECT_GT(tasksYesterday, 0);
    EXPECT_GT(tasksClaimed, tasksYesterday) << "tasks claimed on the new day";
    EXPECT_GT(cardsDrawn, 0);
    EXPECT_GE(dungeonsWon + dungeonsLost, 2);
    ExpectSavedAsLive("at the end");

    // The game as the player leaves it is the game the next start shows.
    const Progress last = Now();
    Restart(now + 600);
    ExpectResumed(last, true);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "[ playthrough ] battles won %d, lost %d; dungeons won %d, lost %d; %d cards drawn, %d "
        "raised, %d tasks claimed, %d videos watched, %d closed; %.1f s\n",
        won, lost, dungeonsWon, dungeonsLost, cardsDrawn, cardsRaised, tasksClaimed, adsWatched, adsClosed,
        seconds);
    for (const auto& e : errors) ADD_FAILURE() << "error logged: " << e;
}

}  // namespace
