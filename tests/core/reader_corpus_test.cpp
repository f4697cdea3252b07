// The save reader and the localization table reader over the fuzzers' committed inputs: the real
// files they started from and every input that once broke them.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/Corpus.h"
#include "fuzz/ReaderEntries.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

struct Target {
    const char* name;
    std::string (*read)(std::string_view);
    size_t seeds;  // at least this many real files
};

class ReaderCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(ReaderCorpus, EveryCommittedInputKeepsTheReadersPromises) {
    const Target& t = GetParam();
    const auto files = readers::CorpusFiles(t.name);
    ASSERT_GE(files.size(), t.seeds) << "the seed corpus of " << t.name << " is missing";
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(t.read(readers::FileBytes(file)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, ReaderCorpus,
                         ::testing::Values(Target{"save_reader", &readers::ReadSave, 2},
                                           Target{"localization_reader", &readers::ReadLocalization, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderCorpus, TheSavesMadeByTheGameReadWithoutFailing) {
    for (const auto& file : readers::CorpusFiles("save_reader")) {
        if (file.parent_path().filename() != "seeds") continue;
        SCOPED_TRACE(file.string());
        const auto read = SaveFileFormat::Read(readers::FileBytes(file));
        EXPECT_TRUE(read.data) << read.error;
    }
}

}  // namespace
