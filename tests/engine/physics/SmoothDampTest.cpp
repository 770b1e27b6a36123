/*
 * Runs the smoothing functions frame by frame, feeding each returned position back in while v
 * carries the velocity from call to call. The checks cover the approach to the target, the speed
 * limit, the time scale, unusable time steps and the vector form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/SmoothDamp.h"

using engine::Vector2;
namespace Mathf = engine::Mathf;

namespace {

TEST(SmoothDamp, ApproachesWithoutOvershootAndRestsOnTheTarget) {
    float x = 0, v = 0;
    float last = 0;
    // 200 frames of 1/60 s are about 3.3 s, some 22 smoothing times, enough to come to rest.
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.15f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, last) << "moves one way only";
        last = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);
}

TEST(SmoothDamp, SpeedIsCapped) {
    float x = 0, v = 0;
    for (int i = 0; i < 10; ++i) x = Mathf::SmoothDamp(x, 100, v, 0.1f, 20, 0.02f);
    EXPECT_LE(v, 20.0f + 1e-3f);
    // Ten steps of 0.02 s last 0.2 s, so at a top speed of 20 the position can't pass 4.
    EXPECT_LE(x, 20.0f * 0.2f + 1e-3f);
    EXPECT_GT(x, 1.0f);
}

TEST(SmoothDamp, TakesAboutTheSmoothingTimeToCloseMostOfTheGap) {
    // A critically damped spring of time t covers ~59% of the way in t.
    float x = 0, v = 0;
    // 15 steps of 0.02 s add up to exactly one smoothing time of 0.3 s.
    for (int i = 0; i < 15; ++i) x = Mathf::SmoothDamp(x, 1, v, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(x, 0.59f, 0.03f);
}

TEST(SmoothDamp, ZeroOrBadTimeStepChangesNothing) {
    float v = 3;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.2f, 10, 0), 1.0f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.2f, 10, NAN), 1.0f);
    EXPECT_EQ(v, 3.0f);
}

TEST(SmoothDamp, VectorsMoveStraightAndCapTheirLength) {
    Vector2 p{0, 0}, v{};
    // The limit applies to the vector's length: capping each axis at 5 would allow a length of
    // about 7.07 and bend the path away from the 3:4 line.
    for (int i = 0; i < 5; ++i) p = Mathf::SmoothDamp(p, Vector2{30, 40}, v, 0.1f, 5, 0.02f);
    EXPECT_NEAR(p.y / p.x, 40.0f / 30.0f, 1e-3f) << "along the line to the target";
    EXPECT_LE(v.magnitude(), 5.0f + 1e-3f);
}

}  // namespace
