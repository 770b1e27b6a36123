// The shared kill rules on the real run scene: what a kill by each killer gives for every kind,
// the two kinds with health, one kill however many contacts, the removals that give nothing,
// the special events and the freeze tint.
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;
using G = GlobalGameController;

// The run's own score per second keeps coming in beside a kill's.
constexpr float kPerSecond = 10;
// One frame's share of the run's own score, 10 / 60 = about 0.167, plus 0.01 for rounding. Score
// checks across a single tick use it as their tolerance, so the points of a kill must match to
// within about 0.177.
constexpr float kPerFrame = kPerSecond / 60 + 0.01f;

// Copies of an explosion pool within 0.3 of a point.
int ExplosionsNear(const engine::Ref<ObjectPooler>& pool, Vector3 at) {
    // A pooled copy stays in the list while inactive, so a count of entries would say nothing; an
    // entry can also be null and is skipped. The small radius ties an explosion to one point, so a
    // blast at the wrong height or beside another enemy is not counted.
    int n = 0;
    for (auto& c : pool->pooledObjects)
        if (c && c->activeSelf() && Vector3::Distance(c->transform().position(), at) < 0.3f) ++n;
    return n;
}

// A copy of the kill counters, the score and the streak position at one moment. Tests take one
// before and one after a contact and compare the two, because the counters keep growing through
// all the cases that share a scene.
struct Counters {
    int killed, hits, kitt, friends, dash, cindys, hammers, hacks, mikes, drones, mids, supers;
    float score, streakX;
    static Counters Of(const G& c, const ScoreManager& s) {
        // The values are matched to the members by position, and ten of the twelve counters here
        // differ in nothing but their name. Keep this list in the order of the declarations above:
        // two swapped ints would still compile and would check the wrong counter.
        return {c.thisRunEnemiesKilled,
                c.thisRunEnemyHits,
                c.thisRunEnemiesKilledWithKitt,
                c.thisRunEnemiesKilledWithFriendsPowers,
                c.thisRunEnemiesKilledWithDash,
                c.thisRunCindysKilled,
                c.thisRunHammersKilled,
                c.thisRunHacksKilled,
                c.thisRunMikesKilled,
                c.thisRunDronesKilled,
                c.thisRunMidDronesKilled,
                c.thisRunSuperDronesKilled,
                s.scoreCount,
                c.lastKilledEnemyXPos.x};
    }
};

// Adds the steps the kill tests share: a place to stand, a row for the jumpers, a short wait after
// placing and a contact that lasts one tick.
class KillRuleTest : public EnemyTest {
  protected:
    // A little above the floor's top, so an enemy put here drops onto it instead of starting
    // inside it.
    float Floor() { return tuning().floorTop + 0.1f; }
    // A jumper on the floor needs a row above it, or it has nowhere to go.
    void MiddleRow() { Platform(HeroX() - 5, HeroX() + 300, tuning().middleTop); }
    // Lets a placed enemy land, or a flyer take its place beside the hero.
    engine::Component& Settle(engine::Component& enemy) {
        // Returns the enemy it was given, so placing and settling fit in one expression. First
        // sight also falls into these ticks, which keeps most of its effects out of the snapshot
        // taken afterwards.
        tick(3);
        return enemy;
    }
    // A killer over the enemy for one physics step, then gone.
    void Meet(const engine::Component& enemy, const std::string& tag, int layer,
              engine::Vector2 size = {1.5f, 1.5f}) {
        // Aims above the enemy's position, which for the ground kinds lies low on the body. The
        // position is read now, so the killer goes where the enemy is after settling, not where it
        // was placed.
        Vector3 at = enemy.transform().position() + Vector3{0, 0.4f, 0};
        engine::GameObject* k = Killer(tag, layer, at, size);
        // One tick gives the killer one physics step. It is destroyed straight after, or it would
        // still be standing there when the next case puts its enemy on the same spot.
        tick();
        engine::Destroy(k);
    }
};

