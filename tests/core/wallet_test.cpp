// The coin and gem wallet: rounding of coin gains, which operations save, refusals, and when the
// top bar's counters are refreshed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UItop.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "ui/effects/UIVFXManager.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

// Stands in for the top bar: notes every counter it is sent, and whether the save file existed then.
class TopBarProbe : public eg::Component {
  public:
    // One refresh message as it reached the probe. The entries keep arrival order, which the order
    // checks below rely on.
    struct Seen {
        std::string name;
        float num;
        // Sampled while the message is being handled, so it tells whether the write came before or
        // after the refresh within one wallet call. It only means something for the first save of
        // a test, since the file stays once written.
        bool savedBefore;
    };
    std::vector<Seen> seen;

    // Runs inside the wallet call that sends the message: the tests look at the list right after
    // the call without running a frame.
    void OnTop(std::shared_ptr<UItop> args) {
        seen.push_back({args->name, args->Num, fs::exists(ReadWrite::UserdataFile())});
    }
};

// gtest builds a new fixture for every test, so each one has its own driver, scene and probe. The
// wallet is called directly, and the outcome is read from the static game data, the save file and
// the probe.
class WalletTest : public testing::Test {
  protected:
    // Must stay the first member: engine and data below are initialised from it, and members are
    // built in the order they are declared.
    eg::test::TestDriver driver;
    eg::Engine* const engine = &driver.engine();
    const fs::path data = driver.dataDir();
    UserProfileManager* wallet = nullptr;
    TopBarProbe* top = nullptr;

    void SetUp() override {
        // The save path and the game data are static and outlive a test, so both are set again
        // here before any component is created. Otherwise the balances of the previous test would
        // carry over.
        ReadWrite::SetDataFolder(data);
        GameData::Reset();

        auto& scene = engine->scene();
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        scene.createObject("Game")->addComponent<GameSaver>();
        top = scene.createObject("top")->addComponent<TopBarProbe>();
        // Registered after the event manager's object exists and before the wallet is created, so
        // the probe is already listening at the wallet's first operation.
        EventManagerCustom::StartListening<UItop>(EventName::EVENT_REFRESH_MAINUI,
                                                  EventListener<UItop>(top, &TopBarProbe::OnTop));
        wallet = scene.createObject("[Manager]")->addComponent<UserProfileManager>();
    }

    // Left out of SetUp because its presence changes the result: with the manager in the scene, a
    // gain with the effect sends no counter at once; without it, the counter goes out immediately.
    void AddEffects() { engine->scene().createObject("UIVFXManager")->addComponent<UIVFXManager>(); }

    // Tests only that the file exists. That is enough to say "this operation saved" as long as
    // nothing wrote the file earlier in the same test.
    static bool Saved() { return fs::exists(ReadWrite::UserdataFile()); }

    // The balances as the save file holds them.
    static std::optional<std::pair<float, int>> SavedBalances() {
        // Reads the file back instead of looking at GameData, so a balance changed only in memory
        // does not pass for a saved one.
        auto file = ReadWrite::ReadUserdata();
        // Empty both when the file can't be read and when it lacks the section with the balances;
        // callers assert on the result before using it.
        if (!file || !file->userForeverData) return std::nullopt;
        return std::make_pair(file->userForeverData->currentCoin, file->userForeverData->currentGem);
    }
};

// One row of the table: the starting balances, one operation, and everything expected afterwards.
// The rows are filled by position, so a new field has to go in the same place in every row.
struct WalletCase {
    const char* name;
    float coin;  // balances before the operation
    int gem;
    bool withEffects;  // the screen effects manager exists
    // Gains return nothing, so their wrappers yield nullopt, which equals the {} in the result
    // column. Spends and checks yield the wallet's own bool, so a refusal (false) stays distinct
    // from having no result.
    std::function<std::optional<bool>(UserProfileManager&)> run;
    std::optional<bool> result;
    float coinAfter;
    int gemAfter;
    bool saves;
    // The counter sent at once ("" for none) and its value.
    std::string refreshed;
    // Compared only when a counter name is given; rows with "" put 0 here as filler.
    float refreshedNum;
};

class WalletRules : public WalletTest, public testing::WithParamInterface<WalletCase> {};

