// Bodies, contacts and their callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::GameObject;
using engine::RigidbodyType2D;
using engine::Vector2;

namespace velkor::test {
namespace {

TEST_F(PhysicsTest, DynamicBoxLandsOnPlatformAndRests) {
    // The ground's top is at 0.5 and the box is 0.5 from centre to base, so it rests with its
    // centre at y 1. Falling the 2 units takes about 0.64 s, or 32 steps of 0.02 s, which leaves
    // the other steps for settling.
    GameObject* ground = Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 3}, {1, 1}, 9);
    auto* rb = Body(box);
    // A journal line reads label, callback, then the other object's name and layer, as in
    // "box:CollisionEnter ground@8".
    Log(box, "box");
    Log(ground, "ground");
    step(150);
    // Resting on the top face (y 0.5) with Box2D's thin skin between them.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(Count("box:CollisionEnter ground@8"), 1);
    EXPECT_EQ(Count("ground:CollisionEnter box@9"), 1);
    EXPECT_EQ(Count("box:CollisionExit ground@8"), 0);
}

TEST_F(PhysicsTest, CollisionCarriesPointsNormalAndImpactVelocity) {
    Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 1.6f}, {1, 1});
    auto* rb = Body(box);
    rb->SetVelocity({0, -5});
    // Without gravity the box arrives at exactly the speed it was given, so the impact velocity
    // can be checked closely.
    engine::Physics2D::SetGravity({0, 0});
    // The gap of 0.6 closes at 0.1 a step, so contact comes after about six steps. The frame limit
    // in the loop below keeps a lost callback from hanging the test.
    auto* log = Log(box, "box");
    while (Count("box:CollisionEnter ground@8") == 0 && engine::Time::frameCount() < 100) step();
    const engine::Collision2D& c = log->lastCollision;
    // Two flat faces touch at two points. This is an ASSERT because the lines below read the first
    // of them.
    ASSERT_EQ(c.contactCount, 2);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f) << "normal points from the ground to the box";
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_NEAR(c.relativeVelocity.y, 5.0f, 1e-3f) << "the ground's velocity minus the box's";
    // The "other" fields describe the listener's own side: otherRigidbody is the box's body, while
    // rigidbody belongs to the object it hit. The ground has none, hence null.
    EXPECT_EQ(c.otherRigidbody, rb);
    EXPECT_EQ(c.rigidbody, nullptr);
}

TEST_F(PhysicsTest, TriggerEnteredOnceAndLeftOnceOnBothSides) {
    engine::Physics2D::SetGravity({0, 0});
    GameObject* zone = Box("zone", {3, 0}, {1, 1}, 14, true);
    GameObject* box = Box("box", {0, 0}, {0.5f, 0.5f}, 9);
    // At 5 units a second the box moves 0.1 a step. It overlaps the zone while its centre is
    // between 2.25 and 3.75, so there are several steps inside for TriggerStay.
    Body(box)->SetVelocity({5, 0});
    Log(zone, "zone");
    Log(box, "box");
    step(100);  // 10 units: well past the zone
    EXPECT_EQ(Count("box:TriggerEnter zone@14"), 1);
    EXPECT_EQ(Count("box:TriggerExit zone@14"), 1);
    EXPECT_EQ(Count("zone:TriggerEnter box@9"), 1);
    EXPECT_EQ(Count("zone:TriggerExit box@9"), 1);
    EXPECT_GT(Count("box:TriggerStay zone@14"), 0);
    EXPECT_EQ(Count("box:CollisionEnter zone@14"), 0) << "a trigger never blocks";
    // Without any loss of speed the box would reach x 10, so this also shows that the trigger did
    // not hold it back.
    EXPECT_GT(box->transform().position().x, 9.0f);
}

TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndTheBodysObject) {
    GameObject* ground = Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* hero = GameObject::Create("hero");
    hero->transform().SetPosition({0, 3});
    // The hero's layer differs from the 9 of its feet, so the journal shows which of the two was
    // reported.
    hero->SetLayer(0);
    auto* rb = Body(hero);
    GameObject* feet = Box("feet", {0, 0}, {1, 1}, 9);
    // With false the feet keep their local position (0, 0) and so jump from the world origin to
    // the hero at (0, 3). No step has run yet, so their overlap with the ground at the origin is
    // never reported.
    feet->transform().SetParent(&hero->transform(), false);
    auto* heroLog = Log(hero, "hero");
    Log(feet, "feet");
    auto* groundLog = Log(ground, "ground");
    step(100);
    // One contact is delivered twice on this side: to the object with the body and to the child
    // with the collider.
    EXPECT_EQ(Count("hero:CollisionEnter ground@8"), 1);
    EXPECT_EQ(Count("feet:CollisionEnter ground@8"), 1);
    EXPECT_EQ(Count("ground:CollisionEnter feet@9"), 1) << "the other side sees the child's layer";
    // The ground hears of the child as the collider but of the parent's body as the rigidbody.
    EXPECT_EQ(groundLog->lastCollision.rigidbody, rb);
    ASSERT_NE(heroLog->lastCollision.otherCollider, nullptr);
    EXPECT_EQ(heroLog->lastCollision.otherCollider->gameObject().name(), "feet");
    EXPECT_NEAR(hero->transform().position().y, 1.0f, 0.03f)
        << "the child's shape carries the body";
}

TEST_F(PhysicsTest, ObjectDeactivatedByFirstCallbackGetsNoSecond) {
    engine::Physics2D::SetGravity({0, 0});
    // Two triggers entered in the same step, and two listeners on the object.
    Box("left", {1, 0.3f}, {1, 1}, 0, true);
    // The two triggers share their left face at x 0.5 and overlap in y from -0.2 to 0.2. The box,
    // centred on y 0, therefore meets both in the same step.
    Box("right", {1, -0.3f}, {1, 1}, 0, true);
    GameObject* box = Box("box", {-1, 0}, {0.5f, 0.5f});
    Body(box)->SetVelocity({10, 0});
    // Two triggers and two listeners could give four calls. The first one deactivates the object,
    // and the rest must then be dropped even though they belong to the same step.
    Log(box, "box")->deactivateOnEnter = true;
    Log(box, "second");
    step(30);
    int enters = 0;
    // Counts every label, so a call that reached the second listener would show up too.
    for (auto& l : journal)
        if (l.find("TriggerEnter") != std::string::npos) ++enters;
    EXPECT_EQ(enters, 1) << ::testing::PrintToString(journal);
    EXPECT_FALSE(box->activeSelf());
}

struct RefilterCase {
    const char* name;
    // True moves the box to a layer that is already ignored; false ignores the pair of layers that
    // are in contact.
    bool byLayerChange;
};

class LayerRefilterTest : public PhysicsTest, public ::testing::WithParamInterface<RefilterCase> {};

TEST_P(LayerRefilterTest, StopsAnExistingContact) {
    Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 1.2f}, {1, 1}, 9);
    Body(box);
    Log(box, "box");
    step(60);
    // There must be a contact before its end can be tested. It also guarantees that the journal
    // has a last line to read below.
    ASSERT_EQ(Count("box:CollisionEnter ground@8"), 1);
    ASSERT_NEAR(box->transform().position().y, 1.0f, 0.03f);
    if (GetParam().byLayerChange) {
        // The box is still on layer 9 here, so this call leaves the contact alone and it is the
        // layer change that has to end it.
        engine::Physics2D::IgnoreLayerCollision(8, 12);
        box->SetLayer(12);
    } else {
        engine::Physics2D::IgnoreLayerCollision(8, 9);
        // Asked in the opposite order on purpose: the pair has no direction.
        EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(9, 8));
    }
    step(30);
    // Position 0 means the last line starts with the exit, so no new enter followed it.
    EXPECT_EQ(journal.back().find("box:CollisionExit ground@8"), 0u) << journal.back();
    // Thirty steps are 0.6 s of free fall, about 1.8 units, which takes the box from y 1 to about
    // -0.8.
    EXPECT_LT(box->transform().position().y, -0.5f) << "it fell through";
}