// Kind x killer x freeze: the explosion and where, score, counters, streak and the flyers' stamps.
TEST_F(KillRuleTest, OneHitKindsDieByTheSharedRule) {
    LoadEnemies();
    MiddleRow();
    const EnemiesTuning t;
    // One row of the table. The member pointers let a row name its counter, explosion pool, active
    // flag and death stamp, so a single loop body can check every kind. Flag and stamp go
    // together: both are null for the ground kinds, and the loop tests the flag before it reads
    // the stamp. The death cue counts for nothing when hasDeathCue is false.
    struct Kind {
        const char* name;
        std::function<engine::Component&(KillRuleTest&, Vector3)> place;
        bool ground;
        int Counters::*counter;
        engine::Ref<ObjectPooler> ExplosionGenerator::*own;
        int score;
        bool G::*flag;
        float G::*stamp;
        bool hasDeathCue;
        EnemyCue deathCue;
    };
    // Each lambda spells out its return type because a deduced one would drop the reference.
    // Returning the base Component lets five different controllers share one signature.
    const Kind kinds[] = {
        {"runner", [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Runner(at); },
         true, &Counters::cindys, &ExplosionGenerator::defaultExplosionPool, t.runner.scoreToGive,
         nullptr, nullptr, false, EnemyCue::GhostDead},
        {"jumper", [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Jumper(at); },
         true, &Counters::hammers, &ExplosionGenerator::defaultExplosionPool, t.jumper.scoreToGive,
         nullptr, nullptr, false, EnemyCue::GhostDead},
        {"shooter", [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Shooter(at); },
         true, &Counters::hacks, &ExplosionGenerator::blastExplosionPool, t.shooter.scoreToGive,
         nullptr, nullptr, false, EnemyCue::GhostDead},
        {"flying", [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Flying(at); },
         false, &Counters::drones, &ExplosionGenerator::novaExplosionPool, t.flying.scoreToGive,
         &G::flyingEnemyActive, &G::lastFlyingDeathTimestamp, true, EnemyCue::GhostDead},
        {"mid flyer",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.FlyingMid(at); }, false,
         &Counters::mids, &ExplosionGenerator::blastExplosionPool, t.flyingMid.scoreToGive,
         &G::flyingMidEnemyActive, &G::lastFlyingMidDeathTimestamp, true, EnemyCue::EvilZudizDead},
    };
    // Inside this test the name hides the fixture's Killer function, so killers are made through
    // Meet here.
    struct Killer {
        const char* tag;
        int layer;
    };
    // Tag and layer are varied separately because they decide different things: the tag says how
    // the enemy dies and whether a hit or a car kill is counted, while the layer decides the
    // friends' and dash counters. So the same bullet tag appears on three layers and the shield on
    // two.
    const Killer killers[] = {
        {"bullet", layers::kHeroShots},     {"bullet", layers::kFriendsPower},
        {"bullet", layers::kFriendsShots},  {"dogshield", 0},
        {"dogshield", layers::kDashShield}, {"kitt", 0},
    };
    // Five kinds, six killers and two freeze states make 60 kills in one scene. This is why the
    // counter checks compare with the state just before the contact and none expects an absolute
    // number.
    for (const Kind& k : kinds) {
        for (const Killer& killer : killers) {
            for (bool frozen : {false, true}) {
                SCOPED_TRACE(std::string(k.name) + " by " + killer.tag + " on layer " +
                             std::to_string(killer.layer) + (frozen ? ", frozen" : ""));
                rec().freezeEnemiesActive = frozen;
                // The enemy is placed directly, so its kind is marked as active by hand. Without
                // this the later check that the kill clears the flag would pass even if the kill
                // did nothing to it.
                if (k.flag) rec().*k.flag = true;
                Vector3 at{HeroX() + 9, k.ground ? Floor() : 0, 0};
                engine::Component& e = Settle(k.place(*this, at));
                // Where the explosion is due: one unit above a ground enemy's position, or right
                // at a flyer's. It is worked out before the contact; the 0.3 radius leaves room
                // for what the enemy moves in that one frame.
                const Vector3 point = e.transform().position() + Vector3{0, k.ground ? 1.0f : 0, 0};
                const Counters before = Counters::Of(rec(), score());
                const size_t cuesBefore = heard().cues.size();
                const float heroX = HeroX();
                Meet(e, killer.tag, killer.layer);
                const Counters after = Counters::Of(rec(), score());

                EXPECT_FALSE(e.gameObject().activeSelf());
                // A frozen enemy bursts into ice whatever its kind, so the freeze takes precedence
                // over the pool in the table.
                auto pool = frozen ? &ExplosionGenerator::iceExplosionPool : k.own;
                EXPECT_EQ(ExplosionsNear(explosions().*pool, point), 1);
                EXPECT_NEAR(after.score - before.score, k.score, kPerFrame);
                EXPECT_EQ(after.killed, before.killed + 1);
                EXPECT_EQ(after.*k.counter, before.*k.counter + 1);
                // The line above shows that the right counter rose. The sum of the five kinds
                // rising by one as well shows that no second kind was credited for the same kill.
                EXPECT_EQ(after.cindys + after.hammers + after.hacks + after.drones + after.mids,
                          before.cindys + before.hammers + before.hacks + before.drones +
                              before.mids + 1);
                const bool bullet = std::string(killer.tag) == "bullet";
                const bool kitt = std::string(killer.tag) == "kitt";
                EXPECT_EQ(after.hits, before.hits + (bullet ? 1 : 0));
                EXPECT_EQ(after.kitt, before.kitt + (kitt ? 1 : 0));
                // Both layers of the friends feed one counter, so a kill by either must raise it
                // by one, and the hero's own shots must leave it alone.
                const bool friends =
                    killer.layer == layers::kFriendsPower || killer.layer == layers::kFriendsShots;
                EXPECT_EQ(after.friends, before.friends + (friends ? 1 : 0));
                EXPECT_EQ(after.dash, before.dash + (killer.layer == layers::kDashShield ? 1 : 0));
                // The car's kills leave the no-kill streak running; the others bank it here.
                if (kitt) {
                    // Compared exactly, not with a tolerance: the car must not write this value at
                    // all.
                    EXPECT_EQ(after.streakX, before.streakX);
                } else {
                    // Despite the field's name, what gets stored is the hero's x, not the enemy's.
                    // The enemy stands about 9 units ahead, so a tolerance of 0.5 tells the two
                    // apart and still allows for the hero's movement in that frame.
                    EXPECT_NEAR(after.streakX, heroX, 0.5f);
                }
                if (k.flag) {
                    EXPECT_FALSE(rec().*k.flag);
                    // A frame lasts about 0.017 s, so 0.02 accepts a stamp from this very tick and
                    // refuses an older one. Each flyer's death writes both its own stamp and the
                    // one all flyers share.
                    EXPECT_NEAR(rec().*k.stamp, rec().timeSinceStart, 0.02f);
                    EXPECT_NEAR(rec().lastFlyingAnyDeathTimestamp, rec().timeSinceStart, 0.02f);
                }
                // Just the cues added since the snapshot. A bullet gives the hit and then the kill
                // line, and a flyer's death cue comes after both: a flyer that is shot ends with
                // three cues, one hit by the car with its death cue alone.
                std::vector<EnemyCue> fresh(heard().cues.begin() + static_cast<long>(cuesBefore),
                                            heard().cues.end());
                std::vector<EnemyCue> expected;
                if (bullet) expected = {EnemyCue::EnemyHit, EnemyCue::KilledEnemy};
                if (k.hasDeathCue) expected.push_back(k.deathCue);
                // Sightings may come first (the dog bark and a spot line); the kill's cues end it.
                ASSERT_GE(fresh.size(), expected.size());
                // Compares the tail of the list, as long as the expected one. The assertion before
                // it is needed because with fewer fresh cues the start of this range would lie
                // before the beginning of the vector.
                EXPECT_EQ(std::vector<EnemyCue>(fresh.end() - static_cast<long>(expected.size()),
                                                fresh.end()),
                          expected);
            }
        }
    }
}

