// The committed inputs of one fuzz target, for the regression tests of the normal test build.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace readers {

/// Every file of tests/fuzz/<target>/seeds and tests/fuzz/<target>/regressions, sorted by path.
inline std::vector<std::filesystem::path> CorpusFiles(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root =
        std::filesystem::path(EGGFRONT_TEST_SOURCE_DIR) / "tests/fuzz" / target;
    for (const char* folder : {"seeds", "regressions"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec))
            if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

/// The bytes of a file, exactly.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace readers
