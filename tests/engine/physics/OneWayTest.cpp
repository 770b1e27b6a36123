// One-way platforms: bodies pass up and sideways through colliders driven by a
// PlatformEffector2D, stand on them from above, and report nothing while passing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::GameObject;
using engine::PlatformEffector2D;
using engine::RigidbodyType2D;
using engine::Vector2;

namespace velkor::test {
namespace {

constexpr int kGround = 8;
constexpr int kBody = 9;
// A 4 x 0.4 platform centred on the origin (top at 0.2) and a 0.5 box: resting, its centre is
// at 0.45.
constexpr float kTop = 0.2f;
constexpr float kRestY = 0.45f;

class OneWayTest : public PhysicsTest {
  protected:
    PlatformEffector2D* Platform(Vector2 at = {0, 0}, Vector2 size = {4, 0.4f}) {
        GameObject* g = Box("platform", at, size, kGround);
        g->GetComponent<engine::BoxCollider2D>()->SetUsedByEffector(true);
        return g->AddComponent<PlatformEffector2D>();
    }
    GameObject* Mover(Vector2 at, Vector2 velocity) {
        GameObject* g = Box("box", at, {0.5f, 0.5f}, kBody);
        Body(g)->SetVelocity(velocity);
        Log(g, "box");
        return g;
    }
    static float Y(GameObject* g) { return g->transform().position().y; }
    static float X(GameObject* g) { return g->transform().position().x; }
    static engine::Rigidbody2D& RB(GameObject* g) {
        return *g->GetComponent<engine::Rigidbody2D>();
    }
};

TEST_F(OneWayTest, BodyJumpsUpThroughAndLandsOnTop) {
    Box("floor", {0, -3}, {20, 1}, kGround);
    PlatformEffector2D* platform = Platform();
    Log(&platform->gameObject(), "platform");
    // 9 units/s up from the floor rises about 4 units: well clear of the platform.
    GameObject* box = Mover({0, -2.24f}, {0, 9});
    float highest = Y(box);
    while (RB(box).velocity().y > 0 && engine::Time::frameCount() < 200) {
        step();
        highest = std::max(highest, Y(box));
    }
    EXPECT_GT(highest, 1.5f);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 0) << "passing up makes no callback";
    EXPECT_EQ(Count("platform:CollisionEnter box@9"), 0);
    step(100);
    EXPECT_NEAR(Y(box), kRestY, 0.03f);
    EXPECT_NEAR(RB(box).velocity().y, 0, 1e-3f);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);
    EXPECT_EQ(Count("platform:CollisionEnter box@9"), 1);
    EXPECT_EQ(Count("box:CollisionExit platform@8"), 0);
    EXPECT_GT(Count("box:CollisionStay platform@8"), 0);
}

// What stands on a platform keeps standing: placed at rest, dropped on it, placed a little sunk
// into its top (as a pooled object may be), or sliding along it.
TEST_F(OneWayTest, BodiesOnTopStayThere) {
    struct Case {
        const char* name;
        Vector2 at, velocity;
    };
    for (Case c : {Case{"resting", {0, kRestY + 0.01f}, {0, 0}}, Case{"dropped", {0, 2}, {0, 0}},
                   Case{"sunk", {0, kRestY - 0.08f}, {0, 0}},
                   Case{"sliding", {-1.5f, kRestY + 0.01f}, {1, 0}}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        journal.clear();
        engine::Physics2D::SetGravity({0, -9.81f});
        Platform();
        GameObject* box = Mover(c.at, c.velocity);
        box->GetComponent<engine::BoxCollider2D>()->SetFriction(0);
        step(100);
        EXPECT_NEAR(Y(box), kRestY, 0.03f);
        EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);
        EXPECT_EQ(Count("box:CollisionExit platform@8"), 0);
    }
}

// Without gravity, a body at the platform's height moving into its end: a one-way platform lets
// it through, a plain or solid-all-round one stops it.
TEST_F(OneWayTest, SidewaysIntoTheEndPassesOnlyOneWay) {
    struct Case {
        const char* name;
        bool usedByEffector;
        bool oneWay;
        float arc;
        bool passes;
    };
    for (Case c :
         {Case{"one-way", true, true, 180, true}, Case{"one-way off", true, false, 180, false},
          Case{"arc all round", true, true, 360, false},
          Case{"not used by the effector", false, true, 180, false}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        journal.clear();
        engine::Physics2D::SetGravity({0, 0});
        PlatformEffector2D* platform = Platform();
        platform->useOneWay = c.oneWay;
        platform->surfaceArc = c.arc;
        platform->gameObject().GetComponent<engine::BoxCollider2D>()->SetUsedByEffector(
            c.usedByEffector);
        GameObject* box = Mover({-4, 0}, {4, 0});
        step(100);  // 8 units: from well left of the platform to well right of it
        if (c.passes) {
            EXPECT_GT(X(box), 3.5f);
            EXPECT_EQ(Count("box:CollisionEnter platform@8"), 0);
        } else {
            EXPECT_LT(X(box), -2.2f);
            EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);
        }
    }
}

