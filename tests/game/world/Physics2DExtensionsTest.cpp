// The force-mode conversion: what each 3D-style mode becomes as a one-step force.
#include <gtest/gtest.h>

#include "game/world/Physics2DExtensions.h"

namespace {

using velkor::ForceMode;
using velkor::Physics2DExtensions::ForceFor;

TEST(Physics2DExtensions, EachModeBecomesTheRightOneStepForce) {
    struct Case {
        ForceMode mode;
        float mass, step;
        engine::Vector2 expected;
    };
    const engine::Vector2 f{3, -4};
    const Case cases[] = {
        {ForceMode::Force, 2, 0.02f, {3, -4}},
        {ForceMode::Impulse, 2, 0.02f, {150, -200}},         // f / step, mass not used
        {ForceMode::VelocityChange, 2, 0.02f, {300, -400}},  // f * mass / step
        {ForceMode::Acceleration, 2, 0.02f, {6, -8}},        // f * mass
        {ForceMode::Acceleration, 0.5f, 0.02f, {1.5f, -2}},
        {ForceMode::Impulse, 2, 0, {0, 0}},  // no step: nothing rather than infinity
        {ForceMode::VelocityChange, 2, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::Vector2 got = ForceFor(f, c.mode, c.mass, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3) << static_cast<int>(c.mode) << " mass " << c.mass;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3) << static_cast<int>(c.mode) << " mass " << c.mass;
    }
}

}  // namespace
