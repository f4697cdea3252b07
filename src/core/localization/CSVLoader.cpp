/*
 * Fetches a language's table as text, cuts it into numbered lines and cells, and builds the
 * key-to-text map. LoadLocalizationUI gets the asset and passes its text to ParseLocalizationUI,
 * which takes the lines from ReadCsv and cuts each with SplitCells. LoadTableAssetAsync stops
 * after ReadCsv and leaves the cells to its caller. GameData::userForeverData must be set before
 * LoadLocalizationUI runs, because the language is read from it.
 */
#include "core/localization/CSVLoader.h"

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace {

// The cells are views into the line, so they hold only while its text lives. There is always at
// least one: "1,key," gives three with the last empty, and an empty line gives a single empty
// cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Holds for an empty text too, so an empty key cell counts as blank.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; });
}

// Warnings name the line as an editor shows it (the header is line 1).
std::string LineName(const CsvData& line) { return "localization line " + std::to_string(line.index + 1); }

}  // namespace

std::vector<CsvData> CSVLoader::ReadCsv(std::string_view csvdata) {
    std::string text;
    text.reserve(csvdata.size());
    for (char c : csvdata) {
        if (c != '\r') text.push_back(c);
    }

    std::vector<CsvData> lines;
    int index = 0;
    size_t start = 0;
    // For "h\na\n" the starts are 0, 2 and 4: the header is passed over, "a" is stored with index
    // 1, and the empty rest after the last line feed is dropped. The step to end + 1 then goes
    // past the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (index > 0 && end > start) lines.push_back(CsvData{index, text.substr(start, end - start)});
        ++index;
        start = end + 1;
    }
    return lines;
}

CSVLoader::LocalizationResult CSVLoader::ParseLocalizationUI(std::string_view csvdata) {
    LocalizationResult result;
    // The line index of each accepted key, kept for the duplicate warning; std::less<> lets find
    // take a string_view without building a string.
    std::map<std::string, int, std::less<>> firstLine;
    for (const CsvData& line : ReadCsv(csvdata)) {
        const std::vector<std::string_view> cells = SplitCells(line.data);
        if (cells.size() < 3) {
            result.warnings.push_back(LineName(line) + " skipped: it has fewer than three cells: \"" +
                                      line.data + "\"");
            continue;
        }
        const std::string_view key = cells[1];
        if (IsBlank(key)) {
            result.warnings.push_back(LineName(line) + " skipped: its key is blank: \"" + line.data + "\"");
            continue;
        }
        if (const auto seen = firstLine.find(key); seen != firstLine.end()) {
            result.warnings.push_back(LineName(line) + " skipped: the key \"" + std::string(key) +
                                      "\" is already defined on localization line " +
                                      std::to_string(seen->second + 1));
            continue;
        }
        std::string text(cells[2]);
        // Done after the split, so a restored comma cannot be taken for a cell border:
        // "7,hi,Hello* you" gives the text "Hello, you".
        std::replace(text.begin(), text.end(), '*', ',');
        firstLine.emplace(std::string(key), line.index);
        result.table.emplace(std::string(key), std::move(text));
    }
    return result;
}

eg::Task<CSVLoader::Table> CSVLoader::LoadLocalizationUI() {
    EnumType::Language language = GameData::userForeverData->thisLanguage;
    const std::string name = EnumType::ToString(language);
    eg::Log::info("start loading csv: " + name);
    // Named first: g++ 12 can destroy temporaries of a co_await operand twice.
    auto load = GameAsset::GetTextAsset(language, "ui");
    auto asset = co_await load;
    if (!asset && language != EnumType::Language::en) {
        eg::Log::error("no localization table for " + name + "; using the English table");
        auto fallback = GameAsset::GetTextAsset(EnumType::Language::en, "ui");
        asset = co_await fallback;
    }
    eg::Log::info(" loading csv: " + name);
    if (!asset) {
        eg::Log::error("no localization table could be loaded; labels show their keys");
        co_return Table{};
    }
    LocalizationResult result = ParseLocalizationUI(asset->text);
    for (const auto& w : result.warnings) eg::Log::warning(w);
    // A member of a local is not moved implicitly, so without std::move the whole map would be
    // copied.
    co_return std::move(result.table);
}

eg::Task<std::vector<CsvData>> CSVLoader::LoadTableAssetAsync(EnumType::Language language,
                                                              std::string suffix) {
    auto asset = co_await GameAsset::GetTextAsset(language, suffix);
    if (!asset) co_return std::vector<CsvData>{};
    co_return ReadCsv(asset->text);
}
