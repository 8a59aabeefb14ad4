#include <gtest/gtest.h>

#include "message_style.h"

namespace {

struct LinesCase {
    const char* name;
    const char* text;
    const char* lines;
};

class BoxLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(BoxLines, EndEachLineWithOneLineFeed) {
    EXPECT_EQ(quibo::box_lines(GetParam().text), GetParam().lines);
}

// The joke replies join their two lines with a lone CR; CR LF must not
// become two breaks, and a CR at the very end is a break too.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoxLines,
    ::testing::Values(LinesCase{"OneLine", "電卓", "電卓"},
                      LinesCase{"LoneCarriageReturn", "一行目\r二行目", "一行目\n二行目"},
                      LinesCase{"CarriageReturnLineFeed", "a\r\nb", "a\nb"},
                      LinesCase{"LineFeed", "a\nb", "a\nb"},
                      LinesCase{"TwoCarriageReturns", "a\r\rb", "a\n\nb"},
                      LinesCase{"CarriageReturnAtTheEnd", "a\r", "a\n"}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

} // namespace