// Box2D's continuous collision must neither stop a fast body rising through nor let one falling
// onto the top tunnel through. 60 units/s is 1.2 units a step, more than body and platform.
TEST_F(OneWayTest, FastBodiesPassUpAndLandDown) {
    struct Case {
        const char* name;
        float fromY, vy;
        bool passes;
    };
    for (Case c : {Case{"up", -3, 60, true}, Case{"down", 3, -60, false}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        journal.clear();
        engine::Physics2D::SetGravity({0, 0});
        Platform();
        GameObject* box = Mover({0, c.fromY}, {0, c.vy});
        step(10);
        if (c.passes) {
            EXPECT_GT(Y(box), 5);
            EXPECT_EQ(Count("box:CollisionEnter platform@8"), 0);
        } else {
            EXPECT_NEAR(Y(box), kRestY, 0.03f);
            EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);
        }
    }
}

// A body that stops past the platform's middle on its way up would be pushed out through the top
// if the contact were judged afresh; it stays where it is and can still leave either way.
TEST_F(OneWayTest, BodyHalfWayThroughIsNotShovedOut) {
    engine::Physics2D::SetGravity({0, 0});
    Platform();
    GameObject* box = Mover({0, -1}, {0, 2});
    while (Y(box) < 0.1f && engine::Time::frameCount() < 200) step();
    RB(box).SetVelocity({0, 0});
    float held = Y(box);
    step(30);
    EXPECT_NEAR(Y(box), held, 1e-4f);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 0);
    // Falling back out below, it leaves without a word and then lands on the top from above.
    RB(box).SetVelocity({0, -2});
    step(40);
    EXPECT_LT(Y(box), -0.6f);
    box->transform().SetPosition({0, 1.5f});
    RB(box).SetVelocity({0, -2});
    step(60);
    EXPECT_NEAR(Y(box), kRestY, 0.03f);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);
    EXPECT_EQ(Count("box:CollisionExit platform@8"), 0);
}

// Dropping through by making the body's own collider a trigger, and landing on the floor once it
// is solid again below the platform.
TEST_F(OneWayTest, DropThroughByTurningTheColliderIntoATrigger) {
    Box("floor", {0, -3}, {20, 1}, kGround);
    Platform();
    GameObject* box = Mover({0, kRestY + 0.01f}, {0, 0});
    auto* shape = box->GetComponent<engine::BoxCollider2D>();
    step(30);
    ASSERT_EQ(Count("box:CollisionEnter platform@8"), 1);
    shape->SetIsTrigger(true);
    while (Y(box) > -0.6f && engine::Time::frameCount() < 300) step();
    EXPECT_EQ(Count("box:CollisionExit platform@8"), 1);
    EXPECT_EQ(Count("box:TriggerEnter platform@8"), 1);
    shape->SetIsTrigger(false);
    step(100);
    EXPECT_NEAR(Y(box), -2.25f, 0.03f);
    EXPECT_EQ(Count("box:CollisionEnter floor@8"), 1);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1) << "no new contact with the platform";
}

// Layer filtering comes first: a body whose layer skips the platform's falls through it from
// above. A passing contact that the filter ends is forgotten: the body, let meet the platform
// again once above it, lands.
TEST_F(OneWayTest, LayerChangesFilterFirstAndResetPassing) {
    Box("floor", {0, -3}, {20, 1}, kGround);
    Platform();
    engine::Physics2D::IgnoreLayerCollision(kBody, kGround, false);
    engine::Physics2D::IgnoreLayerCollision(10, kGround, true);

    GameObject* box = Mover({0, 2}, {0, 0});
    box->SetLayer(10);
    while (Y(box) > -1 && engine::Time::frameCount() < 300) step();
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 0);
    box->SetLayer(kBody);
    step(100);
    EXPECT_NEAR(Y(box), -2.25f, 0.03f) << "back on a meeting layer below the platform";

    // Up again: half-way through, the pair is filtered out and allowed back above the top.
    RB(box).SetVelocity({0, 9});
    while (Y(box) < 0 && engine::Time::frameCount() < 600) step();
    engine::Physics2D::IgnoreLayerCollision(kBody, kGround, true);
    while (Y(box) < 1 && engine::Time::frameCount() < 600) step();
    engine::Physics2D::IgnoreLayerCollision(kBody, kGround, false);
    step(150);
    EXPECT_NEAR(Y(box), kRestY, 0.03f);
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);

    // A matrix change elsewhere re-filters the resting contact and keeps it.
    engine::Physics2D::IgnoreLayerCollision(kBody, 20, true);
    box->SetLayer(11);
    step(50);
    EXPECT_NEAR(Y(box), kRestY, 0.03f);
    EXPECT_EQ(Count("box:CollisionExit platform@8"), 0);
}

