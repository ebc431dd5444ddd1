#include "state/rounding.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pm {
namespace {

// Halves go away from zero on both sides, and an odd denominator (no exact
// half) rounds to the nearer whole number.
TEST(RoundedQuotient, RoundsToTheNearestWithHalvesAwayFromZero) {
    struct Case {
        int numerator, denominator, expected;
    };
    const Case cases[] = {
        {0, 5, 0},   {2, 5, 0},   {3, 5, 1},    {7, 5, 1},    {8, 5, 2},   {25, 10, 3}, {24, 10, 2},
        {-2, 5, 0},  {-3, 5, -1}, {-25, 10, -3}, {-24, 10, -2}, {15, 2, 8},  {-15, 2, -8}, {5, 1, 5},
        {14, 28, 1}, {13, 28, 0}, {-14, 28, -1}, {35, 70, 1},  {34, 70, 0}, {100, 3, 33}, {-101, 3, -34},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundedQuotient(c.numerator, c.denominator), c.expected) << c.numerator << " / " << c.denominator;
}

// Money works in 64 bits: a large balance's interest, and the 16-bit ratings
// keep their own type.
TEST(RoundedQuotient, KeepsTheNumeratorsWidth) {
    EXPECT_EQ(roundedQuotient(int64_t{2'000'000'000} * 41, 100000), int64_t{820'000});
    EXPECT_EQ(roundedQuotient(int64_t{-2'000'050'000} * 41, 100000), int64_t{-820'021});
    static_assert(std::is_same_v<decltype(roundedQuotient(int16_t{7}, 5)), int16_t>);
    EXPECT_EQ(roundedQuotient(int16_t{-7}, 5), int16_t{-1});
}

}  // namespace
}  // namespace pm