TEST_P(WalletRules, ChangeSaveAndRefresh) {
    const WalletCase& c = GetParam();
    // The balances are written straight into the game data. Going through the wallet would save
    // and refresh, and both would then be counted against the operation under test.
    GameData::userForeverData->currentCoin = c.coin;
    GameData::userForeverData->currentGem = c.gem;
    if (c.withEffects) AddEffects();

    EXPECT_EQ(c.run(*wallet), c.result);
    // Exact float comparison works because the expected balances, 9.5 included, have exact binary
    // values.
    EXPECT_EQ(GameData::GetCoin(), c.coinAfter);
    EXPECT_EQ(GameData::GetGem(), c.gemAfter);
    EXPECT_EQ(Saved(), c.saves);
    if (c.saves) {
        auto saved = SavedBalances();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->first, c.coinAfter);
        EXPECT_EQ(saved->second, c.gemAfter);
    }
    if (c.refreshed.empty()) {
        EXPECT_TRUE(top->seen.empty()) << "no counter is refreshed at once";
    } else {
        // Exactly one message, so a coin operation that also sent the gem counter would fail. The
        // assert also keeps the indexing below from reading an empty list.
        ASSERT_EQ(top->seen.size(), 1u);
        EXPECT_EQ(top->seen[0].name, c.refreshed);
        EXPECT_EQ(top->seen[0].num, c.refreshedNum);
    }
}

// The arguments are captured by value because the returned function runs later, inside the test
// body, when this call's parameters no longer exist.
std::function<std::optional<bool>(UserProfileManager&)> AddCoin(float num, bool special) {
    return [=](UserProfileManager& w) -> std::optional<bool> {
        w.AddCoin(num, special, eg::Vec3{});
        return std::nullopt;
    };
}
std::function<std::optional<bool>(UserProfileManager&)> AddGem(int num, bool special) {
    return [=](UserProfileManager& w) -> std::optional<bool> {
        w.AddGem(num, special);
        return std::nullopt;
    };
}
std::function<std::optional<bool>(UserProfileManager&)> SpendCoin(float num) {
    return [=](UserProfileManager& w) -> std::optional<bool> { return w.SpendCoin(num); };
}
std::function<std::optional<bool>(UserProfileManager&)> SpendGem(int num) {
    return [=](UserProfileManager& w) -> std::optional<bool> { return w.SpendGem(num); };
}
// A pure query: its rows expect the balance unchanged, no save and no counter, whichever way the
// answer goes.
std::function<std::optional<bool>(UserProfileManager&)> CheckCoin(float num) {
    return [=](UserProfileManager& w) -> std::optional<bool> { return w.CheckEnoughCoin(num); };
}

