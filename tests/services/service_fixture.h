// A headless engine with no scene for the start-up services, whose stand-ins are steered through
// the override settings file in the data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Task.h"
#include "support/StartupState.h"
#include "support/TestDriver.h"

class ServiceTest : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;

    ServiceTest() { eg::test::ResetStartupState(); }
    ~ServiceTest() override { eg::test::ResetStartupState(); }

    std::filesystem::path servicesDir() const { return driver.dataDir() / "services"; }

    /// Merges `patch` into the override of the settings "cloud" (sections such as "backend").
    void setCloud(const nlohmann::json& patch) {
        std::filesystem::create_directories(servicesDir());
        const auto file = servicesDir() / "cloud.json";
        nlohmann::json settings = nlohmann::json::object();
        if (std::ifstream in(file); in) settings = nlohmann::json::parse(in);
        settings.merge_patch(patch);
        std::ofstream(file) << settings.dump();
    }
    void writeServiceFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(servicesDir());
        std::ofstream(servicesDir() / name) << text;
    }
    nlohmann::json readServiceFile(const std::string& name) const {
        std::ifstream in(servicesDir() / name);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    /// Runs frames until the task is done, at most `maxSeconds` of (virtual) real time.
    template <class T>
    bool runUntilDone(const eg::Task<T>& task, double maxSeconds = 5) {
        const double end = driver.engine().realTime + maxSeconds;
        while (!task.done() && driver.engine().realTime < end) driver.frames(1);
        return task.done();
    }
};
