#include <gtest/gtest.h>

#include <vector>

#include "platform/core/BoundedRecord.h"

namespace {

TEST(BoundedRecord, ALongSessionKeepsTheRecordUnderItsCapAndTheNewestEntries) {
    std::vector<int> record;
    for (int i = 0; i < 25; ++i) {
        eg::appendBounded(record, i, 8);
        ASSERT_LE(record.size(), 8u);
        EXPECT_EQ(record.back(), i) << "the entry just made is always there";
    }
    // The last drop left the newer half, then the entries that followed it.
    EXPECT_EQ(record, (std::vector<int>{20, 21, 22, 23, 24}));
}

}  // namespace
