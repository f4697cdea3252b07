#pragma once

#include <string>

/// One data line of a localization table: where it stood and what it says.
struct CsvData {
    /// The line's number in the table's text, counting the header as line 0.
    int index = 0;
    /// The whole line, carriage returns removed.
    std::string data;
};