// The case names become part of the test names, where gtest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Ways, LayerRefilterTest,
                         ::testing::Values(RefilterCase{"matrix", false},
                                           RefilterCase{"layerChange", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerFlagSwitchedMidFlightLetsTheBodyThroughAndBackLandsIt) {
    Box("upper", {0, 0}, {10, 1}, 8);
    Box("lower", {0, -5}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 3}, {1, 1});
    Body(box);
    auto* shape = box->GetComponent<engine::BoxCollider2D>();
    Log(box, "box");
    // Five steps drop the box by only about 0.06, so it is still well above the upper platform
    // when the flag changes.
    step(5);
    shape->SetIsTrigger(true);
    while (box->transform().position().y > -2 && engine::Time::frameCount() < 300) step();
    // The flag is on the box and not on the platform, and the pair still counts as a trigger pair.
    EXPECT_EQ(Count("box:TriggerEnter upper@8"), 1);
    EXPECT_EQ(Count("box:CollisionEnter upper@8"), 0);
    // At about y -2 the box is clear of both platforms: its top is below the upper one's underside
    // at -0.5 and its base above the lower one's top at -4.5. It becomes solid without overlapping
    // anything and comes to rest at -5 + 0.5 + 0.5 = -4.
    shape->SetIsTrigger(false);
    step(100);
    EXPECT_NEAR(box->transform().position().y, -4.0f, 0.03f);
    EXPECT_EQ(Count("box:CollisionEnter lower@8"), 1);
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContacts) {
    GameObject* ground = Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 1.2f}, {1, 1});
    Body(box);
    Log(box, "box");
    step(30);
    ASSERT_EQ(Count("box:CollisionEnter ground@8"), 1);
    ground->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    // Checked before the next step: queries must notice the change at once.
    EXPECT_FALSE(engine::Physics2D::OverlapPoint({0, 0})) << "a disabled collider is not queried";
    step(30);
    EXPECT_EQ(Count("box:CollisionExit ground@8"), 1);
    EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, ResizingAColliderKeepsTheContactUnbroken) {
    Box("ground", {0, 0}, {10, 1}, 8);
    GameObject* box = Box("box", {0, 1.2f}, {1, 1});
    Body(box);
    Log(box, "box");
    step(30);
    // Only the width changes, so the bottom face stays on the ground. A listener must see neither
    // an exit nor a second enter, whatever happens to the shape underneath.
    box->GetComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1});
    step(5);
    EXPECT_EQ(Count("box:CollisionEnter ground@8"), 1);
    EXPECT_EQ(Count("box:CollisionExit ground@8"), 0);
}

// The ways a kinematic body can be moved, each of which must set off triggers.
enum class Drive { MovePosition, Velocity, Transform };

class KinematicTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<Drive> {};

// The hero rides kinematic on the magnet lanes and must still collect static pickups.
TEST_P(KinematicTriggerTest, KinematicBodyMovedIntoStaticTriggerFiresEnter) {
    GameObject* pickup = Box("pickup", {3, 0}, {0.5f, 0.5f}, 0, true);
    Log(pickup, "pickup");
    GameObject* hero = Box("hero", {0, 0}, {1, 1}, 9);
    auto* rb = Body(hero, RigidbodyType2D::Kinematic);
    Log(hero, "hero");
    for (int i = 1; i <= 40; ++i) {
        // All three ways advance 0.1 a step, since 5 units a second times 0.02 s is also 0.1. The
        // hero overlaps the pickup from x 2.25 to 3.75 and ends near 4, having passed through it.
        Vector2 at{0.1f * static_cast<float>(i), 0};
        if (GetParam() == Drive::MovePosition) rb->MovePosition(at);
        if (GetParam() == Drive::Velocity) rb->SetVelocity({5, 0});
        if (GetParam() == Drive::Transform) hero->transform().SetPosition(at);
        step();
    }
    EXPECT_EQ(Count("pickup:TriggerEnter hero@9"), 1);
    EXPECT_EQ(Count("hero:TriggerEnter pickup@0"), 1);
    EXPECT_GT(hero->transform().position().x, 3.5f);
}

INSTANTIATE_TEST_SUITE_P(Drives, KinematicTriggerTest,
                         ::testing::Values(Drive::MovePosition, Drive::Velocity, Drive::Transform));

