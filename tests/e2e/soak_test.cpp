// A hundred battles in one process: nothing of a battle may stay behind once it is closed, so the
// memory after the hundredth battle is what it was after the tenth.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "support/GameStart.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;

namespace {

// Hands what the allocators hold for reuse back: the address sanitizer keeps freed blocks in a
// quarantine of 256 MB that a hundred short battles only start to fill, and would otherwise look
// like growth. Done after every battle, so the sanitizer's heap settles early.
void ReleaseFreedMemory() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    malloc_trim(0);
}

long ResidentBytes() {
    ReleaseFreedMemory();
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Bytes the program holds on the heap right now, where the sanitizer counts them; 0 elsewhere.
long LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return 0;
#endif
}

class Soak : public ::testing::Test {
  protected:
    eg::test::TestDriver driver{eg::test::DriverOptions::WithSeed(7)};
    eg::Engine* const engine = &driver.engine();

    void SetUp() override { ASSERT_TRUE(eg::test::StartGame(driver, {.leaveTutorial = false})); }
    void TearDown() override { GameData::Reset(); }

    WarManager& war() const { return *WarManager::Instance(); }
    MapGenerator& map() const { return *MapGenerator::Instance(); }

    /// One battle of the first stage from the home map to the home map again: seeded, opened as
    /// the home map opens it, fought to its end, paid and closed. `send` makes the player send
    /// soldiers of the first kind all along (a win); otherwise the enemy walks in (a loss).
    void Fight(int battle, bool send) {
        auto& save = *GameData::userForeverData;
        save.currentLevel = 1;  // the same stage every time, so every battle costs the same
        eg::Random::seed(1000 + static_cast<uint64_t>(battle));
        map().Close();
        auto opening = map().OpenMap(save.mapName(), 0, "");
        driver.await(opening);
        ASSERT_TRUE(opening.done() && !opening.failed()) << "battle " << battle;
        war().GoWar();
        ASSERT_TRUE(war().isStart) << "battle " << battle;
        const double until = eg::Time::time() + 600;
        while (war().isStart && eg::Time::time() < until) {
            if (send) war().CraftMyIndex(save.mylevel, 1);
            engine->frame();
        }
        ASSERT_FALSE(war().isStart) << "battle " << battle << " did not end";
        ASSERT_EQ(war().iswin, send) << "battle " << battle;
        engine->runSeconds(3);  // the fallen egg sinks
        if (war().coin > 0) {
            war().GetCoin();  // the end-of-battle window pays and closes the battle
            war().CloseWar();
        }
        engine->runSeconds(1);
        ASSERT_TRUE(war().mySoldiers.empty() && war().enemySoldiers.empty()) << "battle " << battle;
        ASSERT_EQ(map().my->childCount() + map().enemy->childCount(), 0) << "battle " << battle;
    }
};

TEST_F(Soak, AHundredBattlesLeaveTheMemoryWhereTenLeftIt) {
    long afterTen = 0;
    long heapAfterTen = 0;
    for (int battle = 1; battle <= 100; ++battle) {
        Fight(battle, battle % 2 == 0);
        if (HasFatalFailure()) return;
        ReleaseFreedMemory();
        if (battle == 10) {
            afterTen = ResidentBytes();
            heapAfterTen = LiveHeapBytes();
        }
    }
    const long afterHundred = ResidentBytes();
    const long heapAfterHundred = LiveHeapBytes();
    if (heapAfterTen > 0)
        std::printf("heap after battle 10: %ld KiB, after battle 100: %ld KiB\n", heapAfterTen / 1024,
                    heapAfterHundred / 1024);
    ASSERT_GT(afterTen, 0) << "no resident size from /proc/self/statm";
    std::printf("resident after battle 10: %ld KiB, after battle 100: %ld KiB\n", afterTen / 1024,
                afterHundred / 1024);
    EXPECT_LE(afterHundred, afterTen + afterTen / 20) << "memory grows from battle to battle";
}

}  // namespace
