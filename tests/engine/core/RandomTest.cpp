/*
 * Checks the shared random generator and the separate streams. Seeding sets shared static state,
 * so each test seeds first and then compares draws made in a fixed order; an extra draw in between
 * would shift what follows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> v;
        // Even steps draw an integer and odd steps a float, so both kinds have to repeat when they
        // are mixed in one sequence.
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
        // With three possible values, 5000 draws make a missing 0 practically impossible.
        sawLow |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

// A stream of its own repeats with its seed and leaves the shared stream where it was.
TEST(RandomTest, AStreamOfItsOwnRepeatsAndLeavesTheSharedOneAlone) {
    Random::InitState(11);
    EXPECT_EQ(Random::seed(), 11u);
    // The value the shared stream yields first after seeding with 11, taken before the separate
    // streams exist.
    const uint32_t expected = [] {
        Random::InitState(11);
        return Random::NextUInt();
    }();
    // Rewinds the shared stream, so a draw leaking from the loop below would change the final
    // NextUInt.
    Random::InitState(11);
    engine::RandomStream a(Random::seed()), b(Random::seed());
    std::vector<int> da, db;
    for (int i = 0; i < 20; ++i) {
        da.push_back(a.Range(0, 100));
        db.push_back(b.Range(0, 100));
    }
    EXPECT_EQ(da, db);
    EXPECT_EQ(Random::NextUInt(), expected) << "the streams drew nothing from the shared one";
    engine::RandomStream other(12);
    std::vector<int> dc;
    for (int i = 0; i < 20; ++i) dc.push_back(other.Range(0, 100));
    EXPECT_NE(da, dc);
}
