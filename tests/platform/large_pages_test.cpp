#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/LargePages.h"

namespace {

/// Small blocks, as a crowd allocates them, well past the heap's growth step.
std::vector<std::unique_ptr<char[]>> manySmallBlocks() {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 48 * 256; ++i) blocks.push_back(std::make_unique<char[]>(4000));
    return blocks;
}

#ifdef EG_LARGE_PAGES

/// The kernel's flags for the mapping that holds `address`, from /proc/self/smaps ("" if none).
std::string mappingFlags(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        uintptr_t from = 0, to = 0;
        char dash = 0;
        if (std::istringstream head(line); head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST(LargePages, TheHeapAsksForLargePagesOnWhatItGrewBy) {
    // A kernel built without them refuses the ask; the game says so in its log and runs on small
    // pages, and there is nothing to look at here.
    const bool kernelHasThem =
        static_cast<bool>(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"));
    eg::largepages::start();
    eg::largepages::adviseGrowth();  // whatever earlier tests grew it by
    const auto blocks = manySmallBlocks();
    if (!kernelHasThem) {
        EXPECT_EQ(eg::largepages::adviseGrowth(), 0u);
        return;
    }
    EXPECT_GT(eg::largepages::adviseGrowth(), 0u);
    EXPECT_EQ(eg::largepages::adviseGrowth(), 0u) << "nothing grew since";

    // The highest block lies in what the heap grew by (the lower ones may fill holes in it).
    uintptr_t highest = 0;
    for (const auto& b : blocks) highest = std::max(highest, reinterpret_cast<uintptr_t>(b.get()));
    const std::string flags = mappingFlags(reinterpret_cast<const void*>(highest));
    ASSERT_FALSE(flags.empty()) << "the block lies in no mapping of the process";
    EXPECT_NE(flags.find(" hg"), std::string::npos) << "no ask for huge pages: " << flags;
}

#else

TEST(LargePages, DoNothingUnderAnotherAllocator) {
    eg::largepages::start();
    const auto blocks = manySmallBlocks();
    EXPECT_EQ(eg::largepages::adviseGrowth(), 0u);
}

#endif

}  // namespace
