#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/UserFileData.h"

/// The exact bytes of the save file: turns the root record into them and reads them back.
class SaveFileFormat {
  public:
    /// The file's bytes for `data`: the UTF-8 byte-order mark, then one compact JSON object
    /// with every field of every record in field order, "mapName" last in "userForeverData".
    /// Writing reads `mapName`, whose clamp of the chapter and stage changes the live record
    /// (the file still holds the values from before the clamp).
    static std::string Write(UserFileData& data);

    /// What reading gives: the record, or none and why.
    struct ReadResult {
        /// Null when the text cannot be read as a save file.
        std::shared_ptr<UserFileData> data;
        /// Why the read failed, naming the key path ("userForeverData.currentCoin: ...").
        std::string error;
        /// Entries that were left out without failing the read, one sentence each.
        std::vector<std::string> warnings;
    };

    /// Reads a save file's bytes into a new root record built with its defaults. The
    /// byte-order mark is optional. Keys match fields exactly, else ignoring letter case;
    /// keys that match nothing are ignored; a missing key keeps its default at any depth; a
    /// sub-record or string given as null becomes null; null lists and card maps read as
    /// empty; a null card entry is left out with a warning. Card keys are card names (or
    /// their numbers in text). Text that is not a JSON object, or a value that does not fit
    /// its field, fails the whole read, and so does text that nests deeper than the limit for
    /// JSON from outside (the save's own records nest four levels).
    static ReadResult Read(std::string_view bytes);
};
