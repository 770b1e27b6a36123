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

// On a real body: each mode changes the velocity by what its name says over one step.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/HeadlessFixture.h"

namespace {
class Physics2DExtensionsOnABody : public velkor::test::HeadlessTest {};

TEST_F(Physics2DExtensionsOnABody, VelocityChangesMatchTheModes) {
    engine::PhysicsSystem::Get();
    engine::Physics2D::SetGravity({0, 0});
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step, for a force of 3 on a body of mass 2
    } cases[] = {
        {ForceMode::Force, 3.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 3.0f * 0.02f},
        {ForceMode::Impulse, 3.0f / 2},
        {ForceMode::VelocityChange, 3.0f},
    };
    for (const Case& c : cases) {
        auto* g = engine::GameObject::Create("body");
        g->AddComponent<engine::BoxCollider2D>();
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetMass(2);
        tick(1, 0.02);
        velkor::Physics2DExtensions::AddForce(*body, 3, 0, c.mode);
        tick(1, 0.02);
        EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4) << static_cast<int>(c.mode);
        tick(1, 0.02);
        EXPECT_NEAR(body->velocity().x, c.expectedVx, 1e-4) << "a force acts for one step only";
        engine::Destroy(g);
    }
}
}  // namespace
