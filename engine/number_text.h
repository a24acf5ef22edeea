// Numbers written and read as text, always in the C locale ("." as decimal point, no grouping),
// whatever locale the process runs under: result files, exports and dialog fields all go
// through here.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// printf "%.<precision>g": significant digits, trailing zeros dropped, exponent notation when
// the decimal exponent is below -4 or at least the precision.
std::string FormatGeneral(double value, int precision = 6);

// printf "%<width>.<decimals>f".
std::string FormatFixed(double value, int decimals = 6, int width = 0);

// The shortest text that reads back to the same double (0.025, not 0.025000000000000001).
std::string FormatShortest(double value);

// printf "%<width>d".
std::string FormatInteger(long long value, int width = 0);

// A false rate in percent, which stays below 100: written as FormatFixed (FormatGeneral) writes
// it, unless that text would read as 100 or more for a rate below 100; then with the fewest
// further decimals (significant digits) that tell it from 100, so 99.99999 is never shown as
// 100. Every other value is written exactly as FormatFixed (FormatGeneral) writes it.
std::string FormatRateFixed(double percent, int decimals, int width = 0);
std::string FormatRateGeneral(double percent, int precision = 6);

// The value that FormatGeneral(value, 6) writes, read back: what a reader of six-significant-
// digit text receives.
double RoundToSignificant6(double value);

// The value that FormatFixed(value, 6) writes, read back.
double RoundToDecimals6(double value);

// C library atof/atoi semantics: leading white space skipped, the longest valid prefix
// converted, 0 when there is none; the integer reading saturates at the int range.
double ParseDoublePrefix(std::string_view text);
int ParseIntPrefix(std::string_view text);

// Strict reading of a whole token (strtod syntax, any exponent width); false when the token is
// not entirely a number.
bool ParseDouble(std::string_view token, double& value);

}  // namespace engine