// The surface's direction and width: turned by the offset and the object's rotation, and
// outside the arc every contact passes, as does a body rising out through the surface.
TEST_F(OneWayTest, HoldsFollowsArcOffsetAndRotation) {
    struct Case {
        const char* name;
        float arc, offset, rotation;
        Vector2 normal, velocity;
        bool holds;
    };
    const Case cases[] = {
        {"top, landing", 180, 0, 0, {0, 1}, {0, -3}, true},
        {"top, resting", 180, 0, 0, {0, 1}, {0.05f, 0.02f}, true},
        {"top, rising out", 180, 0, 0, {0, 1}, {0, 2}, false},
        {"bottom", 180, 0, 0, {0, -1}, {0, 2}, false},
        {"side", 180, 0, 0, {1, 0}, {-2, 0}, false},
        {"slope inside a wide arc", 180, 0, 0, {0.7f, 0.71f}, {0, -1}, true},
        {"slope outside a narrow arc", 60, 0, 0, {0.7f, 0.71f}, {0, -1}, false},
        {"offset turns the surface to +x", 180, -90, 0, {1, 0}, {-2, 0}, true},
        {"offset, old top now the side", 180, -90, 0, {0, 1}, {0, -2}, false},
        {"rotated object", 180, 0, 90, {-1, 0}, {2, 0}, true},
        {"all round", 360, 0, 0, {0, -1}, {0, 2}, true},
        {"no arc", 0, 0, 0, {0, 1}, {0, -1}, false},
        {"arc above 360 is all round", 500, 0, 0, {0, -1}, {0, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformEffector2D* e = Platform();
        e->surfaceArc = c.arc;
        e->rotationalOffset = c.offset;
        e->transform().SetRotationZ(c.rotation);
        EXPECT_EQ(e->Holds(c.normal, c.velocity), c.holds);
        engine::Destroy(&e->gameObject());
    }
}

TEST_F(OneWayTest, BadArcWarnsOnceAndActsAsTheDefault) {
    PlatformEffector2D* e = Platform();
    e->surfaceArc = std::nanf("");
    EXPECT_TRUE(e->Holds({0, 1}, {0, -1}));
    EXPECT_FALSE(e->Holds({0, -1}, {0, 1}));
    EXPECT_FALSE(e->Holds({1, 0}, {0, 0}));
    e->rotationalOffset = INFINITY;
    EXPECT_TRUE(e->Holds({0, 1}, {0, -1}));
    EXPECT_FALSE(e->Holds({0, 0}, {0, -1})) << "no normal, no footing";
    EXPECT_EQ(log().Count("PlatformEffector2D"), 1);
}

// An effector switched off, or a collider no longer marked, leaves a plain solid collider; the
// mark can be set on a platform something already rests on without dropping it.
TEST_F(OneWayTest, TurningTheEffectorOffMakesASolidCollider) {
    engine::Physics2D::SetGravity({0, 0});
    PlatformEffector2D* platform = Platform();
    platform->SetEnabled(false);
    GameObject* box = Mover({0, -1.5f}, {0, 3});
    step(60);
    EXPECT_LT(Y(box), -0.4f) << "blocked from below";
    EXPECT_EQ(Count("box:CollisionEnter platform@8"), 1);

    restartRuntime();
    journal.clear();
    engine::Physics2D::SetGravity({0, -9.81f});
    GameObject* plain = Box("platform", {0, 0}, {4, 0.4f}, kGround);
    GameObject* rider = Mover({0, kRestY + 0.01f}, {0, 0});
    step(30);
    plain->AddComponent<PlatformEffector2D>();
    plain->GetComponent<engine::BoxCollider2D>()->SetUsedByEffector(true);
    step(60);
    EXPECT_NEAR(Y(rider), kRestY, 0.03f);
    EXPECT_EQ(Count("box:CollisionExit platform@8"), 0) << "the restart is one unbroken contact";
}

}  // namespace
}  // namespace velkor::test