// The low runner and the big flyer: 40 a shot with the hit flash, the third shot kills; the
// shield and the car kill at once; the car's kill banks the streak only on the lava floor.
TEST_F(KillRuleTest, HealthKindsTakeThreeShotsAndDieAtOnceToTheShieldOrTheCar) {
    LoadEnemies();
    const EnemiesTuning t;
    struct Kind {
        const char* name;
        bool lowrun;
    };
    for (Kind k : {Kind{"low runner", true}, Kind{"big flyer", false}}) {
        SCOPED_TRACE(k.name);
        // Makes a fresh enemy of the current kind for each part of the test. The big flyer's
        // active flag is raised here for the same reason as in the test above: its fall to false
        // at the kill has to mean something.
        auto place = [&]() -> engine::Component& {
            if (k.lowrun) return Lowrun({HeroX() + 12, -4.5f, 0});
            rec().flyingBigEnemyActive = true;
            return FlyingBig({HeroX() + 12, 20, 0});
        };
        // The two controllers have no shared type with these members, so the helpers cast by the
        // same flag that place uses. The cast is valid just for an enemy that came from place in
        // this round of the loop.
        auto health = [&](engine::Component& e) {
            return k.lowrun ? static_cast<EnemyControllerLowrun&>(e).health
                            : static_cast<EnemyControllerFlyingBig&>(e).health;
        };
        auto flashing = [&](engine::Component& e) {
            return k.lowrun ? static_cast<EnemyControllerLowrun&>(e).flashing
                            : static_cast<EnemyControllerFlyingBig&>(e).flashing;
        };
        auto kills = [&] {
            return k.lowrun ? rec().thisRunMikesKilled : rec().thisRunSuperDronesKilled;
        };
        const int points = k.lowrun ? t.lowrun.scoreToGive : t.flyingBig.scoreToGive;

        // Three shots.
        engine::Component& e = Settle(place());
        // Baselines for all three shots together. From 100, the health goes to 60, then 20, and
        // the third shot takes it below zero; the kill count and the kill line must not move until
        // that last one.
        const int killsBefore = kills(), hitsBefore = rec().thisRunEnemyHits;
        const int linesBefore = heard().Count(EnemyCue::KilledEnemy);
        const float scoreBefore = score().scoreCount;
        Meet(e, "bullet", layers::kHeroShots);
        EXPECT_FLOAT_EQ(health(e), 60);
        EXPECT_TRUE(flashing(e));
        // Waits until the flash has run out, so that the second shot meets an enemy at rest. A
        // shot during the flash takes another path, which has its own test below.
        runFor(0.1);
        EXPECT_FALSE(flashing(e)) << "the flash lasts 0.04 s";
        Meet(e, "bullet", layers::kHeroShots);
        EXPECT_FLOAT_EQ(health(e), 20);
        EXPECT_TRUE(e.gameObject().activeSelf());
        EXPECT_EQ(kills(), killsBefore);
        EXPECT_EQ(heard().Count(EnemyCue::KilledEnemy), linesBefore);
        Meet(e, "bullet", layers::kHeroShots);
        EXPECT_FALSE(e.gameObject().activeSelf());
        EXPECT_EQ(kills(), killsBefore + 1);
        EXPECT_EQ(rec().thisRunEnemyHits, hitsBefore + 3);
        EXPECT_EQ(heard().Count(EnemyCue::KilledEnemy), linesBefore + 1);
        // Wider than one frame's tolerance, because the run's own score comes in during all three
        // contacts and the wait between them.
        EXPECT_NEAR(score().scoreCount - scoreBefore, points, 3 * kPerSecond);
        if (!k.lowrun) {
            EXPECT_FALSE(rec().flyingBigEnemyActive);
            EXPECT_NEAR(rec().lastFlyingBigDeathTimestamp, rec().timeSinceStart, 0.02f);
        }

        // The shield at once.
        engine::Component& shielded = Settle(place());
        Meet(shielded, "dogshield", 0);
        EXPECT_FALSE(shielded.gameObject().activeSelf());
        // Counted from the start of this round: one kill by the three shots and one by the shield.
        EXPECT_EQ(kills(), killsBefore + 2);

        // The car at once, leaving the streak running off the lava floor and banking it on it.
        for (bool lava : {false, true}) {
            SCOPED_TRACE(lava ? "car kill on the lava floor" : "car kill");
            rec().lavaFloorActive = lava;
            hero().lavaFloorCheck = false;  // the hero on the floor would die in it
            // Not settled first, unlike the others: with the lava floor on, the extra ticks would
            // remove a low runner before the car could reach it, and no car kill would be counted.
            engine::Component& car = place();
            // The lava floor removes a low runner by itself; the car meets it in its first step.
            const float streak = rec().lastKilledEnemyXPos.x;
            const int kitt = rec().thisRunEnemiesKilledWithKitt;
            Meet(car, "kitt", 0);
            // Both settings go back before the checks, so neither the next enemy nor the hero has
            // to live with a lava floor left on from this case.
            rec().lavaFloorActive = false;
            hero().lavaFloorCheck = true;
            EXPECT_FALSE(car.gameObject().activeSelf());
            EXPECT_EQ(rec().thisRunEnemiesKilledWithKitt, kitt + 1);
            if (lava) {
                EXPECT_NEAR(rec().lastKilledEnemyXPos.x, HeroX(), 0.5f);
            } else {
                EXPECT_EQ(rec().lastKilledEnemyXPos.x, streak);
            }
        }
    }
}

