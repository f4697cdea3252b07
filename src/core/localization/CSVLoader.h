#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/framework/EnumType.h"
#include "core/localization/CsvData.h"
#include "platform/core/Task.h"

/// Turns the text of a localization table into the key-to-text map the labels read.
///
/// A table is a header line followed by lines of the form id,key,text. There is no quoting:
/// every comma separates cells, cells keep their spaces, and an asterisk in the text stands
/// for a comma. Only the parsing lives here; loading the resource is the caller's job.
class CSVLoader {
  public:
    /// Key to localized text. Keys compare exactly (case and spaces count).
    using Table = std::map<std::string, std::string>;

    /// What parsing a table gives: the map, and one warning per line that was left out.
    struct LocalizationResult {
        Table table;
        /// Plain sentences naming the line and why it was skipped; the caller logs them.
        std::vector<std::string> warnings;
    };

    /// Splits a table's text into its data lines. Every carriage return is removed, the text
    /// is split at each line feed, the header (line 0) is skipped, and empty lines are dropped
    /// while the numbering of the others keeps counting them.
    static std::vector<CsvData> ReadCsv(std::string_view csvdata);

    /// Parses a whole table. A line with fewer than three cells, a blank key or a key seen
    /// before is skipped with a warning, and the first line of a key wins, so one bad line
    /// never costs the player the rest of the table. Cells after the third are ignored.
    static LocalizationResult ParseLocalizationUI(std::string_view csvdata);

    /// Loads the UI table of the saved language (awaited; completes on a later frame). Skipped
    /// lines are logged as warnings. A language without a table falls back to the English table
    /// with an error logged; with no table at all the map is empty.
    static eg::Task<Table> LoadLocalizationUI();

    /// Loads the table resource of a language and a table name, split into data lines; empty
    /// when the resource is missing.
    static eg::Task<std::vector<CsvData>> LoadTableAssetAsync(EnumType::Language language,
                                                              std::string suffix);
};
