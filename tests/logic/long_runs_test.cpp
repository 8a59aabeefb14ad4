// Long runs: the display and Total grow far past any control's usual limit.
#include <gtest/gtest.h>

#include "keypad.h"

namespace quibo::testing {
namespace {

// Digits in a cycle: a character lost, doubled or moved changes the text.
std::string long_digits(std::size_t length) {
    std::string digits;
    for (std::size_t k = 0; k < length; ++k)
        digits.push_back(static_cast<char>('1' + k % 9));
    return digits;
}

struct LongCase {
    const char* name;
    std::int16_t cmd; // before the keys, with a long Total being typed
    std::string display;
    const char* keys;
    std::string total_after;
    std::string display_after;
};

TEST(LongRuns, TextsFarPastSixteenBitLengthsSurviveEveryAppendAndBack) {
    // Past 32,767 (a 16-bit count, a text box's usual limit) and 65,535; a
    // few presses on texts that long cost little.
    const std::string digits = long_digits(100'001);
    std::string ce_run = "0";
    for (int k = 0; k < 50'000; ++k)
        ce_run += "CE";
    const std::string shorter = digits.substr(0, digits.size() - 2);
    const LongCase cases[] = {
        {"ce_appends_to_the_display", 0, ce_run, "CE CE", "0", ce_run + "CECE"},
        {"percent_appends_to_the_display", 0, digits, "% %", "0", digits + "％％"},
        {"digits_append_to_total", 0, digits, "3 0", digits + "30", digits + "30"},
        {"key_one_appends_with_an_operator", 1, digits, "1", digits + "1", digits + "1"},
        {"key_one_keeps_the_display_without_one", 0, ce_run, "1", digits, ce_run},
        {"back_shortens_total", 0, digits, "Back Back", shorter, shorter},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator calc;
        calc.s.Total = digits;
        calc.s.i = 1;
        calc.s.Cmd = c.cmd;
        calc.w.display = c.display;
        calc.play(c.keys);
        // Sizes first: a failed comparison of the whole texts is not printed.
        EXPECT_EQ(calc.s.Total.size(), c.total_after.size());
        EXPECT_TRUE(calc.s.Total == c.total_after);
        EXPECT_EQ(calc.w.display.size(), c.display_after.size());
        EXPECT_TRUE(calc.w.display == c.display_after);
    }
}

TEST(LongRuns, TypedDigitsPastADoubleKeepGrowingTotal) {
    Calculator calc;
    calc.press("7");
    for (int k = 1; k < 2'000; ++k)
        cmd8_Click(calc.s, calc.w);
    ASSERT_EQ(calc.s.Total.size(), 2'000u);
    EXPECT_EQ(calc.w.display, calc.s.Total);
    EXPECT_EQ(calc.s.Wrk2, std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace quibo::testing
