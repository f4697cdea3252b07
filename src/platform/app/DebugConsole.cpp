/*
 * Log lines arrive through the listener that `start` hands to Log, collect in one function-local
 * state object and leave as filtered copies through `visible`. Filter and level are applied on
 * reading, so changing them also affects lines already kept.
 */
#include "platform/app/DebugConsole.h"

#include <algorithm>
#include <cctype>

namespace eg {
namespace {
struct ConsoleState {
    std::vector<LogLine> lines;
    bool started = false;
};
ConsoleState& state() {
    static ConsoleState s;
    return s;
}

bool containsIgnoringCase(const std::string& text, const std::string& fragment) {
    if (fragment.empty()) return true;
    const auto it =
        std::search(text.begin(), text.end(), fragment.begin(), fragment.end(), [](char a, char b) {
            // tolower needs unsigned char values; bytes of non-ASCII text are negative where char
            // is signed.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    return it != text.end();
}
}  // namespace

std::string DebugConsole::filter;
LogLevel DebugConsole::minLevel = LogLevel::Info;
bool DebugConsole::open = false;

void DebugConsole::start() {
    auto& s = state();
    s.started = true;
    installDebugConsoleOverlay(true);
    Log::setListener([](const LogLine& line) {
        // At 5000 lines the oldest 500 go, and the new line brings the count to 4501.
        auto& lines = state().lines;
        // Dropping a block at a time keeps a busy log from shifting the whole buffer per line.
        if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 10);
        lines.push_back(line);
    });
}

void DebugConsole::stop() {
    // The listener goes first, so no later line lands in the state being reset.
    Log::setListener(nullptr);
    installDebugConsoleOverlay(false);
    state() = ConsoleState{};
}

bool DebugConsole::started() { return state().started; }
const std::vector<LogLine>& DebugConsole::lines() { return state().lines; }
void DebugConsole::clear() { state().lines.clear(); }

std::vector<LogLine> DebugConsole::visible() {
    std::vector<LogLine> out;
    for (const auto& line : state().lines)
        if (line.level >= minLevel && containsIgnoringCase(line.text, filter)) out.push_back(line);
    return out;
}

}  // namespace eg
