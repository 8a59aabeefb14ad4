#include <ostream>

#include <gtest/gtest.h>

#include "caption_ink.h"

namespace {

using quibo::Colour;

constexpr Colour black = 0x00000000;
constexpr Colour white = 0x00FFFFFF;

struct InkCase {
    const char* name;
    Colour face;
    Colour ink;
};

// Test listings show the row's name, not the bytes of the row.
void PrintTo(const InkCase& row, std::ostream* out) { *out << row.name; }

class CaptionInk : public ::testing::TestWithParam<InkCase> {};

TEST_P(CaptionInk, IsBlackOrWhiteByTheFace) {
    EXPECT_EQ(quibo::caption_ink(GetParam().face), GetParam().ink);
}

// The designed faces, the primaries (pure red is light enough for black,
// which a rule leaning to white gets wrong) and the two greys either side of
// the luminance where black and white contrast equally.
INSTANTIATE_TEST_SUITE_P(
    Faces, CaptionInk,
    ::testing::Values(
        InkCase{"LightCyanKeys", quibo::COLOUR_LIGHT_CYAN, black},
        InkCase{"LightRedKeys", quibo::COLOUR_LIGHT_RED, black},
        InkCase{"White", quibo::COLOUR_WHITE, black}, InkCase{"Green", quibo::COLOUR_GREEN, black},
        InkCase{"Yellow", quibo::COLOUR_YELLOW, black}, InkCase{"Red", quibo::COLOUR_RED, black},
        InkCase{"Blue", quibo::COLOUR_BLUE, white}, InkCase{"Black", 0x000000, white},
        InkCase{"DarkGrey", 0x404040, white}, InkCase{"MidGrey", 0x808080, black},
        InkCase{"GreyJustDarkerThanTheTurn", 0x757575, white},
        InkCase{"GreyJustLighterThanTheTurn", 0x767676, black},
        InkCase{"DarkBlueLightRedChannel", 0x8000FF, black}, InkCase{"Navy", 0x800000, white}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
