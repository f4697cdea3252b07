#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A compact JSON emitter whose number text is fixed byte for byte, as the save file needs.
///
/// Tokens are written in call order with no white space; commas and colons are placed by the
/// writer. The caller is responsible for a well-formed sequence (a key before each value in an
/// object, matching ends).
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// The next member's name; its value follows.
    void Key(std::string_view name);

    void Int(int64_t value);
    void Bool(bool value);
    /// A finite float as `FormatFloat` gives it. NaN and the infinities, which JSON has no
    /// number for, are written as the strings "NaN", "Infinity" and "-Infinity".
    void Float(float value);
    /// A finite double as `FormatDouble` gives it; non-finite values as for `Float`.
    void Double(double value);
    /// A string with the escapes \" \\ \b \f \n \r \t and \u00xx for other control characters;
    /// everything else is written as it is. Bytes that are not valid UTF-8 become U+FFFD, so
    /// the output is always readable.
    void String(std::string_view value);
    void Null();

    /// Everything written so far.
    const std::string& Text() const { return text_; }

    /// A float in the general format with 7 significant digits, or 9 when 7 do not read back
    /// to the same float: fixed-point unless the decimal exponent is at least the digit count
    /// or at most -5, then mantissa, "E", sign and two or more exponent digits. Digits are
    /// rounded half away from zero, "." is the decimal point whatever the locale, and ".0" is
    /// appended when there is neither a point nor an exponent: 0.0, 250.0, 1.5E+07,
    /// 12345678.0, 0.1. Negative zero keeps its sign (-0.0). The value must be finite.
    static std::string FormatFloat(float value);
    /// The same for a double, with 15 significant digits, or 17 when 15 do not read back.
    static std::string FormatDouble(double value);

  private:
    void BeforeValue();
    void AppendQuoted(std::string_view value);

    std::string text_;
    // One flag per open object or array: whether it has no member yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};
