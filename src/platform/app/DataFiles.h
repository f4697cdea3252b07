// Files in the data folder. They come from outside the build, so anything can stand in their
// place: a symbolic link to another file, a FIFO that blocks whoever opens it, a folder, a device,
// a file of gigabytes, JSON nested thousands of levels deep. Every read, replacement and append of
// such a file goes through here: only a regular file is read or written, never through a link,
// never blocking, never past a size limit.
//
// Every call runs on the calling thread and finishes before it returns; none logs (the caller
// knows what the file is for and says so once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eg {

/// The largest data file that is read, unless the caller gives its own limit.
inline constexpr size_t kDataFileLimit = size_t{1} << 20;
/// The deepest nesting of arrays and objects accepted in JSON from outside. Deeper text is
/// refused before it is parsed, so nothing that later walks the value (a merge, a copy) can run
/// out of stack.
inline constexpr int kJsonNestingLimit = 64;

enum class FileStatus {
    Ok,
    /// Nothing is at the path (or a folder above it is missing).
    Missing,
    /// Something is there that is not read: a link, a FIFO, a device, a socket, a folder, or a
    /// regular file above the size limit.
    Refused,
    /// The read itself failed (permissions, an I/O error).
    Failed,
    /// Read whole, but it is not JSON or nests deeper than the limit (JSON reads only).
    Broken,
};

struct FileText {
    FileStatus status = FileStatus::Missing;
    std::string bytes;
    /// Why it was refused, failed or is broken, as a phrase: "is a FIFO", "is larger than 1048576
    /// bytes", "does not parse as JSON".
    std::string why;
};

struct FileJson {
    FileStatus status = FileStatus::Missing;
    nlohmann::json value;
    std::string why;
};

/// Reads a whole regular file of at most `maxBytes`. A link in the file's place (even one to a
/// regular file) or anything but a regular file is refused at once: a FIFO is never waited on.
FileText readDataFile(const std::filesystem::path& path, size_t maxBytes = kDataFileLimit);

/// readDataFile, then the bytes parsed as JSON with parseOutsideJson.
FileJson readDataJson(const std::filesystem::path& path, size_t maxBytes = kDataFileLimit);

/// Parses JSON that came from outside. Text that is not JSON, or nests deeper than
/// kJsonNestingLimit, gives a discarded value and the reason in `why`.
nlohmann::json parseOutsideJson(std::string_view text, std::string* why = nullptr);

/// True when arrays and objects in the text nest deeper than `limit` (brackets in strings do not
/// count). Linear in the text, whatever it holds.
bool nestsDeeperThan(std::string_view text, int limit);

/// Replaces a file safely: the bytes go to "<path>.tmp" in the same folder (a stale one is
/// removed first; the new one is created exclusively and never through a link), are flushed and
/// renamed over `path`. When `path` holds something other than a regular file (a link, a FIFO, a
/// folder) nothing is written and it is left as it is. Returns false (and leaves the old file
/// whole) on failure, with the reason in `error`.
bool writeFileAtomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error = nullptr);

/// Appends `line` and a line end to a text file, creating it (and its folders) when missing, in one
/// write. If the file does not end with a line end (a writer was killed mid-line), the line starts
/// on a line of its own. Only a regular file is appended to; anything else is refused and left as
/// it is. False with the reason in `why`.
bool appendLine(const std::filesystem::path& path, std::string line, std::string& why);

/// Moves something that cannot be used out of the way of the next write, keeping it: renamed in
/// its folder to "<stem>_corrupt_<UTC time as YYYYMMDD-HHMMSS><ext>" (then "_1", "_2"... before the
/// extension when that name is taken), whatever it is (a link is moved, not what it points to).
/// The new path, or an empty one with the reason in `why`.
std::filesystem::path moveAside(const std::filesystem::path& path, int64_t unixSeconds, std::string& why);

/// True when anything at all is at the path, a dangling link included.
bool somethingAt(const std::filesystem::path& path);

}  // namespace eg
