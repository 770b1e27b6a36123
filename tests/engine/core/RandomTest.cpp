#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        for (int i = 0; i < 50; ++i)
            v.push_back(i % 2 ? Random::Range(0.0f, 100.0f) : float(Random::Range(0, 7)));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeIt) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}
