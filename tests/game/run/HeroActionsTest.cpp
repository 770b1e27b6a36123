// The hero's actions on the real run scene: laser energy and shots, the dash and its shield, the
// magnet and bonus lanes, kill boxes, the lava and the death animation.
#include "engine/core/Find.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/run/DashController.h"
#include "game/run/LaserFloppyController.h"
#include "game/run/ScoreManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

// Drives the hero's actions on a loaded run scene and checks the outcome in the hero's own fields,
// in the run record behind rec() and in the object pools. A test loads the scene, sets a flag or
// an energy value, calls an action, lets simulated time pass and then reads those places. Where a
// test reloads for several cases, restartRuntime() comes before Load(), so that flags and counters
// from one case do not reach the next. Pools are mostly judged by their active objects, because a
// spent floppy or effect is switched off and stays in its pool.
class HeroActionsTest : public RunSceneTest {
  public:
    ObjectPooler* singles() { return hero().friendlyLaserPool.get(); }
    ObjectPooler* triples() { return hero().friendlyTripleLaserPool.get(); }
};

TEST_F(HeroActionsTest, EnergySetUpFollowsTheBoostsAndTheMode) {
    struct Case {
        const char* name;
        bool fourFloppies, floppyRestore;
        int mode;
        float max, restore, cost;
    };
    // The restore case also runs in mode 1, which shows that this mode leaves the shot cost at 30.
    // Mode 2 alone brings the cost down to 0.
    for (Case c : {Case{"plain", false, false, 0, 100, 10, 30},
                   Case{"four floppies", true, false, 0, 130, 10, 30},
                   Case{"restore", false, true, 1, 100, 13.3f, 30},
                   Case{"rage", false, false, 2, 100, 10, 0}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Load(false);
        // The flags go in after the load and before the first ticks, so the energy set-up has to
        // pick them up in those two frames.
        rec().fourFloppiesActive = c.fourFloppies;
        rec().floppyRestoreActive = c.floppyRestore;
        rec().gameMode = c.mode;
        tick(2);
        EXPECT_EQ(hero().laserEnergySet(), c.max);
        EXPECT_EQ(hero().laserEnergy, c.max);
        EXPECT_FLOAT_EQ(hero().laserEnergyRestore(), c.restore);
        EXPECT_EQ(hero().laserEnergyShot(), c.cost);
    }
}

TEST_F(HeroActionsTest, EnergyRegeneratesPerPhysicsStepUpToTheMaximum) {
    Load();
    hero().laserEnergy = 40;
    // Ten steps of 0.02 s are 0.2 s, and at 10 energy per second that adds 2, from 40 to 42. The
    // tolerance of 0.21 leaves room for one step (0.2) more or less.
    tick(10, 0.02);  // ten physics steps
    EXPECT_NEAR(hero().laserEnergy, 42, 0.21f);
    // Seven seconds would add 70 and reach about 112 if regeneration did not stop at the maximum.
    runFor(7);
    EXPECT_GE(hero().laserEnergy, 100);
    EXPECT_LT(hero().laserEnergy, 100.3f);  // one step's overshoot at most
    // The last step may carry the energy slightly over 100, and that value is kept, not cut back.
    // The check therefore compares with the value reached instead of with 100.
    float full = hero().laserEnergy;
    tick(10, 0.02);
    EXPECT_EQ(hero().laserEnergy, full);
}

TEST_F(HeroActionsTest, AShotNeedsMoreEnergyThanItCosts) {
    struct Case {
        float energy;
        bool fires, hint;
    };
    // The comparison with the cost is strict: 30.5 fires and leaves 0.5, while exactly 30 is
    // refused. The hint has a condition of its own, since 30 is refused silently and 20 brings the
    // hint up.
    for (Case c : {Case{30.5f, true, false}, Case{30, false, false}, Case{20, false, true}}) {
        SCOPED_TRACE(c.energy);
        restartRuntime();
        int hints = 0;
        Load();
        hero().onShowWatchFloppiesText.Connect(*engine::GameObject::Create("Hud"),
                                               [&] { ++hints; });
        hero().laserEnergy = c.energy;
        hero().Shoot();
        EXPECT_EQ(Active(singles()), c.fires ? 1 : 0);
        EXPECT_EQ(rec().thisRunShots, c.fires ? 1 : 0);
        EXPECT_NEAR(hero().laserEnergy, c.fires ? 0.5f : c.energy, 1e-4f);
        EXPECT_EQ(hints, c.hint ? 1 : 0);
    }
}

TEST_F(HeroActionsTest, AFloppyLeavesFromTheChestAtShotSpeedAndFliesThroughPlatforms) {
    Load();
    StartRun();
    // Speed and position are read before the shot, because the hero keeps running and the floppy's
    // start is measured from where he stood.
    float vx = body().velocity().x;
    engine::Vector3 p = heroPos();
    hero().Shoot();
    engine::GameObject* floppy = FirstActive(singles());
    ASSERT_NE(floppy, nullptr);
    EXPECT_EQ(floppy->tag(), "bullet");
    EXPECT_NE(floppy->layer(), 17);  // the friends' layers would count its kills as theirs
    EXPECT_NE(floppy->layer(), 19);
    EXPECT_NEAR(floppy->transform().position().x, p.x + 0.5f, 1e-3f);
    EXPECT_NEAR(floppy->transform().position().y, p.y + 1, 1e-3f);
    // The shot speed of 20 is added to the hero's own speed, so a fast hero cannot catch up with
    // his floppy.
    EXPECT_NEAR(floppy->GetComponent<engine::Rigidbody2D>()->velocity().x, 20 + vx, 1e-3f);
    // Past the destruction point ahead of the camera it goes back to the pool.
    runFor(0.3);
    EXPECT_TRUE(floppy->activeSelf());
    // At 20 units per second or more the floppy covers at least 6 units in 0.3 s, so it must be
    // more than 5 ahead of the starting point.
    EXPECT_GT(floppy->transform().position().x, p.x + 5);
    runFor(1.0);
    EXPECT_FALSE(floppy->activeSelf());
}

TEST_F(HeroActionsTest, AFloppyStopsAtAKillBox) {
    Load();
    hero().Shoot();
    engine::GameObject* floppy = FirstActive(singles());
    ASSERT_NE(floppy, nullptr);
    engine::Vector3 at = floppy->transform().position();
    // The box is 3 units ahead, which a floppy at 20 units per second reaches in about 0.15 s. The
    // test above finds a floppy still flying after 0.3 s, so here it is the box that ends the
    // flight.
    KillBox({at.x + 3, at.y, 0}, 18);
    runFor(0.3);
    EXPECT_FALSE(floppy->activeSelf());
}

TEST_F(HeroActionsTest, RageShotsAreFreeButStillNeedEnergy) {
    Load(false);
    rec().gameMode = 2;
    tick(30);
    for (int i = 0; i < 5; ++i) hero().Shoot();
    EXPECT_EQ(rec().thisRunShots, 5);
    EXPECT_EQ(hero().laserEnergy, 100);
    // Rage brings the cost to 0 but the strict comparison stays: 0 is not more than 0, so an empty
    // hero cannot fire.
    hero().laserEnergy = 0;
    hero().Shoot();
    EXPECT_EQ(rec().thisRunShots, 5);
}

TEST_F(HeroActionsTest, TripleBurstFiresThreeForOneShotsEnergy) {
    Load();
    rec().tripleBulletsActive = true;
    // A burst is paid as three shots of 10, and 31 is just enough to pass the check against the
    // full cost of 30.
    hero().laserEnergy = 31;
    hero().Shoot();
    tick();
    EXPECT_EQ(rec().thisRunShots, 1);  // the first in the same frame
    runFor(0.45);
    EXPECT_EQ(rec().thisRunShots, 3);
    EXPECT_EQ(Active(triples()), 3);
    EXPECT_EQ(Active(singles()), 0);
    EXPECT_EQ(hero().shootingCounter(), 0);
    // 31 - 3 x 10, plus what regenerated in between.
    EXPECT_NEAR(hero().laserEnergy, 1 + 0.45f * 10, 0.3f);
    // A further half second shows that the burst ends after its third shot and does not start
    // again.
    runFor(0.5);
    EXPECT_EQ(rec().thisRunShots, 3);
}

TEST_F(HeroActionsTest, NoShotsWhileDeadOrInTheBonusLevel) {
    Load();
    rec().bonusLevelActive = true;
    hero().Shoot();
    // The bonus flag is cleared before the hero is marked dead, so each condition has to refuse
    // the shot by itself. The untouched energy shows that a refused shot costs nothing.
    rec().bonusLevelActive = false;
    hero().playerDead = true;
    hero().Shoot();
    EXPECT_EQ(rec().thisRunShots, 0);
    EXPECT_EQ(hero().laserEnergy, 100);
}

TEST_F(HeroActionsTest, DashShieldsForEightTenthsAndALaterDashExtendsIt) {
    Load();
    StartRun();
    hero().Dash();
    EXPECT_TRUE(hero().dashActive);
    EXPECT_TRUE(hero().shieldActive);
    EXPECT_EQ(hero().tag(), "dogshield");
    EXPECT_EQ(hero().shield->layer(), layers::kDashShield);
    EXPECT_TRUE(hero().shield->activeSelf());
    // The ignored layer pair is a setting of the whole physics world, not of this hero, so the end
    // of the dash has to restore it.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(layers::kHero, layers::kFlyers));
    EXPECT_EQ(rec().thisRunTimesDashed, 1);

    runFor(0.5);
    hero().Dash();
    // The first dash would end at 0.8 s and the second, begun at 0.5 s, at 1.3 s. The checks at
    // 1.0 s and 1.35 s lie on either side of that later end.
    runFor(0.5);  // the first dash's end has passed
    EXPECT_TRUE(hero().dashActive);
    runFor(0.35);
    EXPECT_FALSE(hero().dashActive);
    EXPECT_FALSE(hero().shieldActive);
    EXPECT_FALSE(hero().shield->activeSelf());
    EXPECT_EQ(hero().shield->layer(), 0);
    EXPECT_EQ(hero().tag(), "Player");
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(layers::kHero, layers::kFlyers));
}

