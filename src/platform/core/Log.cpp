#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include "platform/core/BoundedRecord.h"
#include "platform/core/ControlChars.h"

namespace eg {
namespace {
struct LogState {
    std::vector<LogLine> captured;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    bool quiet = false;
    std::function<void(const LogLine&)> listener;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

// Messages carry text from outside (a player id, a remote value): a line break or a NUL in one
// must not start a line of its own or cut it short, nor a terminal escape change what is shown.
std::string EscapeControls(const std::string& text) {
    if (!hasControlChars(text)) return text;
    std::string out;
    char hex[8];
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t control = controlCharAt(text, i);
        if (control == 0) {
            out += text[i];
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (control == 2) {
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned char>(text[++i]));
            out += hex;
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}
}  // namespace

void Log::write(LogLevel level, const std::string& message) {
    auto& s = state();
    const std::string text = EscapeControls(message);
    appendBounded(s.captured, LogLine{level, text}, 200000);
    if (!s.quiet && level >= s.stderrLevel) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    if (s.file.is_open()) {
        s.file << prefix(level) << text << '\n';
        s.file.flush();
    }
    if (s.listener) s.listener(s.captured.back());
}

void Log::setListener(std::function<void(const LogLine&)> listener) {
    state().listener = std::move(listener);
}

void Log::setFile(const std::filesystem::path& path) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Log::setStderrLevel(LogLevel level) { state().stderrLevel = level; }
void Log::setQuiet(bool quiet) { state().quiet = quiet; }
const std::vector<LogLine>& Log::captured() { return state().captured; }
void Log::clearCaptured() { state().captured.clear(); }

bool Log::contains(const std::string& fragment) {
    for (const auto& l : state().captured)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::indexOf(const std::string& fragment) const {
    const auto& ls = lines();
    for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace eg
