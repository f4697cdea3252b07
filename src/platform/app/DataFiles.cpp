/*
 * Reads, replaces, extends and renames data files, reporting failure through return values and a
 * short reason instead of errno. Reading runs in layers: readDataFile checks kind and size and
 * collects the bytes, parseOutsideJson limits nesting before it parses, and readDataJson joins the
 * two into one status. Writing either replaces a whole file through a temporary one or appends a
 * single line. Many reasons are phrases such as "is a FIFO", made to follow a file name in the
 * caller's log line.
 */
#include "platform/app/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace eg {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// What a non-regular file is, as the phrase a log line uses.
std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "is a symbolic link";
    if (S_ISFIFO(mode)) return "is a FIFO";
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return "is not a regular file";
}

// Why an open failed: the kind of thing at the path when it is not a regular file (then `odd`),
// else errno's text.
std::string OpenFailure(const fs::path& path, int error, bool* odd = nullptr) {
    // Uses lstat so that a link is described as a link, not as its target. The caller passes errno
    // in as `error` because this call may overwrite it.
    struct stat st {};
    const bool notRegular = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (odd) *odd = notRegular;
    return notRegular ? KindOf(st.st_mode) : "cannot be opened: " + ErrnoText(error);
}

// Owns one descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same number, which may by then belong to another file.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    /// Closes now; false with errno set when the close reports an error.
    bool close() {
        const int fd = fd_;
        // Cleared before closing, even if the close then fails, so the destructor does not close
        // the number again.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// One write may take fewer bytes than asked. If 4096 of 10000 are taken, the next call starts at
// 4096 with 5904 left. On false, errno still tells the cause.
bool WriteAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// True when the file is empty, or its last byte ends a line.
bool EndsWithNewline(int fd) {
    struct stat st {};
    // Failures here also answer true, which makes appendLine add no extra line break.
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) return true;
    return last == '\n';
}

// Uses UTC, so the stamp does not depend on the machine's time zone; 0 gives `19700101-000000`.
std::string UtcStamp(int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

FileText readDataFile(const fs::path& path, size_t maxBytes) {
    FileText result;
    // Non-blocking, so a FIFO opens at once and is then refused by its kind.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // Nothing at the path, or a parent that is not a folder, is an ordinary case: the result
        // goes back as constructed, without a reason.
        if (error == ENOENT || error == ENOTDIR) return result;
        bool odd = false;
        result.why = OpenFailure(path, error, &odd);
        result.status = odd ? FileStatus::Refused : FileStatus::Failed;
        return result;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so kind and size belong to the file being read even
    // if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        result.status = FileStatus::Failed;
        result.why = "cannot be read: " + ErrnoText(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileStatus::Refused;
        result.why = KindOf(st.st_mode);
        return result;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        result.status = FileStatus::Refused;
        result.why = tooLarge;
        return result;
    }
    // The size is read again as the bytes come: the file may grow while it is read.
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileStatus::Failed;
            result.why = "cannot be read: " + ErrnoText(errno);
            return result;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        // Exactly maxBytes is accepted; one byte more is refused. The check after each chunk keeps
        // the excess held in memory to at most one buffer.
        if (bytes.size() > maxBytes) {
            result.status = FileStatus::Refused;
            result.why = tooLarge;
            return result;
        }
    }
    result.status = FileStatus::Ok;
    // Handed over only after a complete read, so a caller gets no partial bytes with a failure
    // status.
    result.bytes = std::move(bytes);
    return result;
}

// Counts open brackets in one pass without recursion. `[[1]]` exceeds a limit of 1 but not 2, and
// `{"a":"[["}` reaches only depth 1 because brackets inside strings are skipped. Whether the text
// is valid JSON is left to the parser.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so `\"` does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

