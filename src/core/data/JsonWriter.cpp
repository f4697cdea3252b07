/*
 * Builds JSON by appending to one string and lays out the digits of floating-point numbers itself.
 * Each key and value first passes through `BeforeValue`, which places commas from a stack with one
 * flag per open container and from the flag that a key sets. Floats and doubles are expanded to
 * exact decimal digits, rounded to a short digit count, laid out as fixed or exponent text and
 * parsed back; if the value differs, the work is repeated with more digits. Strings are escaped
 * and checked for valid UTF-8 on the way in.
 */
#include "core/data/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// A positive decimal d.ddd × 10^exponent; `digits` has no trailing zeros ("0" for zero).
struct Decimal {
    // The point stands after the first digit: "125" with exponent 2 is 125, and with exponent -1
    // it is 0.125.
    std::string digits;
    int exponent = 0;
};

// |value| rounded to `precision` significant digits, half away from zero. The rounding works on
// the exact binary value, written out in full first, so no second rounding creeps in.
Decimal RoundToSignificant(double value, int precision) {
    // 767 significant digits hold any double exactly; a float widened to double needs fewer.
    char buffer[800];
    // 770 places after the point give 771 digits, so the text is exact and padded with zeros. With
    // the point and an exponent such as e-308 it takes 777 characters, which fits the buffer.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');

    std::string all;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') all.push_back(text[i]);
    }
    int exponent = 0;
    // `from_chars` rejects a leading plus sign, so a plus is skipped while a minus is left for it
    // to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    Decimal d;
    // In scientific form only zero itself starts with the digit 0.
    if (all[0] == '0') {
        d.digits.assign(1, '0');
        return d;
    }
    d.digits = all.substr(0, static_cast<size_t>(precision));
    d.exponent = exponent;
    // One digit decides the rounding because the expansion is exact: 5 or more means at least
    // half. The float 0.1 expands to 1.0000000149...e-1, so at 7 digits the next digit is 0,
    // nothing is carried, and trimming the zeros leaves "1".
    if (all[static_cast<size_t>(precision)] >= '5') {
        int i = precision - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // 9.99... carried into a new leading digit.
            d.digits.insert(d.digits.begin(), '1');
            // After a full carry the old digits are all 0, so dropping the last one loses nothing
            // and keeps the length. At 7 digits 99999995 becomes "1000000" with its exponent
            // raised from 7 to 8.
            d.digits.pop_back();
            ++d.exponent;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The general numeric format of a rounded decimal for a given digit count.
std::string GeneralFormat(bool negative, const Decimal& d, int precision) {
    std::string out = negative ? "-" : "";
    if (d.digits == "0") return out + "0";
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    // With 7 digits, 15000000 has exponent 7 and becomes 1.5E+07, while 0.0001 has exponent -4 and
    // stays in fixed form.
    if (e > -5 && e < precision) {
        if (e >= 0) {
            // No digit falls behind the point, so trimmed zeros are put back: "25" with exponent 2
            // gives 250.
            if (n <= e + 1) {
                out += d.digits;
                out.append(static_cast<size_t>(e + 1 - n), '0');
            } else {
                out += d.digits.substr(0, static_cast<size_t>(e + 1));
                out += '.';
                out += d.digits.substr(static_cast<size_t>(e + 1));
            }
        } else {
            out += "0.";
            // The zeros between the point and the first digit: exponent -3 needs two, so "5"
            // becomes 0.005.
            out.append(static_cast<size_t>(-e - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits[0];
    if (n > 1) {
        out += '.';
        out += d.digits.substr(1);
    }
    out += 'E';
    out += e < 0 ? '-' : '+';
    const int magnitude = std::abs(e);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

template <typename T>
bool ReadsBackTo(const std::string& text, T value) {
    // Parsed as `T` itself, so a float has to match only at float precision, not as a double.
    T parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return result.ec == std::errc() && parsed == value;
}

template <typename T>
std::string FormatRoundTrip(T value, int shortDigits, int longDigits) {
    const bool negative = std::signbit(value);
    std::string text = GeneralFormat(negative, RoundToSignificant(value, shortDigits), shortDigits);
    // The float 12345678 gives 1.234568E+07 at 7 digits, which reads back as 12345680, so it is
    // formatted again with 9 and becomes 12345678.
    if (!ReadsBackTo(text, value)) {
        text = GeneralFormat(negative, RoundToSignificant(value, longDigits), longDigits);
    }
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
    return text;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t len = 0;
    // These bounds apply to the second byte only. They are narrowed after E0 and F0 to refuse
    // overlong forms, and after F4 to refuse code points above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return len;
}

}  // namespace

void JsonWriter::BeforeValue() {
    // The key has already placed the comma and marked the object as non-empty, so its value adds
    // neither.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) text_ += ',';
        empty_.back() = false;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    // Pushed after `BeforeValue`, so that the comma decision is made for the enclosing container
    // and not for this new one.
    empty_.push_back(true);
}

void JsonWriter::EndObject() {
    text_ += '}';
    empty_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    empty_.push_back(true);
}

void JsonWriter::EndArray() {
    text_ += ']';
    empty_.pop_back();
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Float(float value) {
    // `String` calls `BeforeValue` itself, so these cases must return before the call below. A
    // second call after a key would put a comma between the colon and the value.
    if (std::isnan(value)) return String("NaN");
    if (std::isinf(value)) return String(value > 0 ? "Infinity" : "-Infinity");
    BeforeValue();
    text_ += FormatFloat(value);
}

void JsonWriter::Double(double value) {
    if (std::isnan(value)) return String("NaN");
    if (std::isinf(value)) return String(value > 0 ? "Infinity" : "-Infinity");
    BeforeValue();
    text_ += FormatDouble(value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view value) {
    static const char* const kHex = "0123456789abcdef";
    text_ += '"';
    size_t i = 0;
    while (i < value.size()) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            const size_t len = Utf8SequenceLength(value, i);
            if (len == 0) {
                text_ += "\xEF\xBF\xBD";
                // Only one byte is skipped, so valid text right after a broken sequence survives:
                // C3 followed by "A" gives U+FFFD and then "A".
                ++i;
            } else {
                text_.append(value.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (c < 0x20) {
                    text_ += "\\u00";
                    text_ += kHex[c >> 4];
                    text_ += kHex[c & 0xF];
                } else {
                    text_ += static_cast<char>(c);
                }
        }
        ++i;
    }
    text_ += '"';
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

// Nine significant digits are enough to identify any float, and seventeen any double, so the
// longer form needs no check of its own.
std::string JsonWriter::FormatFloat(float value) { return FormatRoundTrip(value, 7, 9); }

std::string JsonWriter::FormatDouble(double value) { return FormatRoundTrip(value, 15, 17); }