TEST_F(HeroActionsTest, DashLeavesFifteenAfterimagesThatFadeAway) {
    Load();
    StartRun();
    hero().Dash();
    runFor(0.75);
    int placed = 0;
    // Counts filled pool entries whether active or not, since early afterimages may have faded
    // before the last ones appear.
    for (auto& copy : hero().dashVfxPool->pooledObjects) placed += copy ? 1 : 0;
    EXPECT_GE(placed, 15);
    EXPECT_EQ(Active(hero().dashMagnetVfxPool.get()), 0);
    runFor(1.0);
    EXPECT_EQ(Active(hero().dashVfxPool.get()), 0);
}

TEST_F(HeroActionsTest, DashEndingUnderAPowerupKeepsTheShield) {
    for (bool GlobalGameController::*flag :
         {&GlobalGameController::dogShieldActive, &GlobalGameController::freezeEnemiesActive}) {
        restartRuntime();
        Load();
        StartRun();
        hero().Dash();
        // The flag is raised after the dash has begun, so it is the end of the dash, at 0.8 s,
        // that must notice the powerup and leave the shield up.
        rec().*flag = true;
        runFor(0.9);
        EXPECT_FALSE(hero().dashActive);
        EXPECT_TRUE(hero().shieldActive);
        EXPECT_EQ(hero().shield->layer(), 0);  // no longer counts as a dash
    }
}

