/*
 * Pins down how floating-point values become integers and text. Rounding sends a half to its even
 * neighbour, clamps what does not fit the target type and turns NaN into 0. Formatting gives short
 * decimal text with a choice of decimal mark. The tests share no state and need no running engine,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Numbers.h"

namespace {

using engine::FormatNumber;
using engine::RoundToInt32;
using engine::RoundToInt64;

TEST(Numbers, RoundsHalvesToEven) {
    struct Case {
        double in;
        int64_t out;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        // Adding 0.5 and flooring would give 1 here.
        {0.49999999999999994, 0},
        // Above 2^52 every double is whole; between 2^51 and 2^52 halves are exact.
        {2251799813685248.5, 2251799813685248},
        {2251799813685249.5, 2251799813685250},
        {9007199254740993.0, 9007199254740992},
        {4611686018427387904.0, 4611686018427387904},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt64(c.in), c.out) << c.in;
        // The table is shared with the 32-bit version, so inputs near or past its range are left
        // out here; clamping has its own test.
        if (std::fabs(c.in) < 2e9) {
            EXPECT_EQ(RoundToInt32(c.in), c.out) << c.in;
        }
    }
    EXPECT_EQ(RoundToInt32(2.5f), 2);
    EXPECT_EQ(RoundToInt32(3.5f), 4);
    EXPECT_EQ(RoundToInt32(-2.5f), -2);
    EXPECT_EQ(RoundToInt32(16777216.0f), 16777216);
    // Floats just below 2^31 are 128 apart, which makes this the largest one that fits an int32.
    // It has to come through unclamped.
    EXPECT_EQ(RoundToInt32(2147483520.0f), 2147483520);
    EXPECT_EQ(RoundToInt64(1e15f), 999999986991104);  // the float nearest 1e15, exactly
}

TEST(Numbers, ClampsOutOfRange) {
    constexpr auto i32 = std::numeric_limits<int32_t>::max();
    constexpr auto i64 = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(RoundToInt32(3e9), i32);
    EXPECT_EQ(RoundToInt32(-3e9), std::numeric_limits<int32_t>::min());
    // Above the limit as a double, yet it rounds to exactly the largest int32.
    EXPECT_EQ(RoundToInt32(2147483647.4), i32);
    EXPECT_EQ(RoundToInt32(-2147483648.4), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToInt64(1e19), i64);
    // 2^63 is one more than the largest int64, which no double can hold exactly. The negative
    // counterpart below fits as it is.
    EXPECT_EQ(RoundToInt64(9223372036854775808.0), i64);
    EXPECT_EQ(RoundToInt64(-9223372036854775808.0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::infinity()), i32);
    EXPECT_EQ(RoundToInt32(std::nan("")), 0);
    EXPECT_EQ(RoundToInt64(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Numbers, FormatsGeneral) {
    EXPECT_EQ(FormatNumber(12346.0), "12346");
    EXPECT_EQ(FormatNumber(1e7f), "10000000");  // no exponent for whole values
    EXPECT_EQ(FormatNumber(1e20), "100000000000000000000");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(12.5), "12.5");
    EXPECT_EQ(FormatNumber(12.346f), "12.346");  // not the float's full binary expansion
    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    EXPECT_EQ(FormatNumber(-0.75, ','), "-0,75");
    EXPECT_EQ(FormatNumber(0.0001), "0.0001");
    EXPECT_EQ(FormatNumber(1.5e-7), "1.5E-07");
    EXPECT_EQ(FormatNumber(std::nan("")), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
    // As a double this would round up to ...808, so the exact digits show that integers are not
    // formatted by way of floating point.
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(FormatNumber(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(-42), "-42");
}

}  // namespace
