// Line casts, ray casts and overlaps.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::GameObject;
using engine::LayerMask;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vector2;

namespace velkor::test {
namespace {

// The box spans -1 to 1 on both axes, so the cast starts inside it. The hit is the start point
// itself, not the place at y = -1 where the line leaves the box.
TEST_F(PhysicsTest, LinecastFromInsideABoxReportsItAtDistanceZero) {
    GameObject* box = Box("box", {0, 0}, {2, 2}, 8);
    RaycastHit2D hits[3];
    int n = Physics2D::Linecast({0.3f, 0.2f}, {0.3f, -5}, LayerMask::Of({8}), hits, 3);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hits[0].collider->gameObject(), box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, (Vector2{0.3f, 0.2f}));
    // A zero-length cast still finds what holds its point.
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {0, 0}, LayerMask::Of({8}), hits, 3), 1);
}

// The boxes are created out of order along the line, so the result has to be sorted by distance
// rather than by creation. "enemy" lies in the way on layer 10, which the mask leaves out.
TEST_F(PhysicsTest, LinecastHitsAreSortedMaskedAndCappedByTheBuffer) {
    Box("far", {0, -6}, {4, 1}, 8);
    Box("wire", {0, -4}, {4, 1}, 15);
    Box("coin", {0, -3}, {0.5f, 0.5f}, 8, true);
    Box("enemy", {0, -2}, {1, 1}, 10);
    Box("near", {0, -1}, {4, 0.5f}, 8);
    RaycastHit2D hits[3];
    const LayerMask mask = LayerMask::Of({8, 15});
    // Four colliders match but the buffer holds three: the farthest, "far", is the one dropped,
    // and the return value is the number written, not the number met.
    int n = Physics2D::Linecast({0, 0}, {0, -10}, mask, hits, 3);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "coin") << "triggers count";
    EXPECT_EQ(hits[2].collider->gameObject().name(), "wire");
    // Distances run to the near face: "near" is centred at -1 with half height 0.25, giving 0.75,
    // and "wire" at -4 with half height 0.5, giving 3.5.
    EXPECT_NEAR(hits[0].distance, 0.75f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);

    RaycastHit2D all[8];
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {0, -10}, mask, all, 8), 4);
    EXPECT_EQ(all[3].collider->gameObject().name(), "far");
    // Without triggers "coin" drops out, leaving near, wire and far. A buffer of size zero then
    // gives zero hits, although the line still crosses all three.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {0, -10}, mask, all, 8), 3);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {0, -10}, mask, all, 0), 0);
}

TEST_F(PhysicsTest, SingleHitCastsGiveTheNearestOrNothing) {
    Box("wall", {5, 0}, {1, 4}, 8);
    Box("post", {3, 0}, {0.2f, 4}, 9);
    // The direction has length 2 on purpose: the distance must come back in world units. The
    // wall's face is at 5 - 0.5 = 4.5, where an unnormalised direction would give 2.25. The post
    // is nearer but on layer 9, outside the mask.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, LayerMask::Of({8}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4, LayerMask::Of({8}))) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10)) << "no direction";
    // With no mask given the post counts too, and its face at 2.9 comes before the wall's at 4.5.
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).collider->gameObject().name(), "post");
}

// No step runs between the move and the casts, so the query itself has to bring the physics shape
// up to date with the Transform. The old place must be empty as well as the new one filled.
TEST_F(PhysicsTest, CastsSeeAStaticColliderWhereCodeJustMovedIt) {
    GameObject* platform = Box("platform", {0, -1}, {2, 0.5f}, 8);
    platform->transform().SetPosition({10, -1});
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, -2}, LayerMask::Of({8})));
    EXPECT_TRUE(Physics2D::Linecast({10, 0}, {10, -2}, LayerMask::Of({8})));
}

// Casts alternate with moves so that one early synchronisation can't cover for the later ones.
// Moving the holder leaves the platform's own local position alone, so the change has to be
// noticed through the hierarchy.
TEST_F(PhysicsTest, CastsFollowEveryMoveBetweenThemWithoutAStep) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* platform = Box("platform", {0, -1}, {2, 0.5f}, 8);
    platform->transform().SetParent(&holder->transform());
    const LayerMask ground = LayerMask::Of({8});
    EXPECT_TRUE(Physics2D::Linecast({0, 0}, {0, -2}, ground));
    // Moved through its parent, back, and away again, with casts in between.
    holder->transform().SetPosition({10, 0});
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, -2}, ground));
    EXPECT_TRUE(Physics2D::Linecast({10, 0}, {10, -2}, ground));
    holder->transform().SetPosition({0, 0});
    EXPECT_TRUE(Physics2D::Linecast({0, 0}, {0, -2}, ground));
    // The holder is back at the origin, so this local position is also the world position.
    platform->transform().SetLocalPosition({-20, -1, 0});
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, -2}, ground));
    EXPECT_TRUE(Physics2D::Linecast({-20, 0}, {-20, -2}, ground));
}

