// The preferences file as a damaged install leaves it: whatever is there, the engine starts, keeps
// the damaged file aside under a name with the time in it, and starts from empty preferences once,
// so the next start reads what this one wrote.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/DataFiles.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/ChildProcess.h"
#include "support/DeepJson.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// Takes just the data folder, so calling it again on the same folder stands for the next start of
// the game. The caller owns the driver; the engine ends when the pointer goes out of scope.
std::unique_ptr<eg::test::TestDriver> StartEngine(const fs::path& dataDir) {
    eg::test::DriverOptions options;
    options.dataDir = dataDir;
    return std::make_unique<eg::test::TestDriver>(options);
}

// Matches by name alone, so a folder, FIFO or link that was set aside is found like a plain file.
// regex_match must cover the whole name, which keeps prefs.json and other.json out. The order is
// unspecified, so callers check that there is exactly one before using index 0.
std::vector<fs::path> SetAside(const fs::path& dataDir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dataDir))
        if (std::regex_match(e.path().filename().string(), std::regex(R"(prefs_corrupt_\d{8}-\d{6}\.json)")))
            found.push_back(e.path());
    return found;
}

// An unreadable file gives an empty string. Not for the FIFO case: opening a FIFO to read waits
// until a writer comes.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PrefsCase {
    const char* name;
    std::function<void(const fs::path& prefs, const fs::path& other)> make;
    fs::file_type kind;  // what is set aside
    const char* why;     // in the error line
};

// Makes gtest print the case name when a test fails instead of the raw bytes of the struct.
void PrintTo(const PrefsCase& c, std::ostream* os) { *os << c.name; }

// The text is captured by copy because the returned function outlives this call. The stream is a
// temporary, so the file is flushed and closed before an engine opens it.
std::function<void(const fs::path&, const fs::path&)> Text(std::string text) {
    return [text](const fs::path& prefs, const fs::path&) { std::ofstream(prefs, std::ios::binary) << text; };
}

class DamagedPrefs : public ::testing::TestWithParam<PrefsCase> {};

TEST_P(DamagedPrefs, AreSetAsideOnceAndTheEngineStartsWithNone) {
    const PrefsCase& c = GetParam();
    eg::test::TempDir dir("eg-prefs");
    const fs::path prefs = dir.path / "prefs.json";
    const fs::path other = dir.path / "other.json";
    // The link case points here. Had the engine followed the link, "guest_id" would turn up as a
    // preference below.
    std::ofstream(other) << R"({"guest_id": "someone-else"})";
    c.make(prefs, other);
    std::string before;
    if (c.kind == fs::file_type::regular) before = ReadText(prefs);

    // Building the engine must not wait on the file.
    const auto child = eg::test::RunInChild(
        [&] {
            StartEngine(dir.path);
            return 0;
        },
        10);
    ASSERT_FALSE(child.hung) << "the engine waited on prefs.json";
    ASSERT_EQ(child.exitStatus, 0);
    // The child set it aside; put it back and start here.
    ASSERT_EQ(SetAside(dir.path).size(), 1u);
    // Renaming moves the entry itself, so a link stays a link and a FIFO stays a FIFO. It also
    // empties the set-aside list, so the count of one below belongs to the second start.
    fs::rename(SetAside(dir.path)[0], prefs);

    {
        // Opened before the engine, so that lines logged during the start are caught. The block
        // ends the engine before the next one opens the same folder.
        eg::LogCapture log;
        auto engine = StartEngine(dir.path);
        EXPECT_FALSE(engine->engine().app().hasKey("guest_id")) << "started with no preferences";
        const std::vector<fs::path> aside = SetAside(dir.path);
        ASSERT_EQ(aside.size(), 1u);
        // symlink_status looks at the link itself; status would follow it and report a regular
        // file.
        EXPECT_EQ(fs::symlink_status(aside[0]).type(), c.kind);
        if (c.kind == fs::file_type::regular) {
            EXPECT_EQ(ReadText(aside[0]), before) << "kept as it was";
        }
        EXPECT_FALSE(eg::somethingAt(prefs));
        const int line = log.indexOf(prefs.string());
        // Must stop the test when no line names the file, as -1 would then index the list of
        // lines.
        ASSERT_GE(line, 0);
        EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Error);
        EXPECT_NE(log.lines()[line].text.find(c.why), std::string::npos) << log.lines()[line].text;
        EXPECT_NE(log.lines()[line].text.find(aside[0].string()), std::string::npos)
            << log.lines()[line].text;
        engine->engine().app().setString("guest_id", "g-2");
    }
    EXPECT_EQ(ReadText(other), R"({"guest_id": "someone-else"})") << "nothing else was touched";

    eg::LogCapture log;
    auto next = StartEngine(dir.path);
    EXPECT_EQ(next->engine().app().getString("guest_id"), "g-2")
        << "the next start reads what this one wrote";
    // Still the one from before: this start read a good file, set nothing aside and logged nothing
    // about it.
    EXPECT_EQ(SetAside(dir.path).size(), 1u);
    EXPECT_EQ(log.indexOf(prefs.string()), -1);
}

// Valid JSON, so its size is the one thing wrong with it: the padding alone is 1048576 bytes, and
// the 30 characters around it push the file past the limit.
std::string Large() {
    std::string text = R"({"guest_id": "g-1", "pad": ")";
    text.append(1u << 20, 'x');
    return text + "\"}";
}

// The folder case holds an inner folder, so setting aside has to cope with a folder that isn't
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPrefs,
    ::testing::Values(
        PrefsCase{"CutShort", Text(R"({"guest_id": "ab)"), fs::file_type::regular, "does not parse"},
        PrefsCase{"Empty", Text(""), fs::file_type::regular, "does not parse"},
        PrefsCase{"Null", Text("null"), fs::file_type::regular, "not an object"},
        PrefsCase{"AList", Text(R"(["g-1"])"), fs::file_type::regular, "not an object"},
        PrefsCase{"NestedTooDeep", Text(eg::test::NestedArrays(100000)), fs::file_type::regular,
                  "nests deeper than 64 levels"},
        PrefsCase{"LargerThan1MiB", Text(Large()), fs::file_type::regular, "is larger than 1048576 bytes"},
        PrefsCase{"Folder", [](const fs::path& p, const fs::path&) { fs::create_directories(p / "inner"); },
                  fs::file_type::directory, "is a folder"},
        PrefsCase{"Fifo", [](const fs::path& p, const fs::path&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                  fs::file_type::fifo, "is a FIFO"},
        PrefsCase{"LinkToAnotherFile", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); },
                  fs::file_type::symlink, "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number parses as valid preferences, so the start keeps it: the key is there but is not text.
// Setting the file aside is then the caller's decision, and its reason ends up in the log.
TEST(Prefs, AValueOfTheWrongTypeSetsTheFileAsideOnRequest) {
    eg::test::TempDir dir("eg-prefs");
    std::ofstream(dir.path / "prefs.json") << R"({"guest_id": 5})";
    eg::LogCapture log;
    auto engine = StartEngine(dir.path);
    EXPECT_TRUE(engine->engine().app().hasKey("guest_id"));
    EXPECT_FALSE(engine->engine().app().hasText("guest_id"));
    engine->engine().app().setPrefsAside("\"guest_id\" is not text");
    // The value is gone from memory at once, without a new start.
    EXPECT_FALSE(engine->engine().app().hasKey("guest_id"));
    const std::vector<fs::path> aside = SetAside(dir.path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), R"({"guest_id": 5})");
    EXPECT_TRUE(log.contains("\"guest_id\" is not text"));
}

}  // namespace
