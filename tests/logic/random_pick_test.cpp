/*
 * Checks the range, reach and repeatability of the random numbers. Picks must cover 1 to n, raw
 * values must stay from 0 up to but not including 1, and two new sources must agree while a
 * repeated reseed must not restart the sequence.
 */
#include <array>
#include <set>

#include <gtest/gtest.h>

#include "random_pick.h"

namespace quibo {
namespace {

TEST(RandomPick, StaysWithinOneToNAndReachesEveryValue) {
    for (int n : {1, 2, 9, 10, 1000}) {
        SCOPED_TRACE(n);
        RandomSource random;
        std::set<int> seen;
        // For n = 1000 this gives about 200 picks per value, so a value not seen points to a gap
        // rather than bad luck.
        for (int k = 0; k < 200'000; ++k) {
            int pick = random_pick(random, n);
            ASSERT_GE(pick, 1);
            ASSERT_LE(pick, n);
            seen.insert(pick);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
    }
}

TEST(RandomPick, ValuesLieInTheHalfOpenUnitRangeOverTheWholePeriod) {
    RandomSource random;
    // Each starts at the opposite end of the range, so the drawn values replace both.
    float lowest = 1, highest = 0;
    for (int k = 0; k < (1 << 24); ++k) {
        float r = random.next();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);
    // The largest value still picks n, never n + 1.
    EXPECT_EQ(static_cast<int>(highest * 10.0f + 1.0f), 10);
}

TEST(RandomPick, RepeatsItsSequenceFromStartUpAndReseedsAway) {
    RandomSource a, b;
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(a.next(), b.next());

    // Two re-seeds from one clock reading must not give the same picks.
    RandomSource c;
    std::array<int, 8> first{}, second{};
    c.reseed(12345);
    for (int& v : first)
        v = random_pick(c, 10);
    c.reseed(12345);
    for (int& v : second)
        v = random_pick(c, 10);
    EXPECT_NE(first, second);
}

} // namespace
} // namespace quibo