// Which side carries a body and which the trigger: each pair is met once a side. Pairs with a
// dynamic body come from Box2D's contacts, the others from the bodies' own look-up; a pair of
// two bodies is found by both.
struct TriggerPairCase {
    const char* what;
    bool moverTrigger;
    bool standerTrigger;
    // Whether the stander gets a kinematic body; without one its collider is static.
    bool standerBody;
    // The cases that leave this out test a kinematic mover.
    RigidbodyType2D mover = RigidbodyType2D::Kinematic;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerPairCase> {};

TEST_P(TriggerPairTest, EnteredStayedAndLeftOnceASide) {
    const TriggerPairCase& c = GetParam();
    engine::Physics2D::SetGravity({0, 0});
    GameObject* stander = Box("stander", {3, 0}, {1, 1}, 14, c.standerTrigger);
    if (c.standerBody) Body(stander, RigidbodyType2D::Kinematic);
    GameObject* mover = Box("mover", {0, 0}, {0.5f, 0.5f}, 9, c.moverTrigger);
    // With gravity off a dynamic mover keeps to the same straight line as a kinematic one, so the
    // same counts hold for both.
    Body(mover, c.mover)->SetVelocity({5, 0});
    Log(stander, "stander");
    Log(mover, "mover");
    step(100);
    // One enter and one exit for each side. A pair found by both look-ups would give two if it
    // were not merged.
    for (const char* line : {"mover:TriggerEnter stander@14", "mover:TriggerExit stander@14",
                             "stander:TriggerEnter mover@9", "stander:TriggerExit mover@9"})
        EXPECT_EQ(Count(line), 1) << c.what << ": " << line;
    // 1.5 units of overlap at 0.1 a step: about fifteen steps inside, one report each.
    EXPECT_NEAR(Count("mover:TriggerStay stander@14"), 14, 2) << c.what;
    // Every case has a trigger on at least one side, so none may end in a solid contact.
    EXPECT_EQ(Count("mover:CollisionEnter stander@14"), 0) << c.what;
}

// No name generator is passed, so a case is known by its index in the test name and by its text in
// the failure messages.
INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerPairTest,
    ::testing::Values(TriggerPairCase{"static trigger", false, true, false},
                      TriggerPairCase{"trigger on the body, solid static", true, false, false},
                      TriggerPairCase{"trigger body by a solid body", false, true, true},
                      TriggerPairCase{"two trigger bodies", true, true, true},
                      TriggerPairCase{"dynamic: static trigger", false, true, false,
                                      RigidbodyType2D::Dynamic},
                      TriggerPairCase{"dynamic trigger, solid static", true, false, false,
                                      RigidbodyType2D::Dynamic},
                      TriggerPairCase{"dynamic by a trigger body", false, true, true,
                                      RigidbodyType2D::Dynamic}));