// A second shot while the flash is on turns it off for 0.02 s and on again for 0.04 s.
TEST_F(KillRuleTest, AHitDuringTheFlashFlashesAgain) {
    LoadEnemies();
    auto& l = Lowrun({HeroX() + 12, -4.5f, 0});
    tick(3);
    Meet(l, "bullet", layers::kHeroShots);
    ASSERT_TRUE(l.flashing);
    // The first hit leaves a pending call to end the flash after 0.04 s. The next contact comes
    // one frame later, at about 0.017 s, so it still finds the flash on.
    EXPECT_TRUE(l.IsInvoking(&EnemyControllerLowrun::TurnOffFlashing));
    Meet(l, "bullet", layers::kHeroShots);
    // The second hit switches the flash off at once, and the pending call is now the one that
    // turns it on again. Off for 0.02 s and on for 0.04 s make 0.06 s, so the wait of 0.1 s below
    // outlasts the sequence and nothing may remain scheduled.
    EXPECT_FALSE(l.flashing);
    EXPECT_TRUE(l.IsInvoking(&EnemyControllerLowrun::FlashAgain));
    runFor(0.1);
    EXPECT_FALSE(l.flashing);
    EXPECT_FALSE(l.IsInvoking());
}

// Per contact, lethal or not: two shots of the friends' powers and a dash kill count two and one.
TEST_F(KillRuleTest, HealthKindsCountEveryContactOfTheFriendsPowersAndTheDash) {
    LoadEnemies();
    auto& l = Lowrun({HeroX() + 12, -4.5f, 0});
    tick(3);
    const int friends = rec().thisRunEnemiesKilledWithFriendsPowers;
    const int dash = rec().thisRunEnemiesKilledWithDash;
    // Neither of these shots kills: they take the health from 100 to 60 and then to 20, yet each
    // adds one to a counter named for kills. The shield then finishes the enemy and adds the
    // single dash kill.
    Meet(l, "bullet", layers::kFriendsPower);
    Meet(l, "bullet", layers::kFriendsShots);
    Meet(l, "dogshield", layers::kDashShield);
    EXPECT_FALSE(l.gameObject().activeSelf());
    EXPECT_EQ(rec().thisRunEnemiesKilledWithFriendsPowers, friends + 2);
    EXPECT_EQ(rec().thisRunEnemiesKilledWithDash, dash + 1);
}