// A body under a moving one: the step moves the parent's Transform, and with it the child's,
// whose own body must follow before the next query, not a step later.
TEST_F(PhysicsTest, QueriesFindABodyNestedUnderOneTheStepMoved) {
    // Gravity would add to the parent's speed and spoil the exact distance checked below.
    engine::Physics2D::SetGravity({0, 0});
    GameObject* parent = Box("parent", {0, 0}, {1, 1}, 0);
    Body(parent)->SetVelocity({0, -50});  // a unit a step
    GameObject* child = Box("child", {5, 0}, {1, 1}, 8);
    child->transform().SetParent(&parent->transform());
    Body(child, engine::RigidbodyType2D::Static);
    step(5);
    // Five steps of 0.02 s at -50 units/s make -5, which the child follows only through its
    // parent's Transform.
    ASSERT_NEAR(child->transform().position().y, -5, 1e-3f);
    // The child's box now spans y from -5.5 to -4.5. A body one step behind would span -4.5 to
    // -3.5, missing the first point and wrongly covering the second, so this pair of checks
    // catches a late update.
    EXPECT_TRUE(Physics2D::OverlapPoint({5, -5.25f}, LayerMask::Of({8})));
    EXPECT_FALSE(Physics2D::OverlapPoint({5, -4.0f}, LayerMask::Of({8})));
}

TEST_F(PhysicsTest, OverlapsFindWhatTheyTouchByLayer) {
    Box("a", {0, 0}, {1, 1}, 8);
    Box("b", {3, 0}, {1, 1}, 9);
    auto* c = GameObject::Create("c");
    c->transform().SetPosition({0, 3});
    c->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    engine::Collider2D* found[4];
    // A width of 4 around x = 1.5 covers -0.5 to 3.5 and meets both boxes. The width of 1.9
    // further down covers 0.55 to 2.45, just inside the gap from 0.5 to 2.5.
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {4, 1}, 0, LayerMask::Everything(), found, 4), 2);
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {4, 1}, 0, LayerMask::Of({9}), found, 4), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "b");
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.9f, 1}, 0, LayerMask::Everything(), found, 4), 0)
        << "the gap between them";
    // The circle's lowest point is at y = 2.5. A probe at 2.2 with radius 0.4 reaches 2.6 and
    // touches it, while one at 1.5 reaches only 1.9 and also stays clear of box "a" below.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2.2f}, 0.4f)->gameObject().name(), "c");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 1.5f}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f})->gameObject().name(), "b");
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f}, LayerMask::Of({8})), nullptr);
}

// Box2D polygons are convex, so a concave outline has to be made of several pieces. A single hull
// around these points would fill the notch: the first point would be found and the ray would stop
// at y = 3 instead of 1.
TEST_F(PhysicsTest, ConcavePolygonLeavesItsNotchOpen) {
    // A U shape: two arms and a base.
    auto* g = GameObject::Create("cup");
    g->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr) << "inside the notch";
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 2.5f}), nullptr) << "inside an arm";
    RaycastHit2D hit = Physics2D::Linecast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f) << "the ray reaches the floor of the notch";
    // The bounds have to enclose the whole outline, both arms and the base, not just one of its
    // pieces.
    engine::Bounds b = g->GetComponent<engine::PolygonCollider2D>()->bounds();
    EXPECT_NEAR(b.size.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size.y, 3.0f, 1e-4f);
}

// The wire is a line without an inside, so casts from above and from below must both hit it.
TEST_F(PhysicsTest, EdgeColliderStopsThingsFromEitherSide) {
    auto* g = GameObject::Create("wire");
    g->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-3, 0}, {0, 0}, {3, 0}});
    EXPECT_TRUE(Physics2D::Linecast({1, 1}, {1, -1}));
    EXPECT_TRUE(Physics2D::Linecast({1, -1}, {1, 1}));
    GameObject* box = Box("box", {1, 2}, {0.5f, 0.5f});
    Body(box);
    // Two seconds, for the box to fall and settle. Its half height is 0.25, so that is where its
    // centre rests; the tolerance leaves room for the solver's contact margin.
    step(100);
    EXPECT_NEAR(box->transform().position().y, 0.25f, 0.03f);
}

// Scale applies in the object's own axes before the rotation: the unit box becomes 4 by 0.5, then
// turns upright. With the order swapped it would stay wide, and both points and both bounds checks
// would fail.
TEST_F(PhysicsTest, ScaledAndRotatedCollidersFollowTheirTransform) {
    GameObject* g = Box("plank", {0, 0}, {1, 1});
    g->transform().SetLocalScale({4, 0.5f, 1});
    g->transform().SetRotationZ(90);  // now 0.5 wide and 4 tall
    EXPECT_NE(Physics2D::OverlapPoint({0, 1.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), nullptr);
    engine::Bounds b = g->GetComponent<engine::BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.size.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size.y, 4.0f, 1e-4f);
}

}  // namespace
}  // namespace velkor::test
