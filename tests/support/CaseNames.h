// Parameterised tests print their rows by name, so that the test list and a failure say which row
// it is rather than its bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace eg::test {

/// Prints a table row by its `name`. A test file brings it in beside its rows with
/// `using eg::test::PrintTo;`, where GoogleTest's printer finds it by argument-dependent lookup.
template <class Row>
requires requires(const Row& row) { std::string_view(row.name); }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

}  // namespace eg::test
