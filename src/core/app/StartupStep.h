// Runs one start-up step so that its failure is logged and the start-up goes on.
#pragma once

#include <exception>
#include <string>

#include "platform/core/Log.h"

template <class F>
bool RunStartupStep(const char* step, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        eg::Log::error(std::string("start-up step ") + step + " failed: " + e.what());
    } catch (...) {
        eg::Log::error(std::string("start-up step ") + step + " failed");
    }
    return false;
}
