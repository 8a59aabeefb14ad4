/*
 * Checks the two conversions between text and double: parse_number, which reads the number at the
 * start of a text, and format_result, which writes a result for the display. Tables of texts and
 * values pin down each direction, and a last test feeds formatted results back into the parser.
 * Both must work the same under a locale with a decimal comma. Since one test switches that
 * process-wide setting, all of them run on a fixture that puts the "C" locale back.
 */
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "number_text.h"

namespace quibo {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The C locale belongs to the whole process, so a change left behind by one test would reach the
// next.
class NumberText : public ::testing::Test {
  protected:
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
    // Runs after a skipped or failed test too, which the locale test relies on when it leaves
    // early.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

struct ParseCase {
    const char* name;
    // A std::string rather than a literal because some rows build texts of 400 digits or more.
    std::string text;
    double expected;
};

// Blanks, tabs and line feeds are dropped wherever they stand, so "1E+ 5" is 1E+5, but a carriage
// return ends the number. An exponent without digits is ignored, and a text with no leading number
// gives 0. The size is judged on the whole value, not on the exponent alone: "0." with 400 zeros
// and "1E5" is 1E-396 and becomes 0, while 0.5E309 is 5E308, above the largest double, and becomes
// infinity. 2E-324 is less than half the smallest subnormal, about 4.9E-324, and rounds to 0.
TEST_F(NumberText, ParseReadsTheLongestLeadingNumber) {
    const ParseCase cases[] = {
        {"zero", "0", 0},
        {"whole", "100", 100},
        {"empty", "", 0},
        {"blank_then_fraction", " .5", 0.5},
        {"negative", "-8", -8},
        {"exponent_with_blank", " 1E+20", 1e20},
        {"blank_inside_digits", "1 2", 12},
        {"tab_and_line_feed_removed", "\t1\n2 3", 123},
        {"blank_inside_exponent", "1E+ 5", 1e5},
        {"blank_before_exponent_digits", "1E 5", 1e5},
        {"blank_before_exponent", "1 E5", 1e5},
        {"blank_after_point", "1. 5", 1.5},
        {"blank_after_sign", "- 5", -5},
        {"blank_after_plus", "+ 5", 5},
        {"trailing_blank", "7 ", 7},
        {"infinity_word_not_read", "inf", 0},
        {"negative_nan_word_not_read", "-nan", 0},
        {"leading_blank", " 15", 15},
        {"letters_after", "12abc", 12},
        {"fullwidth_percent_after", "12％", 12},
        {"second_point_stops", "1.5.2", 1.5},
        {"lone_minus", "-", 0},
        {"lone_plus", "+", 0},
        {"lone_point", ".", 0},
        {"sign_and_point", "-.", 0},
        {"plus_sign", "+7", 7},
        {"trailing_point", "5.", 5},
        {"lower_case_exponent", "2e3", 2000},
        {"negative_exponent", "25E-1", 2.5},
        {"exponent_without_digits", "1E", 1},
        {"exponent_sign_without_digits", "1E+", 1},
        {"exponent_then_letters", "1e5x", 1e5},
        {"point_then_exponent", "5.E3", 5000},
        {"exponent_after_lone_point_ignored", ".E5", 0},
        {"statement_text", "今日の夕食はカレーがいい,", 0},
        {"hex_prefix_not_read", "&H10", 0},
        // Words and forms the C library's reader would take by itself.
        {"c_hex_prefix_not_read", "0x10", 0},
        {"c_hex_upper_not_read", "0X1A", 0},
        {"c_hex_float_not_read", "0x1p3", 0},
        {"negative_c_hex_not_read", "-0x10", -0.0},
        {"point_then_hex", ".0x8", 0},
        {"exponent_then_hex", "1e0x5", 1},
        {"infinity_word_long_not_read", "infinity", 0},
        {"negative_infinity_word_not_read", "-INF", 0},
        {"plus_infinity_word_not_read", "+inf", 0},
        {"nan_word_not_read", "nan", 0},
        {"nan_with_payload_not_read", "NAN(123)", 0},
        {"digit_then_infinity_word", "1inf", 1},
        {"digit_then_nan_word", "2nan", 2},
        {"exponent_then_infinity_word", "3E2inf", 300},
        {"blank_before_hex_letters", "0 x10", 0},
        {"fullwidth_digits_not_read", "１２", 0},
        {"carriage_return_stops", "1\r2", 1},
        {"double_sign", "--5", 0},
        {"plus_then_minus", "+-05", 0},
        {"minus_then_plus", "-+5", 0},
        {"farewell_text", "サヨナラ　サヨナラ　サヨナラ", 0},
        {"signed_result_text", "-.25", -0.25},
        {"many_exponents", "1.2.3E+4E5", 1.2},
        {"overflow_digits", std::string(400, '9'), INF},
        {"overflow_negative", "-" + std::string(400, '9'), -INF},
        {"overflow_exponent", "1E999", INF},
        {"overflow_signed_exponent", "1E+999", INF},
        {"overflow_negative_exponent", "-1E999", -INF},
        {"huge_exponent_digits", "1E99999999999999999999", INF},
        {"underflow", "1E-999", 0},
        // Between zero and the smallest normal double the value is kept, though a
        // C library's reader reports it out of range.
        {"subnormal_kept", "1E-310", 1E-310},
        {"below_smallest_subnormal", "2E-324", 0},
        {"zeros_then_huge_exponent", "0.000E999", 0},
        {"fraction_overflow", "0.5E309", INF},
        {"fraction_zeros_outweigh_exponent", "0." + std::string(400, '0') + "1E5", 0},
        {"integer_zeros_not_significant", std::string(400, '0') + "1E-350", 0},
        {"fraction_zeros_after_integer_digits", "1." + std::string(400, '0') + "E309", INF},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        double got = parse_number(c.text);
        // Zero exactly: the smallest doubles lie within a few units of it.
        if (std::isinf(c.expected) || c.expected == 0)
            EXPECT_EQ(got, c.expected);
        else
            EXPECT_DOUBLE_EQ(got, c.expected);
    }
}

// Needs its own test because -0.0 == 0.0 is true: the table above cannot see the sign of a zero.
TEST_F(NumberText, ParseGivesNegativeZeroForMinusZero) {
    double got = parse_number("-0");
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(std::signbit(got));
}

// Locales whose decimal point is a comma, under the names each C library knows.
#ifdef _WIN32
constexpr const char* COMMA_LOCALES[] = {"German_Germany.1252", "French_France.1252"};
#else
constexpr const char* COMMA_LOCALES[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};
#endif

TEST_F(NumberText, ParseIgnoresACommaDecimalLocale) {
    // Some C libraries (the WebAssembly one) take any name and keep the point.
    const char* chosen = nullptr;
    // Once a name fits, the null check keeps setlocale from being called again, so the matching
    // locale is still active below. A name counts only if its decimal point really is a comma.
    for (const char* name : COMMA_LOCALES)
        if (chosen == nullptr && std::setlocale(LC_ALL, name) != nullptr &&
            std::string_view(std::localeconv()->decimal_point) == ",")
            chosen = name;
    if (chosen == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_DOUBLE_EQ(parse_number("2.5"), 2.5);
    // The comma ends the number here even though the locale would accept it as a decimal point.
    EXPECT_DOUBLE_EQ(parse_number("2,5"), 2);
    EXPECT_EQ(format_result(2.5), " 2.5");
}

struct FormatCase {
    const char* name;
    double value;
    const char* expected;
};

// Values are rounded to 15 significant digits: 1234567890123456 shows 1.23456789012346E+15. Whole
// numbers of up to 15 digits are written in full, and 1E15, with sixteen, takes an exponent of at
// least two digits. On the small side 0.0001 stays fixed and 0.00001 becomes 1E-05. No zero is
// written before the point, and negative zero loses its sign.
TEST_F(NumberText, FormatWritesTheSignedDisplayForm) {
    const FormatCase cases[] = {
        {"zero", 0, " 0"},
        {"negative_zero", -0.0, " 0"},
        {"twelve_by_four", 12.0 / 4, " 3"},
        {"ten_by_three", 10.0 / 3, " 3.33333333333333"},
        {"one_by_three", 1.0 / 3, " .333333333333333"},
        {"two_by_three", 2.0 / 3, " .666666666666667"},
        {"half", 0.5, " .5"},
        {"negative_quarter", -0.25, "-.25"},
        {"fifteen", 15, " 15"},
        {"minus_eight", -8, "-8"},
        {"whole_no_point", 24, " 24"},
        {"two_and_half", 2.5, " 2.5"},
        {"fifteen_digits_in_full", 123456789012345, " 123456789012345"},
        {"sixteen_digits_exponent", 1e15, " 1E+15"},
        {"rounded_mantissa", 1234567890123456, " 1.23456789012346E+15"},
        {"ten_to_twenty", 1e20, " 1E+20"},
        {"negative_exponent_form", -1e20, "-1E+20"},
        {"small_fixed", 0.0001, " .0001"},
        {"small_exponent", 0.00001, " 1E-05"},
        {"three_digit_exponent", 1e300, " 1E+300"},
        {"tiny", 1.5e-300, " 1.5E-300"},
        {"largest", std::numeric_limits<double>::max(), " 1.79769313486232E+308"},
        {"infinity", INF, "オーバーフローしました"},
        {"negative_infinity", -INF, "オーバーフローしました"},
        {"not_a_number", std::nan(""), "オーバーフローしました"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format_result(c.value), c.expected);
    }
}

// Compares with strtod on the same text, not with the original value, because rounding to 15
// digits loses some: 1/3 comes back as .333333333333333.
TEST_F(NumberText, EveryFormattedResultReadsBackAsTheNumberShown) {
    const double values[] = {
        0,    15,         -8,        0.5, 1e20, -0.25, 1.0 / 3, 2.0 / 3, 1234567890123456,
        1e-5, -7.25e-200, 98765.4321};
    for (double v : values) {
        SCOPED_TRACE(v);
        const std::string text = format_result(v);
        // An exact comparison, so both readers must round to the same double. strtod skips the
        // leading blank and needs the "C" locale for the point.
        EXPECT_EQ(parse_number(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

} // namespace
} // namespace quibo
