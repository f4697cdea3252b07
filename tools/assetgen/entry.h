// The common ground of the generator: input errors, colours, byte buffers, and the typed reader of
// one manifest entry that fails naming the manifest and the entry.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace assetgen {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

constexpr double kPi = std::numbers::pi;

// A fault in the input; the message names the manifest and the entry.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Kept apart from InputError because main() catches it first: a wrong command line prints the
// usage and exits with 2, while an InputError reaches the std::exception handler and exits with 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string inQuotes(std::string_view text);

// Locale-free, so messages read the same everywhere.
std::string formatNumber(double value);

using Rgba = std::array<int, 4>;

// One JSON object of a manifest, with typed reads that fail naming the entry.
class Entry {
  public:
    // Keeps only a reference to the JSON, so the value must outlive the entry. Both members are
    // set before the body runs, which lets fail() use where_ there.
    Entry(const Json& value, std::string where) : value_(value), where_(std::move(where)) {
        if (!value_.is_object()) fail("must be a JSON object");
    }

    const std::string& where() const { return where_; }

    [[noreturn]] void fail(const std::string& message) const { throw InputError(where_ + ": " + message); }

    // Stops at the first key of the object that is not in the list, so a misspelt optional field
    // is reported rather than silently replaced by its fallback.
    void allowOnly(const std::vector<std::string_view>& keys) const {
        for (const auto& item : value_.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                fail("unknown field " + inQuotes(item.key()));
            }
        }
    }

    // A field set to null counts as present, so the reads with a fallback still check it and fail.
    bool has(const char* key) const { return value_.contains(key); }

    // The reference points into the entry's JSON and is valid only as long as that is.
    const Json& field(const char* key) const {
        auto it = value_.find(key);
        if (it == value_.end()) fail("missing field " + inQuotes(key));
        return *it;
    }

    int integer(const char* key, int lo, int hi) const {
        const Json& v = field(key);
        const std::string range = inQuotes(key) + " must be a whole number from " + std::to_string(lo) +
                                  " to " + std::to_string(hi);
        // 3.0 is stored as a floating-point number and fails here, though its value is whole.
        if (!v.is_number_integer()) fail(range);
        // A value above the int64 range would turn negative in the signed read below,
        // 18446744073709551615 becoming -1, so unsigned values are compared first. The cast needs
        // hi to be zero or more.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) fail(range);
        const std::int64_t n = v.get<std::int64_t>();
        if (n < lo || n > hi) fail(range);
        return static_cast<int>(n);
    }

    int integer(const char* key, int lo, int hi, int fallback) const {
        return has(key) ? integer(key, lo, hi) : fallback;
    }

    double number(const char* key, double lo, double hi) const {
        const Json& v = field(key);
        const double n = v.is_number() ? v.get<double>() : std::nan("");
        // Written as a negated test so that the NaN standing for a non-number fails too: ordered
        // comparisons with NaN are false.
        if (!(n >= lo && n <= hi)) {
            fail(inQuotes(key) + " must be a number from " + formatNumber(lo) + " to " + formatNumber(hi));
        }
        return n;
    }

    double number(const char* key, double lo, double hi, double fallback) const {
        return has(key) ? number(key, lo, hi) : fallback;
    }

    std::string text(const char* key) const {
        const Json& v = field(key);
        if (!v.is_string()) fail(inQuotes(key) + " must be a string");
        return v.get<std::string>();
    }

    std::string text(const char* key, const std::string& fallback) const {
        return has(key) ? text(key) : fallback;
    }

    Rgba colour(const char* key, Rgba fallback) const {
        if (!has(key)) return fallback;
        const Json& v = field(key);
        const std::string form = inQuotes(key) + " must be [r, g, b, a] or [r, g, b] with values 0-255";
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(form);
        // Alpha starts at 255 and is overwritten only by a fourth value: [255, 128, 0] gives {255,
        // 128, 0, 255}.
        Rgba c{0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer() || v[i].get<std::int64_t>() < 0 || v[i].get<std::int64_t>() > 255) {
                fail(form);
            }
            c[i] = v[i].get<int>();
        }
        return c;
    }

    // Tells a missing colour from a given one; the zero fallback is never returned, as the key is
    // known to be present.
    std::optional<Rgba> optionalColour(const char* key) const {
        if (!has(key)) return std::nullopt;
        return colour(key, Rgba{});
    }

    // The fallback is returned without a range check, and the two numbers may come in any order;
    // readClips() compares them itself where the order matters.
    std::array<double, 2> numberPair(const char* key, std::array<double, 2> fallback, double lo,
                                     double hi) const {
        if (!has(key)) return fallback;
        const Json& v = field(key);
        const std::string form =
            inQuotes(key) + " must be two numbers from " + formatNumber(lo) + " to " + formatNumber(hi);
        if (!v.is_array() || v.size() != 2) fail(form);
        std::array<double, 2> pair{};
        for (std::size_t i = 0; i < 2; ++i) {
            if (!v[i].is_number()) fail(form);
            pair[i] = v[i].get<double>();
            if (!(pair[i] >= lo && pair[i] <= hi)) fail(form);
        }
        return pair;
    }

    // An empty array passes; readers that need an element test for it themselves.
    const Json& array(const char* key) const {
        const Json& v = field(key);
        if (!v.is_array()) fail(inQuotes(key) + " must be an array");
        return v;
    }

  private:
    const Json& value_;
    std::string where_;
};

// "sprites[2] \"Local/UI/btn\"": the position of an entry, with its path or name once known.
std::string describe(const std::string& parent, const std::string& section, std::size_t index,
                     const Json& value, const char* nameKey);

// Tests ASCII ranges directly, so the locale has no say. Neither '/' nor a space passes:
// checkedPath() splits at the first and allows the second separately.
bool isNameChar(char c);

// Paths come from manifests, so nothing may escape the resource root.
std::string checkedPath(const Entry& entry);

}  // namespace assetgen
