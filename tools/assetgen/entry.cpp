#include "entry.h"

#include <locale>
#include <sstream>

namespace assetgen {

std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string formatNumber(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// "sprites[2] \"Local/UI/btn\"": the position of an entry, with its path or name once known.
std::string describe(const std::string& parent, const std::string& section, std::size_t index,
                     const Json& value, const char* nameKey) {
    std::string where = parent + section + "[" + std::to_string(index) + "]";
    if (value.is_object() && value.contains(nameKey) && value[nameKey].is_string()) {
        where += ' ';
        where += inQuotes(value[nameKey].get<std::string>());
    }
    return where;
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Paths come from manifests, so nothing may escape the resource root.
std::string checkedPath(const Entry& entry) {
    const std::string path = entry.text("path");
    const std::string rule =
        "\"path\" " + inQuotes(path) +
        " must be relative, '/'-separated, of letters, digits, inner spaces and \"_-.\", "
        "without \".\" or \"..\" parts";
    if (path.empty()) entry.fail(rule);
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") entry.fail(rule);
        // A space may sit inside a folder name that the resource layout fixes ("talvorn rank").
        const bool spaced = part.front() != ' ' && part.back() != ' ';
        if (!spaced ||
            !std::all_of(part.begin(), part.end(), [](char c) { return isNameChar(c) || c == ' '; }))
            entry.fail(rule);
        start = end + 1;
    }
    return path;
}

}  // namespace assetgen
