// Number texts are the same under every locale: "%g" and "%f" as the C library writes them
// in the C locale, and atof/atoi readings.
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using namespace engine;

// With no digits given, both functions use six: significant ones in the general form, decimals in
// the fixed one. So 1234567 loses its last digit only in the general form.
TEST(NumberText, GeneralAndFixedForms) {
    struct Case {
        double value;
        const char* general;
        const char* fixed;
    } cases[] = {
        {0.05, "0.05", "0.050000"},
        {0.920627, "0.920627", "0.920627"},
        {79465.3, "79465.3", "79465.300000"},
        {0.0, "0", "0.000000"},
        {100.0, "100", "100.000000"},
        {0.00009205351, "9.20535e-05", "0.000092"},
        {1234567.0, "1.23457e+06", "1234567.000000"},
        {-0.5, "-0.5", "-0.500000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value), c.general);
        EXPECT_EQ(FormatFixed(c.value), c.fixed);
    }
    // The arguments after the value are decimals, then minimum width: "3.142" has five characters,
    // so one space pads it on the left to 6.
    EXPECT_EQ(FormatFixed(3.14159, 3, 6), " 3.142");
    EXPECT_EQ(FormatInteger(42, 5), "   42");
}

TEST(NumberText, RoundingToTheDigitsATextCarries) {
    // Six significant digits of 59.9999996 are 60.0000. Exact equality holds only if the result is
    // the very double that the rounded decimal text reads as.
    EXPECT_EQ(RoundToSignificant6(59.9999996), 60.0);
    EXPECT_EQ(RoundToSignificant6(0.0000920535149), 9.20535e-05);
    EXPECT_EQ(RoundToDecimals6(0.5055996), 0.5056);
}

TEST(NumberText, ShortestTextReadsBackTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.025, "0.025"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {99.99999, "99.99999"},
                 {1e-300, "1e-300"},
                 {0.0, "0"},
                 {-2.5, "-2.5"}};
    // The text must be short and lossless: 0.1 + 0.2 needs 17 digits to differ from 0.3, while
    // 0.025 needs two.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatShortest(c.value), c.text);
        double back = 0;
        ASSERT_TRUE(ParseDouble(FormatShortest(c.value), back));
        EXPECT_EQ(back, c.value);
    }
}

TEST(NumberText, RatesBelow100NeverReadAs100) {
    struct Case {
        double percent;
        const char* fixed;    // "%2.5f" unless that reads as 100
        const char* general;  // "%g" unless that reads as 100
    } cases[] = {
        {2.5, "2.50000", "2.5"},
        {99.99999, "99.99999", "99.99999"},  // "%g" alone gives 100
        {99.999999, "99.999999", "99.999999"},
        {99.9999949, "99.99999", "99.99999"},  // the fewest digits that tell it from 100
        {99.99999999999999, "99.99999999999999", "99.99999999999999"},
        {7.000000000000001, "7.00000", "7"},  // rounded as before: nothing reads as 100
        {0.0000001, "0.00000", "1e-07"},
        {100.0, "100.00000", "100"},
        {150.0, "150.00000", "150"},
    };
    for (const Case& c : cases) {
        // Digits are added only when the usual text would read as 100. For 99.9999949 five
        // decimals already give 99.99999, but six significant digits give 100, so the general form
        // takes a seventh.
        EXPECT_EQ(FormatRateFixed(c.percent, 5, 2), c.fixed) << c.percent;
        EXPECT_EQ(FormatRateGeneral(c.percent), c.general) << c.percent;
    }
    EXPECT_EQ(FormatRateFixed(99.9999999, 6), "99.9999999");
    // NaN never equals itself, so the texts are compared: it must pass through as plain fixed
    // formatting writes it.
    EXPECT_EQ(FormatRateFixed(std::nan(""), 5, 2), FormatFixed(std::nan(""), 5, 2));
}

TEST(NumberText, CLibraryReadings) {
    // The prefix readers skip leading spaces and stop at the first character that doesn't fit;
    // with no number at all they give 0. A comma also ends the number, hence 1 for "1,5".
    EXPECT_EQ(ParseDoublePrefix("  12.5abc"), 12.5);
    EXPECT_EQ(ParseDoublePrefix("+3e2"), 300.0);
    EXPECT_EQ(ParseDoublePrefix("-0.25"), -0.25);
    EXPECT_EQ(ParseDoublePrefix("abc"), 0.0);
    EXPECT_EQ(ParseDoublePrefix(""), 0.0);
    EXPECT_EQ(ParseDoublePrefix("1,5"), 1.0);
    EXPECT_TRUE(std::isinf(ParseDoublePrefix("1e999")));
    EXPECT_EQ(ParseDoublePrefix("1e-999"), 0.0);
    EXPECT_EQ(ParseIntPrefix(" 42x"), 42);
    EXPECT_EQ(ParseIntPrefix("-7"), -7);
    EXPECT_EQ(ParseIntPrefix("12.9"), 12);
    // Integers out of range stop at the limits of a 32-bit int. The lower limit is written as a
    // subtraction because 2147483648 itself doesn't fit an int.
    EXPECT_EQ(ParseIntPrefix("99999999999"), 2147483647);
    EXPECT_EQ(ParseIntPrefix("-99999999999"), -2147483647 - 1);
    EXPECT_EQ(ParseIntPrefix("x"), 0);

    // ParseDouble, unlike the prefix readers, must use the whole text and reports failure through
    // its result.
    double v = 0;
    EXPECT_TRUE(ParseDouble("9.20535e-05", v));
    EXPECT_EQ(v, 9.20535e-05);
    EXPECT_TRUE(ParseDouble("1e-0005", v));
    EXPECT_EQ(v, 1e-5);
    EXPECT_FALSE(ParseDouble("1.5x", v));
    EXPECT_FALSE(ParseDouble("", v));
}

TEST(NumberText, DecimalCommaLocalesChangeNothing) {
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8"}) {
        // Copied into a string because a later setlocale call may overwrite the text the pointer
        // refers to.
        std::string saved = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, name) == nullptr) {
            GTEST_SKIP() << name << " is not installed";
        }
        EXPECT_EQ(FormatGeneral(0.920627), "0.920627");
        EXPECT_EQ(FormatFixed(1369.130799), "1369.130799");
        EXPECT_EQ(ParseDoublePrefix("0.5"), 0.5);
        double v = 0;
        EXPECT_TRUE(ParseDouble("79465.3", v));
        EXPECT_EQ(v, 79465.3);
        // The locale belongs to the whole process, so it is put back before the next name and for
        // later tests.
        std::setlocale(LC_ALL, saved.c_str());
    }
}

}  // namespace
