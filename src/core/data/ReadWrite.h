#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/UserFileData.h"

/// Reads, writes and deletes the save file in the app's data folder.
///
/// The file is data folder + "/Resources/data/user" + "/userdata.json". Every call runs on the
/// main thread and finishes before it returns.
class ReadWrite {
  public:
    /// Points the save file at `dataFolder` (the app's data folder) and starts a fresh session
    /// for it: the delete guard below is lifted. Until it is called, nothing is read or written.
    static void SetDataFolder(const std::filesystem::path& dataFolder);

    /// The save folder: data folder + "/Resources/data/user"; empty before `SetDataFolder`.
    static const std::string& userdataPath();
    /// The save file: `userdataPath()` + "/userdata.json".
    static std::string UserdataFile();

    /// Reads and parses the save file. Null, with a logged line, when there is no file or when
    /// it cannot be read or parsed; an unreadable file is first moved aside in the same folder,
    /// with the UTC time in its new name (userdata_corrupt_YYYYMMDD-HHMMSS.json), so that the
    /// next save cannot overwrite it.
    static std::shared_ptr<UserFileData> ReadUserdata();

    /// Replaces the save file with `data` (which `mapName`'s clamp may change). The bytes go to
    /// a temporary file in the same folder, are flushed to the disk and renamed over the old
    /// file, so a failure or a kill at any moment leaves either the old or the new file whole.
    /// A failure is logged with its reason and keeps the old file. After `DeleteData` it writes
    /// nothing. True when the new file is in place.
    static bool WriteUserdata(UserFileData& data);

    /// Deletes the save file and, for the rest of the process (or until `SetDataFolder`), stops
    /// every later write, so that no save brings the deleted data back.
    static void DeleteData();

    /// True once `DeleteData` has run: the game checks it before saving on pause.
    static bool IsDeleted();

    /// How the writes since `SetDataFolder` went: files put in place, and writes that failed
    /// (a write skipped after `DeleteData` is neither).
    struct Tally {
        int kept = 0;
        int failed = 0;
    };
    static Tally Writes();
};
