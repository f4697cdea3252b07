// The engine's log: info, warning and error lines to stderr and a log file, with a capture for tests.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eg {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    /// Writes one line. Control characters in the text (line breaks, NUL, terminal escapes) are
    /// written as escapes (\n, \x00, \u009B), so every message stays one line of its own.
    static void write(LogLevel level, const std::string& text);

    /// Also append every line to this file (created if missing). Only a regular file is kept: a
    /// link, FIFO or folder in its place is refused with an error, without waiting on it, and the
    /// lines go to stderr and the capture only. An empty path stops the filing.
    static void setFile(const std::filesystem::path& path);
    /// Lines below this level are not printed to stderr (they are still captured and filed).
    static void setStderrLevel(LogLevel level);
    /// Silences stderr entirely (tests); lines are still captured.
    static void setQuiet(bool quiet);

    /// Everything logged since the last clear, for tests.
    static const std::vector<LogLine>& captured();
    static void clearCaptured();
    static bool contains(const std::string& fragment);

    /// One extra receiver of every line (the debug console); an empty function removes it. It
    /// must not write to the log itself.
    static void setListener(std::function<void(const LogLine&)> listener);
};

/// Collects the log lines written while it lives; tests use it to assert on messages.
class LogCapture {
  public:
    LogCapture() { Log::clearCaptured(); }
    const std::vector<LogLine>& lines() const { return Log::captured(); }
    bool contains(const std::string& fragment) const { return Log::contains(fragment); }
    int count(const std::string& fragment) const;
    /// Index of the first line containing the fragment, or -1.
    int indexOf(const std::string& fragment) const;
};

}  // namespace eg