nlohmann::json parseOutsideJson(std::string_view text, std::string* why) {
    if (nestsDeeperThan(text, kJsonNestingLimit)) {
        if (why) *why = "nests deeper than " + std::to_string(kJsonNestingLimit) + " levels";
        // The same discarded value a failed parse gives, so callers need one test for both cases.
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // The false turns off exceptions; bad text comes back as a discarded value.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded() && why) *why = "does not parse as JSON";
    return value;
}

FileJson readDataJson(const fs::path& path, size_t maxBytes) {
    FileText text = readDataFile(path, maxBytes);
    FileJson result;
    result.status = text.status;
    result.why = std::move(text.why);
    if (text.status != FileStatus::Ok) return result;
    result.value = parseOutsideJson(text.bytes, &result.why);
    // Separates readable bytes with unusable content from files that could not be read at all.
    if (result.value.is_discarded()) result.status = FileStatus::Broken;
    return result;
}

bool writeFileAtomic(const fs::path& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    // The rename below would replace a link or FIFO itself, so such a path is refused before
    // anything is written.
    if (struct stat st{}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(path.string() + " " + KindOf(st.st_mode) + "; it is left as it is");
    // Kept in the same folder so the rename stays within one file system: `prefs.json` goes
    // through `prefs.json.tmp`.
    const fs::path tmp = path.string() + ".tmp";
    // A stale temporary file (a crash mid-write, or something planted there) goes first, so the
    // new one is ours alone: created here, never opened through a link.
    ::unlink(tmp.c_str());
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail("cannot create " + tmp.string() + ": " + ErrnoText(errno));
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) {
        // Saved before the unlink, which may change errno; the later failure branches do the same.
        const std::string why = ErrnoText(errno);
        ::unlink(tmp.c_str());
        return fail("cannot write " + tmp.string() + ": " + why);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    const bool synced = ::fsync(fd.get()) == 0;
    const std::string syncError = synced ? "" : ErrnoText(errno);
    const bool closed = fd.close();
    if (!synced || !closed) {
        const std::string why = synced ? ErrnoText(errno) : syncError;
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp.string() + ": " + why);
    }
    // Until this succeeds, the old file stands untouched under its name; readers see the old
    // content or the new, not a mixture.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = ErrnoText(errno);
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path.string() + ": " + why);
    }
    // Make the rename itself durable.
    if (const int dfd =
            ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool appendLine(const fs::path& path, std::string line, std::string& why) {
    std::error_code ec;
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), ec);
    // Read and write, for the look at the last byte; non-blocking, so a FIFO never holds the game.
    Fd fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0644));
    if (fd.get() < 0) {
        why = OpenFailure(path, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return false;
    }
    // A writer killed mid-line left a fragment: close it off so this line stands on its own.
    if (!EndsWithNewline(fd.get())) line.insert(line.begin(), '\n');
    // Text and line end go out from one buffer. After a fragment `abc`, the line `x` is written as
    // a line break, `x` and a line break.
    line.push_back('\n');
    if (!WriteAll(fd.get(), line.data(), line.size())) {
        why = "cannot be written: " + ErrnoText(errno);
        return false;
    }
    // Closing explicitly matters because some file systems report a write error only then, and the
    // destructor would drop it.
    if (fd.close()) return true;
    why = "cannot be written: " + ErrnoText(errno);
    return false;
}

fs::path moveAside(const fs::path& path, int64_t unixSeconds, std::string& why) {
    const std::string stem =
        (path.parent_path() / path.stem()).string() + "_corrupt_" + UtcStamp(unixSeconds);
    const std::string ext = path.extension().string();
    fs::path aside = stem + ext;
    // Rename would replace an existing file, so a free name is sought first:
    // `prefs_corrupt_19700101-000000.json`, then the same with `_1`, `_2` before the extension.
    for (int n = 1; somethingAt(aside); ++n) aside = stem + "_" + std::to_string(n) + ext;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        why = ErrnoText(errno);
        // An empty path tells the caller the file was not moved; `why` is set only in this case.
        return {};
    }
    return aside;
}

bool somethingAt(const fs::path& path) {
    struct stat st {};
    // Does not follow links, so a link whose target is gone still counts as something there.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace eg