TEST_F(HeroActionsTest, BonusLevelEndsADashButKeepsItsOwnShield) {
    Load();
    StartRun();
    hero().Dash();
    hero().StartShield();  // the bonus level raises its shield first
    hero().StartBonus();
    EXPECT_FALSE(hero().dashActive);
    EXPECT_TRUE(hero().shieldActive);
    // One second is longer than a dash, so an end still pending from the cancelled dash would have
    // dropped the shield by now.
    runFor(1.0);  // no late end of the dash drops it
    EXPECT_TRUE(hero().shieldActive);
}

TEST_F(HeroActionsTest, DashPickupDashesTheHeroAndLeaves) {
    Load();
    StartRun();
    engine::GameObject* pickup = engine::GameObject::Create("DashPickup");
    pickup->transform().SetPosition(heroPos() + engine::Vector3{2.5f, 0, 0});
    auto* box = pickup->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.6f, 1.2f});
    pickup->AddComponent<DashController>();
    runFor(0.5);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(rec().thisRunTimesDashed, 1);

    // In the bonus level a pickup removes itself.
    pickup->SetActive(true);
    // Twenty units ahead the hero cannot touch the pickup within one tick, so the bonus flag must
    // be what switches it off.
    pickup->transform().SetPosition(heroPos() + engine::Vector3{20, 0, 0});
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(pickup->activeSelf());
}

