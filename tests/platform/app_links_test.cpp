// Opening a link: only a plain http or https address goes to the browser, and the process that
// hands it over is reaped, so a window session that opens links leaves no zombie behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/TempDir.h"
#include "support/TestDisplay.h"
#include "support/TestDriver.h"

namespace {

namespace fs = std::filesystem;

TEST(Links, AnAddressWithAControlCharacterIsRefused) {
    struct Case {
        const char* name;
        std::string url;
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"start of heading", "https://www.eggfront.example/\x01privacy"},
        {"NUL", "https://www.eggfront.example/privacy\0.evil"s},
        {"escape", "https://www.eggfront.example/\x1b]8;;privacy"},
        {"delete",
         "https://www.eggfront.example/priv\x7f"
         "acy"},
        {"vertical tab", "https://www.eggfront.example/\vprivacy"},
        {"C1 control", "https://www.eggfront.example/\xc2\x85privacy"},
    };
    eg::test::TestDriver driver;
    eg::App& app = driver.engine().app();
    for (const Case& c : cases) {
        eg::LogCapture log;
        EXPECT_FALSE(app.openURL(c.url)) << c.name;
        EXPECT_TRUE(log.contains("refused to open a link")) << c.name;
    }
    EXPECT_TRUE(app.openedURLs().empty());
    EXPECT_TRUE(app.openURL("https://www.eggfront.example/privacy")) << "a plain address still opens";
    EXPECT_EQ(app.openedURLs().size(), 1u);
}

// The children of this process that have ended and wait to be reaped.
std::vector<int> ZombieChildren() {
    std::vector<int> zombies;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing bracket.
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size()) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        if (state == "Z" && ppid == self) zombies.push_back(std::stoi(stat));
    }
    return zombies;
}

TEST(Links, TheBrowserStarterOfAWindowSessionIsReaped) {
    EG_SKIP_WITHOUT_TEST_DISPLAY();

    eg::test::TempDir dir;
    // A stand-in for the desktop's opener: it notes the address it was given and ends at once.
    const fs::path bin = dir.path / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (dir.path / "opened").string()
                                    << "\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    {
        auto driver = eg::test::OpenWindow("links test", {320, 480});
        ASSERT_TRUE(driver);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(driver->engine().app().openURL("https://www.eggfront.example/privacy"));
        for (int i = 0; i < 100 && !fs::exists(dir.path / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(ZombieChildren().empty()) << "an ended opener was left unreaped";
    }
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream opened(dir.path / "opened");
    std::string address;
    std::getline(opened, address);
    EXPECT_EQ(address, "https://www.eggfront.example/privacy");
}

}  // namespace
