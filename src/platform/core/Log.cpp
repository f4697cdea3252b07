#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/BoundedRecord.h"
#include "platform/core/ControlChars.h"

namespace eg {
namespace {
struct LogState {
    std::vector<LogLine> captured;
    int file = -1;  // the log file, appended to; -1 without one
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
    if (s.file >= 0) {
        // One write a line, so that a line is never split between two writers.
        const std::string line = prefix(level) + text + '\n';
        if (::write(s.file, line.data(), line.size()) < 0) {
            // Nothing more to do: the line still went to stderr and the capture.
        }
    }
    if (s.listener) s.listener(s.captured.back());
}

void Log::setListener(std::function<void(const LogLine&)> listener) {
    state().listener = std::move(listener);
}

void Log::setFile(const std::filesystem::path& path) {
    auto& s = state();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The log lies in the data folder beside the save: it is appended to only as a regular file,
    // never through a link planted in its place, and a FIFO there must not hold the start-up.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        s.file = fd;
        return;
    }
    const std::string why = fd >= 0 ? "not a plain file" : std::strerror(errno);
    if (fd >= 0) ::close(fd);
    write(LogLevel::Error, path.string() + " is not a regular file the log can be kept in (" + why +
                               "); the log goes to stderr only");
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