TEST_F(HeroActionsTest, MagnetLanes) {
    struct Case {
        float from;
        float start, up, down;
    };
    const float top = PlayerController::kMagnetTopLane, mid = PlayerController::kMagnetMiddleLane,
                bottom = PlayerController::kMagnetBottomLane;
    Load();
    // The start height picks the nearest lane region: -0.325 still counts as top and -3.256 still
    // as middle. Moving up from the top lane or down from the bottom one leaves the hero where he
    // is.
    for (Case c :
         {Case{2, top, top, mid}, Case{-0.325f, top, top, mid}, Case{-1.5f, mid, top, bottom},
          Case{-3.256f, mid, top, bottom}, Case{-4, bottom, mid, bottom}}) {
        SCOPED_TRACE(c.from);
        hero().transform().SetPosition({heroPos().x, c.from, 0});
        hero().StartMagnet();
        // A kinematic body is not pulled by gravity, which lets the hero stay on his lane.
        EXPECT_TRUE(body().isKinematic());
        EXPECT_EQ(body().velocity().y, 0);
        EXPECT_FLOAT_EQ(heroPos().y, c.start);
        hero().MagnetMoveUp();
        EXPECT_FLOAT_EQ(heroPos().y, c.up);
        // Puts the hero back on his starting lane, so that the move down is not measured from
        // where the move up left him.
        hero().transform().SetPosition({heroPos().x, c.start, 0});
        hero().MagnetMoveDown();
        EXPECT_FLOAT_EQ(heroPos().y, c.down);
    }
    hero().StopMagnet();
    EXPECT_FALSE(body().isKinematic());
}

TEST_F(HeroActionsTest, KillBoxKillsUnlessTheHeroIsProtected) {
    struct Case {
        const char* name;
        int layer;
        void (*protect)(PlayerController&, GlobalGameController&);
        bool dies;
    };
    for (Case c : {
             // Freezing protects against a box on layer 10 but not against one on layer 18, while
             // the dash and both shields do protect on layer 18.
             Case{"unprotected", 10, [](PlayerController&, GlobalGameController&) {}, true},
             Case{"solid box", -1, [](PlayerController&, GlobalGameController&) {}, true},
             Case{"dashing", 18, [](PlayerController&h, GlobalGameController&) { h.Dash(); },
                  false},
             Case{"grace shield", 18,
                  [](PlayerController&h, GlobalGameController&) { h.StartShield(); }, false},
             Case{"dog shield", 18,
                  [](PlayerController&, GlobalGameController&r) { r.dogShieldActive = true; },
                  false},
             Case{"frozen enemy", 10,
                  [](PlayerController&, GlobalGameController&r) { r.freezeEnemiesActive = true; },
                  false},
             Case{"layer-18 box while frozen", 18,
                  [](PlayerController&, GlobalGameController&r) { r.freezeEnemiesActive = true; },
                  true},
         }) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Load();
        StartRun();
        c.protect(hero(), rec());
        engine::Vector3 p = heroPos();
        // A layer of -1 is a marker and never reaches the box: it asks for a solid box on layer 10
        // in place of a trigger.
        bool solid = c.layer < 0;
        KillBox(p + engine::Vector3{1.5f, 0.6f, 0}, solid ? 10 : c.layer, !solid);
        // The hero runs into the box within 0.4 s, well before a dash started just now would end
        // at 0.8 s.
        runFor(0.4);
        EXPECT_EQ(hero().playerDead, c.dies);
        EXPECT_EQ(rec().playerDead, c.dies);
    }
}