// Several contacts in one physics step score, count and explode once; later ones change nothing.
TEST_F(KillRuleTest, AnEnemyDiesOnceHoweverManyContactsMeetIt) {
    LoadEnemies();
    const EnemiesTuning t;
    auto& r = Runner({HeroX() + 9, Floor(), 0});
    tick(3);
    const Counters before = Counters::Of(rec(), score());
    const Vector3 at = r.transform().position() + Vector3{0, 0.4f, 0};
    // A triple burst and the dog's shield, all in one step.
    engine::GameObject* ks[] = {Killer("bullet", layers::kHeroShots, at),
                                Killer("bullet", layers::kHeroShots, at + Vector3{0.1f, 0, 0}),
                                Killer("bullet", layers::kHeroShots, at + Vector3{-0.1f, 0, 0}),
                                Killer("dogshield", 0, at)};
    tick();
    Counters after = Counters::Of(rec(), score());
    EXPECT_EQ(after.killed, before.killed + 1);
    EXPECT_EQ(after.cindys, before.cindys + 1);
    EXPECT_NEAR(after.score - before.score, t.runner.scoreToGive, kPerFrame);
    // At most one, not exactly one: if the shield's contact is handled first, the enemy is already
    // dead when the bullets arrive and no hit is counted.
    EXPECT_LE(after.hits, before.hits + 1);
    // The killers sit 0.4 above the runner's position, and 0.6 more gives the one unit at which a
    // ground enemy explodes.
    EXPECT_EQ(ExplosionsNear(explosions().defaultExplosionPool, at + Vector3{0, 0.6f, 0}), 1);
    // A late contact, delivered by hand, and a repeated kill call change nothing.
    r.OnTriggerEnter2D(*ks[0]->GetComponent<engine::BoxCollider2D>());
    // The killers have to outlive the contact delivered by hand above, since it reads one of their
    // colliders. The runner is inactive by then, so calling the handler directly tests the
    // runner's own guard against a second death.
    for (auto* k : ks) engine::Destroy(k);
    EXPECT_EQ(Counters::Of(rec(), score()).killed, after.killed);

    auto& l = Lowrun({HeroX() + 12, -4.5f, 0});
    tick(3);
    const Vector3 lat = l.transform().position() + Vector3{0, 0.4f, 0};
    // Either of these kills a low runner at once, so whichever contact comes first must shut out
    // the other. The test does not depend on their order.
    engine::GameObject* two[] = {Killer("dogshield", 0, lat), Killer("kitt", 0, lat)};
    const int mikes = rec().thisRunMikesKilled, killed = rec().thisRunEnemiesKilled;
    const float s = score().scoreCount;
    tick();
    EXPECT_EQ(rec().thisRunMikesKilled, mikes + 1);
    EXPECT_EQ(rec().thisRunEnemiesKilled, killed + 1);
    EXPECT_NEAR(score().scoreCount - s, t.lowrun.scoreToGive, kPerFrame);
    // The kill method itself is called on a dead enemy, and then the car's contact is repeated. No
    // tick passes in between, so the one-frame score tolerance still holds below.
    l.LowrunKilled(true);
    l.OnTriggerEnter2D(*two[1]->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(rec().thisRunMikesKilled, mikes + 1);
    EXPECT_NEAR(score().scoreCount - s, t.lowrun.scoreToGive, kPerFrame);
    for (auto* k : two) engine::Destroy(k);
}

// Wires and bouncy tiles destroy the runner and shooter (wires only the jumper) with their own
// explosion and give nothing; a runner never stands on a tile.
TEST_F(KillRuleTest, WiresAndTilesRemoveWithoutScore) {
    LoadEnemies();
    MiddleRow();
    // When removed is false the explosion is null and is not read; such a row claims that the
    // enemy stays in play.
    struct Case {
        const char* name;
        std::function<engine::Component&(KillRuleTest&, Vector3)> place;
        int layer;
        bool removed;
        engine::Ref<ObjectPooler> ExplosionGenerator::*explosion;
    };
    const Case cases[] = {
        {"runner meets wires",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Runner(at); },
         layers::kWires, true, &ExplosionGenerator::defaultExplosionPool},
        {"runner meets a tile",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Runner(at); },
         layers::kBouncy, true, &ExplosionGenerator::defaultExplosionPool},
        {"shooter meets wires",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Shooter(at); },
         layers::kWires, true, &ExplosionGenerator::blastExplosionPool},
        {"shooter meets a tile",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Shooter(at); },
         layers::kBouncy, true, &ExplosionGenerator::blastExplosionPool},
        {"jumper meets wires",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Jumper(at); },
         layers::kWires, true, &ExplosionGenerator::defaultExplosionPool},
        {"jumper meets a tile",
         [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Jumper(at); },
         layers::kBouncy, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component& e = c.place(*this, {HeroX() + 9, Floor(), 0});
        tick(3);
        const Counters before = Counters::Of(rec(), score());
        const Vector3 point = e.transform().position() + Vector3{0, 1, 0};
        // The neutral tag leaves the layer as the one thing the enemy can react to, so a removal
        // here cannot be mistaken for a kill by tag.
        engine::GameObject* k =
            Killer("Untagged", c.layer, e.transform().position() + Vector3{0, 0.4f, 0});
        tick();
        engine::Destroy(k);
        const Counters after = Counters::Of(rec(), score());
        EXPECT_EQ(e.gameObject().activeSelf(), !c.removed);
        if (c.removed) {
            EXPECT_EQ(ExplosionsNear(explosions().*c.explosion, point), 1);
        }
        EXPECT_EQ(after.killed, before.killed);
        EXPECT_EQ(after.cindys + after.hammers + after.hacks,
                  before.cindys + before.hammers + before.hacks);
        EXPECT_NEAR(after.score, before.score, kPerFrame);
        EXPECT_EQ(after.streakX, before.streakX);
        // A survivor is put away by hand, as the next case uses the same spot.
        if (!c.removed) e.gameObject().SetActive(false);
    }

    // Put down on a tile, a runner leaves at once, with neither score nor counter.
    Tile(HeroX() + 9, tuning().floorTop);
    auto& r = Runner({HeroX() + 9, tuning().floorTop + 0.05f, 0});
    // Taken before the first tick, since a settled runner would already be gone. Two ticks follow,
    // hence twice the one-frame tolerance.
    const Counters before = Counters::Of(rec(), score());
    tick(2);
    EXPECT_FALSE(r.gameObject().activeSelf());
    EXPECT_EQ(Counters::Of(rec(), score()).killed, before.killed);
    EXPECT_NEAR(score().scoreCount, before.score, 2 * kPerFrame);
}