TEST_F(PhysicsTest, TwoStaticCollidersNeverMeet) {
    Box("a", {0, 0}, {1, 1}, 0, true);
    // The two overlap and one is a trigger, but neither has a body, so nothing is reported.
    Log(Box("b", {0.2f, 0}, {1, 1}), "b");
    step(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, ColliderMovedByTransformHitsARestingDynamicBody) {
    Box("ground", {0, 0}, {20, 1}, 8);
    GameObject* box = Box("box", {0, 1.0f}, {1, 1});
    auto* rb = Body(box);
    Log(box, "box");
    step(200);
    // The point of the test is a sleeping body: one still awake would notice the car without
    // having to be woken.
    ASSERT_FALSE(rb->IsAwake()) << "the box should have gone to sleep";
    // The car has no body. Its lower edge is at y 1, clear of the ground's top at 0.5 but level
    // with the upper half of the box.
    GameObject* car = Box("car", {-5, 1.5f}, {1, 1});
    for (int i = 0; i < 40; ++i) {
        // Forty moves of 0.15 take the car from x -5 to 1. It reaches the box at about the 27th,
        // and by the end its front face is at 1.5, so the box must have been pushed ahead of it.
        car->transform().Translate({0.15f, 0, 0});
        step();
    }
    EXPECT_EQ(Count("box:CollisionEnter car@0"), 1);
    EXPECT_GT(box->transform().position().x, 1.0f) << "pushed along";
}

TEST_F(PhysicsTest, ForceActsForOneStepImpulseAtOnce) {
    engine::Physics2D::SetGravity({0, 0});
    auto* pushed = Body(Box("pushed", {0, 0}, {1, 1}));
    auto* kicked = Body(Box("kicked", {0, 5}, {1, 1}));
    pushed->SetMass(2);
    kicked->SetMass(2);
    step();
    pushed->AddForce({10, 0});
    // An impulse is divided by the mass and added at once: 10 / 2 = 5, with no step in between.
    kicked->AddForce({10, 0}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(kicked->velocity().x, 5.0f, 1e-5f);
    EXPECT_NEAR(pushed->velocity().x, 0.0f, 1e-6f) << "a force waits for the step";
    step();
    // A force gives force / mass * step time: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(pushed->velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
    step(3);
    EXPECT_NEAR(pushed->velocity().x, 0.1f, 1e-5f) << "and acts for that step only";
    EXPECT_NEAR(kicked->velocity().x, 5.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodyTypeSwitchKeepsVelocityAndItsRules) {
    auto* rb = Body(Box("box", {0, 50}, {1, 1}));
    rb->SetMass(3);
    step(10);
    const float fallSpeed = rb->velocity().y;
    // Ten steps of gravity give about -1.96. The check makes sure there is a real speed to keep
    // before the type is switched.
    ASSERT_LT(fallSpeed, -1.5f);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    step(10);
    EXPECT_NEAR(rb->velocity().y, fallSpeed, 1e-5f) << "a kinematic body keeps its velocity";
    // If this force were stored instead of dropped, it would add 1000 / 3 * 0.02, about 6.7, once
    // the body is dynamic again.
    rb->AddForce({0, 1000});
    step();
    EXPECT_NEAR(rb->velocity().y, fallSpeed, 1e-5f) << "and ignores forces";
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    step();
    EXPECT_NEAR(rb->velocity().y, fallSpeed - 9.81f * 0.02f, 1e-4f) << "gravity again";
    rb->AddForce({0, 3}, engine::ForceMode2D::Impulse);
    // The impulse of 3 adds exactly 1 only if the mass is still 3 after both switches.
    EXPECT_NEAR(rb->velocity().y, fallSpeed - 9.81f * 0.02f + 1.0f, 1e-4f) << "mass kept";
}

TEST_F(PhysicsTest, FrozenAxisAndRotationHoldUnderForces) {
    auto* rb = Body(Box("box", {0, 0}, {1, 1}));
    // The flags combine with a bitwise or. X stays free, so the push along it shows that the body
    // is still simulated.
    rb->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    rb->AddForce({50, 0});
    rb->AddTorque(50);
    step(20);
    // A float comparison with 0 leaves practically no tolerance, so even a small drift would fail
    // here.
    EXPECT_FLOAT_EQ(rb->position().y, 0.0f) << "gravity cannot move a frozen axis";
    EXPECT_GT(rb->position().x, 0.1f);
    EXPECT_FLOAT_EQ(rb->rotation(), 0.0f);
}

TEST_F(PhysicsTest, StepsAtFiftyPerSecondScaledByTimeScale) {
    struct Case {
        float scale;
        // Fixed steps expected in one second of running: 50 times the scale.
        int64_t steps;
    };
    for (Case c : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
        engine::Time::SetTimeScale(c.scale);
        // The counter runs on from case to case, so each one is measured from its own start.
        const int64_t before = physics().stepCount();
        runFor(1.0);
        // One step either way is allowed, because the last step may fall just inside or just
        // outside the second.
        EXPECT_NEAR(static_cast<double>(physics().stepCount() - before),
                    static_cast<double>(c.steps), 1.0)
            << "time scale " << c.scale;
    }
}

TEST_F(PhysicsTest, NoMotionWhilePaused) {
    GameObject* box = Box("box", {0, 5}, {1, 1});
    Body(box);
    engine::Time::SetTimeScale(0);
    runFor(1.0);
    // Exact equality, since no step at all may run at time scale 0.
    EXPECT_EQ(box->transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsCollidersStanding) {
    GameObject* box = Box("box", {0, 5}, {1, 1});
    auto* rb = Body(box);
    step(5);
    const float y = box->transform().position().y;
    // Removes the body component alone; the object and its collider remain.
    engine::Destroy(rb);
    step(20);
    // Y was taken while the box was falling, so it must stop at once and not move for even one
    // more step.
    EXPECT_EQ(box->transform().position().y, y);
    EXPECT_EQ(box->GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_TRUE(engine::Physics2D::OverlapPoint({0, y})) << "the collider stands as static";
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithoutHarm) {
    GameObject* box = Box("box", {0, 5}, {1, 1}, 40);  // a layer out of range counts as 0
    auto* rb = Body(box);
    // NaN and infinity must be refused at the setter, because arithmetic inside the simulation
    // would carry them on into later results.
    rb->SetVelocity({NAN, 0});
    rb->AddForce({INFINITY, 0});
    box->GetComponent<engine::BoxCollider2D>()->SetSize({0, 0});
    // Both numbers are out of range, one below 0 and one above 31.
    engine::Physics2D::IgnoreLayerCollision(-1, 50);
    step(5);
    EXPECT_TRUE(std::isfinite(box->transform().position().y));
    // A refused value is not silent: each of these messages tells the caller what was wrong.
    EXPECT_TRUE(log().Contains("velocity must be finite"));
    EXPECT_TRUE(log().Contains("too small to simulate"));
    EXPECT_TRUE(log().Contains("layers must be 0-31"));
}

}  // namespace
}  // namespace velkor::test
