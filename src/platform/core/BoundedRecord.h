// Records that the engine keeps for tests to read (log lines, sounds played, haptics) in every
// mode: over a long session they must not grow without bound.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eg {

/// Appends `value`; when the record already holds `cap` entries, the older half is dropped first,
/// so a test that reads soon after the event always finds it.
template <class T>
void appendBounded(std::vector<T>& record, T value, std::size_t cap) {
    if (record.size() >= cap)
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(cap / 2));
    record.push_back(std::move(value));
}

}  // namespace eg