// The bonus level and the lava floor take enemies out with their own explosion or none, for no
// score; the runner and shooter only below y -2, the mid and big flyers only at the bonus level.
TEST_F(KillRuleTest, SpecialEventsRemoveEachKindForNothing) {
    LoadEnemies();
    enum Event { Bonus, Lava };
    // A null explosion claims that no pool shows anything at the enemy's place. A null stamp means
    // that no death time is checked, as for the ground kinds and for flyers that survive.
    struct Case {
        const char* name;
        std::function<engine::Component&(KillRuleTest&, Vector3)> place;
        float y;
        Event event;
        bool removed;
        engine::Ref<ObjectPooler> ExplosionGenerator::*explosion;  // null: none
        bool ground;
        float G::*stamp;
    };
    auto runner = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Runner(at); };
    auto jumper = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Jumper(at); };
    auto shooter = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Shooter(at); };
    auto lowrun = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Lowrun(at); };
    auto flying = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.Flying(at); };
    auto mid = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.FlyingMid(at); };
    auto big = [](KillRuleTest& f, Vector3 at) -> engine::Component& { return f.FlyingBig(at); };
    // The two heights lie on either side of the y -2 limit, so the runner and the shooter can be
    // tried with the lava floor both below the limit, where they go, and above it, where they
    // stay.
    const float low = tuning().floorTop + 0.1f, high = tuning().upperTop + 0.1f;
    using E = ExplosionGenerator;
    const Case cases[] = {
        {"runner, bonus", runner, high, Bonus, true, &E::defaultExplosionPool, true, nullptr},
        {"runner, lava, low", runner, low, Lava, true, &E::defaultExplosionPool, true, nullptr},
        {"runner, lava, high", runner, high, Lava, false, nullptr, true, nullptr},
        {"jumper, lava, high", jumper, high, Lava, true, &E::defaultExplosionPool, true, nullptr},
        {"jumper, bonus", jumper, low, Bonus, true, &E::defaultExplosionPool, true, nullptr},
        {"shooter, lava, low", shooter, low, Lava, true, &E::blastExplosionPool, true, nullptr},
        {"shooter, lava, high", shooter, high, Lava, false, nullptr, true, nullptr},
        {"shooter, bonus", shooter, high, Bonus, true, &E::blastExplosionPool, true, nullptr},
        {"low runner, lava", lowrun, -4.5f, Lava, true, &E::novaExplosionPool, true, nullptr},
        {"low runner, bonus", lowrun, -4.5f, Bonus, true, &E::novaExplosionPool, true, nullptr},
        {"flying, lava", flying, 0, Lava, true, &E::novaExplosionPool, false,
         &G::lastFlyingDeathTimestamp},
        {"flying, bonus", flying, 0, Bonus, true, &E::novaExplosionPool, false,
         &G::lastFlyingDeathTimestamp},
        {"mid flyer, bonus", mid, 0, Bonus, true, nullptr, false, &G::lastFlyingMidDeathTimestamp},
        {"mid flyer, lava", mid, 0, Lava, false, nullptr, false, nullptr},
        {"big flyer, bonus", big, 8, Bonus, true, nullptr, false, &G::lastFlyingBigDeathTimestamp},
        {"big flyer, lava", big, 8, Lava, false, nullptr, false, nullptr},
    };
    // The upper row carries the enemies placed high. With the middle row it also gives a jumper
    // somewhere to go from either height, so a jumper's removal comes from the event and not from
    // being stranded.
    Platform(HeroX() + 5, HeroX() + 200, tuning().upperTop);
    MiddleRow();
    hero().lavaFloorCheck = false;  // the lava floor here is only the flag
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component& e = c.place(*this, {HeroX() + 9, c.y, 0});
        tick(3);
        const Counters before = Counters::Of(rec(), score());
        const Vector3 point = e.transform().position() + Vector3{0, c.ground ? 1.0f : 0, 0};
        (c.event == Bonus ? rec().bonusLevelActive : rec().lavaFloorActive) = true;
        tick();
        // The event lasts for one tick. Both flags are cleared whichever was set, before the next
        // enemy is placed, or its settling ticks would already remove it.
        rec().bonusLevelActive = rec().lavaFloorActive = false;
        EXPECT_EQ(e.gameObject().activeSelf(), !c.removed);
        // All five pools are checked, so an explosion of the wrong kind fails as surely as a
        // missing one. With a null explosion no pool matches and each count must be zero.
        for (auto pool : {&E::defaultExplosionPool, &E::blastExplosionPool, &E::novaExplosionPool,
                          &E::novaSuperExplosionPool, &E::iceExplosionPool})
            EXPECT_EQ(ExplosionsNear(explosions().*pool, point), pool == c.explosion ? 1 : 0);
        const Counters after = Counters::Of(rec(), score());
        EXPECT_EQ(after.killed, before.killed);
        EXPECT_NEAR(after.score, before.score, kPerFrame);
        if (c.stamp) {
            EXPECT_NEAR(rec().*c.stamp, rec().timeSinceStart, 0.02f);
            EXPECT_NEAR(rec().lastFlyingAnyDeathTimestamp, rec().timeSinceStart, 0.02f);
        }
        e.gameObject().SetActive(false);
    }
}