// Non-finite amounts get their own rows because ordinary comparisons don't catch NaN: every
// ordered comparison with it is false, so a plain "balance < amount" test would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Gains that end in a half go to the even number: from 10 coins, 2.5 more gives 12, 3.5 more gives
// 14, and -2.5 gives 8. Spends keep their fraction, so 12 less 2.5 leaves 9.5. Saving differs by
// currency: coin gains, gem gains and gem spends write the file, while a coin spend only refreshes
// the counter. The row names become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletRules,
    testing::Values(
        WalletCase{
            "CoinTieRoundsDownToEven", 10, 0, false, AddCoin(2.5f, false), {}, 12, 0, true, "coin", 12},
        WalletCase{"CoinTieRoundsUpToEven", 10, 0, false, AddCoin(3.5f, false), {}, 14, 0, true, "coin", 14},
        WalletCase{
            "CoinFractionRoundsToNearest", 10, 0, false, AddCoin(7.6f, false), {}, 18, 0, true, "coin", 18},
        WalletCase{
            "NegativeCoinTieRoundsToEven", 10, 0, false, AddCoin(-2.5f, false), {}, 8, 0, true, "coin", 8},
        WalletCase{"CoinBelowHalfWithTheEffectAddsNothingButSaves",
                   10,
                   0,
                   true,
                   AddCoin(0.4f, true),
                   {},
                   10,
                   0,
                   true,
                   "",
                   0},
        WalletCase{
            "CoinWithTheEffectWaitsForTheFirstIcon", 10, 0, true, AddCoin(5, true), {}, 15, 0, true, "", 0},
        WalletCase{"CoinWithTheEffectButNoEffectsRefreshesAtOnce",
                   10,
                   0,
                   false,
                   AddCoin(5, true),
                   {},
                   15,
                   0,
                   true,
                   "coin",
                   15},
        WalletCase{"NotANumberCoinIsRefused", 10, 0, false, AddCoin(kNaN, false), {}, 10, 0, false, "", 0},
        WalletCase{"InfiniteCoinIsRefused", 10, 0, false, AddCoin(kInf, true), {}, 10, 0, false, "", 0},
        WalletCase{"GemGainSaves", 0, 3, false, AddGem(4, false), {}, 0, 7, true, "gem", 7},
        WalletCase{"GemWithTheEffectSavesAndWaitsForTheFirstIcon",
                   0,
                   3,
                   true,
                   AddGem(4, true),
                   {},
                   0,
                   7,
                   true,
                   "",
                   0},
        WalletCase{"SpendingTheWholeBalanceLeavesZeroWithoutSaving", 12, 0, false, SpendCoin(12), true, 0, 0,
                   false, "coin", 0},
        WalletCase{"SpendingIsNotRounded", 12, 0, false, SpendCoin(2.5f), true, 9.5f, 0, false, "coin", 9.5f},
        WalletCase{"SpendingHalfACoinTooMuchIsRefused", 12, 0, false, SpendCoin(12.5f), false, 12, 0, false,
                   "", 0},
        WalletCase{"ANegativeSpendRaisesTheBalance", 12, 0, false, SpendCoin(-3), true, 15, 0, false, "coin",
                   15},
        WalletCase{"NotANumberSpendIsRefused", 12, 0, false, SpendCoin(kNaN), false, 12, 0, false, "", 0},
        WalletCase{"GemSpendSaves", 0, 9, false, SpendGem(9), true, 0, 0, true, "gem", 0},
        WalletCase{"GemSpendTooLargeIsRefused", 0, 9, false, SpendGem(10), false, 0, 9, false, "", 0},
        WalletCase{"EnoughCoinIncludesTheExactBalance", 12, 0, false, CheckCoin(12), true, 12, 0, false, "",
                   0},
        WalletCase{"NotEnoughCoin", 12, 0, false, CheckCoin(12.5f), false, 12, 0, false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The table sees only the state after the call; this test and the next two pin the order of save
// and refresh inside it.
TEST_F(WalletTest, ACoinGainSavesBeforeTheCounterIsRefreshed) {
    wallet->AddCoin(3, false, eg::Vec3{});
    ASSERT_EQ(top->seen.size(), 1u);
    EXPECT_TRUE(top->seen[0].savedBefore);
}

// The reverse of the coin order: no file while the counter is handled, but one by the time the
// call returns.
TEST_F(WalletTest, AGemGainRefreshesTheCounterBeforeSaving) {
    wallet->AddGem(3, false);
    ASSERT_EQ(top->seen.size(), 1u);
    EXPECT_FALSE(top->seen[0].savedBefore);
    EXPECT_TRUE(Saved());
}

TEST_F(WalletTest, AGemSpendRefreshesTheCounterBeforeSaving) {
    // Set directly because earning the gems through AddGem would already write the file, and
    // savedBefore would then be true whatever the spend does.
    GameData::userForeverData->currentGem = 5;
    EXPECT_TRUE(wallet->SpendGem(2));
    ASSERT_EQ(top->seen.size(), 1u);
    EXPECT_FALSE(top->seen[0].savedBefore);
    EXPECT_TRUE(Saved());
}

// Both counters go out even though neither balance was changed through the wallet. The values
// differ, so swapped counters would be noticed.
TEST_F(WalletTest, RefreshSendsCoinThenGem) {
    GameData::userForeverData->currentCoin = 1500;
    GameData::userForeverData->currentGem = 42;
    wallet->Refresh();
    ASSERT_EQ(top->seen.size(), 2u);
    EXPECT_EQ(top->seen[0].name, "coin");
    EXPECT_EQ(top->seen[0].num, 1500);
    EXPECT_EQ(top->seen[1].name, "gem");
    EXPECT_EQ(top->seen[1].num, 42);
}

TEST_F(WalletTest, ARefusedNonFiniteAmountIsLogged) {
    // Created before the call so that the refusal falls within the capture.
    eg::LogCapture log;
    wallet->AddCoin(kNaN, false, eg::Vec3{});
    EXPECT_EQ(log.count("coin credit refused"), 1);
}

TEST_F(WalletTest, WithoutTheSaverAGainIsStillWritten) {
    // The frame lets the requested destruction take effect, and the assert confirms that the saver
    // is gone. The gain must then reach the file without it.
    engine->scene().destroy(&GameSaver::Instance()->object());
    engine->frame();
    ASSERT_EQ(GameSaver::Instance(), nullptr);
    wallet->AddCoin(6, false, eg::Vec3{});
    auto saved = SavedBalances();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->first, 6);
}

}  // namespace
