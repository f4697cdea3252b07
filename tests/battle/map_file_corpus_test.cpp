// The level-file reader over its fuzzer's committed inputs: real level files and every input that
// once broke it.
#include <gtest/gtest.h>

#include "fuzz/Corpus.h"
#include "fuzz/ReaderEntries.h"

namespace {

TEST(LevelFileCorpus, EveryCommittedInputKeepsTheReadersPromises) {
    const auto files = readers::CorpusFiles("level_reader");
    ASSERT_GE(files.size(), 3u) << "the seed corpus is missing";
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(readers::ReadLevel(readers::FileBytes(file)), "");
    }
}

TEST(LevelFileCorpus, TheRealLevelsOfTheSeedCorpusCanBeLaidOut) {
    for (const auto& file : readers::CorpusFiles("level_reader")) {
        if (file.parent_path().filename() != "seeds") continue;
        SCOPED_TRACE(file.string());
        const auto level = MapFileData::FromJson(GameAsset::StripByteOrderMarks(readers::FileBytes(file)));
        EXPECT_EQ(level.CheckLayout(), "");
    }
}

}  // namespace
