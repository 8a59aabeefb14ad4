// Long runs: the display and Total grow far past any control's usual limit.
#include <gtest/gtest.h>

#include "keypad.h"

namespace quibo::testing {
namespace {

TEST(LongRuns, HundredThousandPressesOfCeAndPercentKeepTheWholeDisplay) {
    Calculator ce;
    // The fake's call record is dropped as it goes: it would hold every text.
    for (int k = 0; k < 100'000; ++k) {
        cmdCE_Click(ce.s, ce.w);
        ce.w.calls.clear();
    }
    ASSERT_EQ(ce.w.display.size(), 1 + 2 * 100'000u);
    EXPECT_EQ(ce.w.display.compare(0, 5, "0CECE"), 0);
    EXPECT_EQ(ce.w.display.compare(ce.w.display.size() - 4, 4, "CECE"), 0);
    EXPECT_EQ(ce.s.Total, "0");

    Calculator percent;
    std::size_t boxes = 0;
    for (int k = 0; k < 100'000; ++k) {
        cmdP_Click(percent.s, percent.w, percent.random);
        boxes += percent.w.messages().size();
        percent.w.calls.clear();
    }
    const std::string sign = "％";
    ASSERT_EQ(percent.w.display.size(), 1 + sign.size() * 100'000);
    EXPECT_EQ(percent.w.display.substr(percent.w.display.size() - sign.size()), sign);
    EXPECT_EQ(boxes, 200'000u);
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