TEST_F(HeroActionsTest, DeathRunsTheRunControllersSequenceOncePullingTheHeroIntoTheBlackHole) {
    Load();
    StartRun();
    ExplosionGenerator& fx = *rec().theExplosionGenerator;
    engine::Vector3 p = heroPos();
    KillBox(p + engine::Vector3{1.5f, 0.6f, 0}, 18);
    runFor(0.3);
    ASSERT_TRUE(hero().playerDead);
    EXPECT_TRUE(rec().playerDead);
    EXPECT_FALSE(rec().theScoreManager->scoreIncreasing);
    // The hero's explosion above it, and the black hole ahead of where it died.
    ASSERT_EQ(Active(fx.defaultExplosionPool.get()), 1);
    engine::GameObject* blast = FirstActive(fx.defaultExplosionPool.get());
    // The hero has already been pulled along since he died, so the place of death is worked back
    // from the pull target, which lies 9 right of it and 2 above.
    engine::Vector3 died = hero().blackHolePosition() - engine::Vector3{9, 2, 0};
    EXPECT_NEAR(blast->transform().position().y, died.y + 1, 0.05f);
    ASSERT_EQ(Active(fx.blackHolePool.get()), 1);
    EXPECT_NEAR(FirstActive(fx.blackHolePool.get())->transform().position().x, died.x + 8.5f,
                0.05f);
    // Lava in the same frame as a deadly contact: the sequence runs once.
    engine::Vector3 hole = hero().blackHolePosition();
    // A second report of the death must not move the pull target or place another black hole.
    gm().PlayerDead();
    EXPECT_EQ(hero().blackHolePosition(), hole);
    EXPECT_EQ(Active(fx.blackHolePool.get()), 1);

    EXPECT_TRUE(body().isKinematic());
    EXPECT_FALSE(hero().mainPlayerCollider->enabled());
    float y = heroPos().y;
    runFor(0.1);
    EXPECT_NE(hero().transform().rotationZ(), 0);
    runFor(2.9);
    // Pulled up and right, never falling, shrinking and spinning.
    EXPECT_GT(heroPos().y, y);
    EXPECT_GT(heroPos().x, died.x + 7);
    EXPECT_LT(heroPos().x, hero().blackHolePosition().x);
    // Together the two checks pin the scale to zero: fully shrunk, but not past zero, which would
    // mirror the hero.
    EXPECT_LE(hero().transform().localScale().x, 0.0f);
    EXPECT_GE(hero().transform().localScale().x, 0.0f);
    // A dead hero neither shoots nor moves.
    hero().Shoot();
    hero().MoveUp();
    EXPECT_EQ(rec().thisRunShots, 0);
    EXPECT_EQ(rec().thisRunTimesJumped, 0);
}

TEST_F(HeroActionsTest, LavaKillsBelowTheFloorLineOnlyDuringALavaFloor) {
    Load();
    StartRun();
    // The standing hero is already below -4.5, so the five ticks that follow show that the height
    // alone does not kill him.
    ASSERT_LT(heroPos().y, -4.5f);
    tick(5);
    EXPECT_FALSE(hero().playerDead);
    rec().lavaFloorActive = true;
    tick();
    EXPECT_TRUE(hero().playerDead);
}

}  // namespace
}  // namespace velkor::test
