// Entry point: parses the flags, picks the backend, loads the scene "login" and runs the frame loop.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "core/app/Game.h"
#include "core/data/ReadWrite.h"
#include "platform/app/App.h"
#include "platform/app/StopSignals.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/render/WindowBackend.h"

namespace {

// The flags' values with their defaults. A negative `seconds` means that no limit was given, which
// lets a windowed run go on until it is quit.
struct Options {
    bool headless = false;
    double seconds = -1;
    std::string dataDir;
    unsigned long long seed = 1;
    bool seedGiven = false;
    std::string screenshot;
    bool testBuild = false;
};

void usage() {
    std::cerr << "usage: eggfront [--headless] [--seconds S] [--data-dir DIR] [--seed N] [--screenshot FILE] "
                 "[--test-build]\n";
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << name << " needs a value\n";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            // A run with a length always ends: "nan", "inf" and lengths past a double are refused.
            if (end == v || *end || !std::isfinite(o.seconds) || o.seconds < 0)
                return std::cerr << "--seconds takes a number of seconds\n", false;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            char* end = nullptr;
            o.seed = std::strtoull(v, &end, 10);
            if (*end) return std::cerr << "--seed takes a whole number\n", false;
            o.seedGiven = true;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--test-build") {
            o.testBuild = true;
        } else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else {
            std::cerr << "unknown flag " << a << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a stop that comes while the engine is built (it reads the data folder) ends
    // the run at its first frame, like any other stop, instead of killing the process.
    eg::installStopSignals();
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    Game::testBuild = opt.testBuild;
    eg::EngineConfig cfg;
    cfg.dataDir = opt.dataDir.empty() ? eg::App::defaultDataDir() : std::filesystem::path(opt.dataDir);
    cfg.seed = opt.seedGiven ? opt.seed : 1;
    // Before the engine, so that what it finds while it is built (damaged preferences) is filed.
    eg::Log::setFile(cfg.dataDir / "eggfront.log");

    std::unique_ptr<eg::Backend> backend;
    if (!opt.headless) {
        auto window = eg::WindowBackend::create("Eggfront", {540, 960});
        if (window)
            backend = std::move(window);
        else
            eg::Log::warning("no display available: running headless");
    }
    const bool headless = !backend;
    if (headless) backend = std::make_unique<eg::HeadlessBackend>();
    if (headless && opt.seconds < 0) opt.seconds = 10;  // a headless run always ends

    eg::Engine engine(cfg, std::move(backend));
    eg::Log::info("eggfront " + eg::App::version() + (headless ? " (headless)" : " (window)") + ", data in " +
                  engine.app().dataPath().string());
    if (!engine.buildScene("login")) {
        eg::Log::error("the scene \"login\" could not be built");
        return 1;
    }
    if (opt.seconds >= 0) {
        engine.runSeconds(opt.seconds);
        if (!opt.screenshot.empty()) {
            engine.frame();
            if (!engine.backend().writeScreenshot(engine, opt.screenshot)) {
                eg::Log::error("could not write the screenshot " + opt.screenshot);
                engine.scene().sendAppPause(true);
                return 1;
            }
        }
    } else {
        engine.runUntilQuit();
    }
    // Closing the window, ending the run or a stop signal is a pause before quitting: the game
    // saves then.
    engine.scene().sendAppPause(true);
    // A headless run is watched by its exit status: one that lost everything it played must fail.
    if (const ReadWrite::Tally writes = ReadWrite::Writes();
        headless && writes.failed > 0 && writes.kept == 0) {
        eg::Log::error("no save was kept in this run: all " + std::to_string(writes.failed) +
                       " saves failed");
        return 1;
    }
    return 0;
}
