/*
 * Reads, writes and deletes the user's save file, with the folder, a deleted flag and the write
 * counts kept in one session state. SetDataFolder comes first: until then reading, writing and
 * deleting log an error and do nothing else. A read passes through the size limit and then the
 * format parser, and a file that fails either is moved aside while the caller gets null. Once
 * DeleteData has run, writes are refused until SetDataFolder starts a new session.
 */
#include "core/data/ReadWrite.h"

#include <unistd.h>

#include <system_error>

#include "core/data/SaveClock.h"
#include "core/data/SaveFileFormat.h"
#include "core/data/SaveLog.h"
#include "platform/app/DataFiles.h"

namespace {

// An empty userdataPath means that no folder has been set.
struct State {
    std::string userdataPath;
    bool deleted = false;
    ReadWrite::Tally writes;
};

// Built on the first call, so it can be used during static initialization whatever the order of
// the source files.
State& Session() {
    static State state;
    return state;
}

// A save above this is not one the game wrote (a few kilobytes): it is not read.
constexpr size_t kSaveFileLimit = size_t{16} << 20;

// Lies beside the save itself. DeleteData removes it too, so that no copy of the user's data is
// left under this name.
std::string TempFile() { return Session().userdataPath + "/userdata.json.tmp"; }

// A folder that already exists counts as success. The text in why is set just on failure.
bool EnsureFolder(std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(Session().userdataPath, ec);
    if (ec) {
        why = "cannot create the folder: " + ec.message();
        return false;
    }
    return true;
}

// Keeps a save that cannot be read out of the way of the next save, whatever stands there.
void MoveAside(const std::string& why) {
    const std::string file = ReadWrite::UserdataFile();
    std::string error;
    const std::filesystem::path aside = eg::moveAside(file, SaveClock::GetTimeStamp(), error);
    if (aside.empty()) {
        eggLog(kEggLogError,
               "用户数据无法读取 (" + why + "), 也无法移开 (" + error + "), 下次保存将覆盖它: " + file);
        return;
    }
    eggLog(kEggLogError, "用户数据无法读取 (" + why + "), 已移至: " + aside.string() + ", 使用默认数据");
}

}  // namespace

void ReadWrite::SetDataFolder(const std::filesystem::path& dataFolder) {
    // Replacing the whole state also clears the deleted flag and the counts, even when the folder
    // is the same as before.
    Session() = State{};
    Session().userdataPath = dataFolder.string() + "/Resources/data/user";
}

const std::string& ReadWrite::userdataPath() { return Session().userdataPath; }

std::string ReadWrite::UserdataFile() { return Session().userdataPath + "/userdata.json"; }

std::shared_ptr<UserFileData> ReadWrite::ReadUserdata() {
    if (Session().userdataPath.empty()) {
        eggLog(kEggLogError, "未设置数据目录, 无法读取用户数据");
        return nullptr;
    }
    const std::string file = UserdataFile();
    const eg::FileText read = eg::readDataFile(file, kSaveFileLimit);
    // No file is an ordinary case, such as a first start: it is logged as information and there is
    // nothing to move aside.
    if (read.status == eg::FileStatus::Missing) {
        eggLog(kEggLogInfo, "没有读到数据: " + file);
        return nullptr;
    }
    if (read.status != eg::FileStatus::Ok) {
        MoveAside(file + " " + read.why);
        return nullptr;
    }

    SaveFileFormat::ReadResult result = SaveFileFormat::Read(read.bytes);
    // Logged before the result is checked, so the warnings appear even when the data is rejected.
    // Warnings alone do not reject it.
    for (const std::string& warning : result.warnings) eggLog(kEggLogWarning, "用户数据: " + warning);
    if (!result.data) {
        MoveAside(result.error);
        return nullptr;
    }
    return result.data;
}

bool ReadWrite::WriteUserdata(UserFileData& data) {
    const std::string file = UserdataFile();
    if (Session().userdataPath.empty()) {
        eggLog(kEggLogError, "未设置数据目录, 无法写入用户数据");
        return false;
    }
    // This refusal, like the one for an unset folder, is not counted as a failed write.
    if (Session().deleted) {
        eggLog(kEggLogInfo, "用户数据已删除, 不再写入: " + file);
        return false;
    }
    std::string why;
    // The order matters: if the folder cannot be made, the write is not tried and why keeps the
    // folder's reason.
    if (!EnsureFolder(why) || !eg::writeFileAtomic(file, SaveFileFormat::Write(data), &why)) {
        eggLog(kEggLogError, "=== 写入用户数据失败 === " + file + ": " + why + "; 原文件保留");
        ++Session().writes.failed;
        return false;
    }
    eggLog(kEggLogInfo, "=== 写入用户数据 ===" + file);
    ++Session().writes.kept;
    return true;
}

void ReadWrite::DeleteData() {
    if (Session().userdataPath.empty()) {
        eggLog(kEggLogError, "未设置数据目录, 无法删除用户数据");
        return;
    }
    // Set first: even if the delete fails below, no later save may write the data back.
    Session().deleted = true;
    const std::string file = UserdataFile();
    std::string why;
    // A failure here does not stop the delete; the steps below still run.
    if (!EnsureFolder(why)) eggLog(kEggLogError, "用户数据目录: " + why);
    ::unlink(TempFile().c_str());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        eggLog(kEggLogInfo, "文件不存在: " + file);
        return;
    }
    if (!std::filesystem::remove(file, ec)) {
        eggLog(kEggLogError, "文件删除失败: " + file + ": " + ec.message());
        return;
    }
    eggLog(kEggLogInfo, "文件删除成功: " + file);
}

bool ReadWrite::IsDeleted() { return Session().deleted; }

// Returns a copy, so counts taken earlier can be compared with later ones.
ReadWrite::Tally ReadWrite::Writes() { return Session().writes; }
