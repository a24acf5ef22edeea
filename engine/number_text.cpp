// Locale-independent number text built on std::to_chars / std::from_chars, which always use
// the C conventions, so that a decimal comma locale never leaks into files or fields.
#include "engine/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The width is a minimum, as in printf: "7" at width 3 gets two leading spaces, while text already
// as long as the width comes back whole.
std::string PadLeft(std::string text, int width) {
    if (width > 0 && static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string ToChars(double value, std::chars_format format, int precision) {
    // Large enough for the longest "%.*f" of a double (309 integer digits) with any precision
    // the program uses.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // to_chars fails here only when the text does not fit the buffer; the caller then gets "0",
    // not a cut-off number.
    if (result.ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, result.ptr);
}

// A fixed set, because std::isspace follows the process locale and is undefined for negative char
// values.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

// The value strtod gives for a number out of the double range: overflow to +-HUGE_VAL,
// underflow to a signed zero.
double OutOfRangeValue(std::string_view matched, bool negative) {
    bool tiny = false;
    // from_chars reports that the range was left but not at which end, so the sign of the exponent
    // decides: "1e-400" gives zero, "1e400" infinity.
    for (std::size_t i = 0; i + 1 < matched.size(); ++i) {
        if ((matched[i] == 'e' || matched[i] == 'E') && matched[i + 1] == '-') {
            tiny = true;
        }
    }
    double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::string FormatGeneral(double value, int precision) {
    return ToChars(value, std::chars_format::general, precision);
}

std::string FormatFixed(double value, int decimals, int width) {
    return PadLeft(ToChars(value, std::chars_format::fixed, decimals), width);
}

std::string FormatShortest(double value) {
    char buffer[32];
    // The error code needs no check: the shortest form of a double takes at most 24 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatInteger(long long value, int width) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return PadLeft(std::string(buffer, result.ptr), width);
}

namespace {

constexpr double kRateLimit = 100.0;
// Any double below 100 differs from it within 15 decimals (17 significant digits).
constexpr int kMaxRateDecimals = 15;
constexpr int kMaxRateSignificantDigits = 17;

// Judges the written text, not the value, since rounding while formatting is what can carry a rate
// up to 100. Leading padding does no harm because the prefix reader skips it.
bool ReadsAsRateLimit(const std::string& text) {
    return ParseDoublePrefix(text) >= kRateLimit;
}

}  // namespace

// Adds one decimal at a time until the text reads below 100. With 2 decimals, 99.99999 gives
// 100.00, 100.000, 100.0000 and then 99.99999. The longer text may exceed the width. A NaN or a
// rate of 100 or more never enters the loop.
std::string FormatRateFixed(double percent, int decimals, int width) {
    std::string text = FormatFixed(percent, decimals, width);
    for (int more = decimals + 1;
         percent < kRateLimit && ReadsAsRateLimit(text) && more <= kMaxRateDecimals; ++more) {
        text = FormatFixed(percent, more, width);
    }
    return text;
}

std::string FormatRateGeneral(double percent, int precision) {
    std::string text = FormatGeneral(percent, precision);
    for (int more = precision + 1;
         percent < kRateLimit && ReadsAsRateLimit(text) && more <= kMaxRateSignificantDigits;
         ++more) {
        text = FormatGeneral(percent, more);
    }
    return text;
}

double RoundToSignificant6(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    double rounded = 0.0;
    // The result can be ignored because the text of a finite value always parses. For example,
    // 1234567 is written as 1.23457e+06 and comes back as 1234570.
    ParseDouble(FormatGeneral(value, 6), rounded);
    return rounded;
}

double RoundToDecimals6(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    double rounded = 0.0;
    // Digits are counted from the decimal point here, so 0.0000004 becomes 0, whereas six
    // significant digits would keep it.
    ParseDouble(FormatFixed(value, 6), rounded);
    return rounded;
}

double ParseDoublePrefix(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    std::string_view body = text;
    // from_chars accepts no leading '+', and a hex prefix can only be recognised once the sign is
    // gone, so the sign is taken off here and applied to the result.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    double value = 0.0;
    const char* begin = body.data();
    const char* end = body.data() + body.size();
    std::chars_format format = std::chars_format::general;
    // from_chars expects hex digits without their prefix, so "0x1A" is read from "1A" and gives
    // 26.
    if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        format = std::chars_format::hex;
        begin += 2;
    }
    auto result = std::from_chars(begin, end, value, format);
    if (result.ec == std::errc::result_out_of_range) {
        // Only the matched characters are passed, so an "e-" in the text after the number cannot
        // turn an overflow into zero.
        return OutOfRangeValue(std::string_view(begin, result.ptr - begin), negative);
    }
    if (result.ec != std::errc()) {
        return 0.0;  // "0x" alone and texts without digits read as 0, as atof reads them
    }
    return negative ? -value : value;
}

int ParseIntPrefix(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN exactly.
        // Capping after each digit also keeps value from overflowing, however many digits follow.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;  // saturate as strtol does
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool ParseDouble(std::string_view token, double& value) {
    bool negative = false;
    std::string_view body = token;
    if (!body.empty() && body[0] == '+') {
        body.remove_prefix(1);
        // Without this test "+-5" would be read as -5, since from_chars accepts the minus left
        // after the plus is removed.
        if (!body.empty() && body[0] == '-') {
            return false;
        }
    }
    if (body.empty()) {
        return false;
    }
    double parsed = 0.0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), parsed);
    // Trailing characters, as in "12abc", and leading spaces both fail here, and value keeps what
    // the caller had in it.
    if (result.ptr != body.data() + body.size()) {
        return false;
    }
    // A number outside the double range still counts as valid: "-1e400" stores minus infinity and
    // returns true. The minus is still in body because only a plus was removed.
    if (result.ec == std::errc::result_out_of_range) {
        negative = body[0] == '-';
        parsed = OutOfRangeValue(body, negative);
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace engine