// The freeze tint waits for the ground: a runner in the air keeps falling and freezes on landing;
// the thaw brings it all back.
TEST_F(KillRuleTest, FreezeWaitsForGroundAndThawsBack) {
    LoadEnemies();
    auto& r = Runner({HeroX() + 9, tuning().floorTop + 3, 0});
    tick();
    rec().freezeEnemiesActive = true;
    tick(3);
    // Guards the setup: three units up, three ticks are too few to land. If the runner were
    // already on the ground, the next check would not test the wait at all.
    ASSERT_FALSE(r.isGrounded);
    EXPECT_TRUE(r.core.unfreezed);
    const float y = r.transform().position().y;
    tick(60);
    EXPECT_LT(r.transform().position().y, y - 2) << "it fell on while frozen";
    EXPECT_TRUE(r.isGrounded);
    EXPECT_FALSE(r.core.unfreezed);
    // Frozen solid, the body is held in position as well as rotation. After the thaw it must be
    // back to rotation alone, otherwise the runner would look normal but stay where it is.
    EXPECT_EQ(r.core.myRigidbody2D->constraints(), engine::kFreezeAll);
    EXPECT_FALSE(r.core.myAnimator->enabled());
    EXPECT_EQ(r.core.mySprite->color, r.core.frozenColor);
    EXPECT_TRUE(r.core.freezeVfx->activeSelf());
    const float x = r.transform().position().x;
    tick(30);
    EXPECT_NEAR(r.transform().position().x, x, 1e-3f) << "a frozen runner stands";

    rec().freezeEnemiesActive = false;
    tick();
    EXPECT_TRUE(r.core.unfreezed);
    EXPECT_EQ(r.core.myRigidbody2D->constraints(), engine::kFreezeRotation);
    EXPECT_TRUE(r.core.myAnimator->enabled());
    EXPECT_EQ(r.core.mySprite->color, r.core.defaultColor);
    EXPECT_FALSE(r.core.freezeVfx->activeSelf());
    tick(30);
    // The distance is taken without its sign, because the runner may set off either way.
    EXPECT_GT(std::fabs(r.transform().position().x - x), 0.5f) << "it walks again";
}

}  // namespace
}  // namespace velkor::test
