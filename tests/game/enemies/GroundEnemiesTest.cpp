// The runner, the jumper, the low runner and the shooter on the real run scene, the hero standing
// at the start: their turns, steps, heights and shots.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;

class GroundEnemiesTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        LoadEnemies(false);
        x0 = HeroX() + 6;  // in view, ahead of the standing hero
    }
    float Row(float top) { return top + 0.1f; }
    // The view's right edge is 20.8 units ahead of the standing hero.
    float OffScreen() { return HeroX() + 30; }
    float x0 = 0;
};

TEST_F(GroundEnemiesTest, ARunnerTurnsAtItsPlatformsEndAndAtTiles) {
    const float top = tuning().middleTop;
    Platform(x0, x0 + 6, top);
    // Facing out at the end: it turns in its first frame.
    auto& r = Runner({x0 + 5.9f, Row(top), 0});
    r.facing = 1;
    tick();
    EXPECT_EQ(r.facing, -1);
    tick(60);
    EXPECT_TRUE(r.gameObject().activeSelf());
    EXPECT_GT(r.transform().position().x, x0) << "it stays on its platform";
    EXPECT_LT(r.transform().position().x, x0 + 6);
    r.gameObject().SetActive(false);

    // A tile in front: it turns.
    Platform(x0 + 10, x0 + 20, top);
    Tile(x0 + 15.3f, top);
    auto& t = Runner({x0 + 15, Row(top), 0});
    t.facing = 1;
    tick();
    EXPECT_TRUE(t.isBlockedBouncy);
    EXPECT_EQ(t.facing, -1);
    t.gameObject().SetActive(false);

    // No ground in front and a tile there too: it turns twice and keeps its facing.
    Platform(x0 + 24, x0 + 30, top);
    Tile(x0 + 30.15f, top - 0.4f);
    auto& both = Runner({x0 + 29.9f, Row(top), 0});
    both.facing = 1;
    tick();
    EXPECT_FALSE(both.groundInFront);
    EXPECT_TRUE(both.isBlockedBouncy);
    EXPECT_EQ(both.facing, 1);
}

TEST_F(GroundEnemiesTest, ARunnerStuckOnTheGroundHopsUntilItMoves) {
    const float floor = tuning().floorTop;
    // A wall it cannot walk through.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(layers::kGround);
    wall->transform().SetPosition({x0 + 2, floor + 1.5f, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 3});
    auto& r = Runner({x0, Row(floor), 0});
    r.facing = 1;
    tick(60);
    ASSERT_LT(r.transform().position().x, x0 + 1.5f);
    float lowest = 10, highest = -10;
    bool rose = false;
    for (int i = 0; i < 60; ++i) {
        tick();
        const float y = r.transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        rose = rose || r.core.myRigidbody2D->velocity().y > 0.5f;
    }
    EXPECT_TRUE(rose) << "it hops against the wall";
    EXPECT_GT(highest - lowest, 0.02f);
    EXPECT_LT(highest, floor + 0.5f) << "a small hop, not a jump";

    // Walking freely, it does not hop.
    engine::Destroy(wall);
    tick(30);
    highest = -10;
    for (int i = 0; i < 30; ++i) {
        tick();
        highest = std::max(highest, r.transform().position().y);
    }
    EXPECT_LT(highest, floor + 0.05f);
}

// Every second it jumps one row up or drops one row down: from the floor up to the top row and
// back, with the arrow telling which.
TEST_F(GroundEnemiesTest, AJumperClimbsAndDropsARowEverySecond) {
    const RunTuning t = tuning();
    Platform(x0 - 5, x0 + 5, t.middleTop);
    Platform(x0 - 5, x0 + 5, t.upperTop);
    auto& j = Jumper({x0, Row(t.floorTop), 0});
    struct Step {
        double at;
        float top;
        bool arrowUp;
    };
    const Step steps[] = {{0.9, t.floorTop, true},  {1.9, t.middleTop, true},
                          {2.9, t.upperTop, false}, {3.9, t.middleTop, false},
                          {4.9, t.floorTop, true},  {5.9, t.middleTop, true}};
    double now = 0;
    float peak = -10;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        while (now < s.at) {
            tick();
            now += kFrame;
            if (now > 1 && now < 1.9) peak = std::max(peak, j.transform().position().y);
            if (now > 3.05 && now < 3.25) {
                EXPECT_TRUE(j.myBoxCollider2D->isTrigger()) << "it drops through";
            }
            if (now > 3.35 && now < 3.5) {
                EXPECT_FALSE(j.myBoxCollider2D->isTrigger()) << "and is solid again";
            }
        }
        EXPECT_NEAR(j.transform().position().y, s.top, 0.05f);
        EXPECT_TRUE(j.grounded);
        EXPECT_EQ(j.arrowUp->activeSelf(), s.arrowUp);
        EXPECT_EQ(j.arrowDown->activeSelf(), !s.arrowUp);
    }
    // One row and a little, never two.
    EXPECT_GT(peak, t.middleTop + 0.1f);
    EXPECT_LT(peak, t.middleTop + 1.5f);
}

TEST_F(GroundEnemiesTest, AJumperOnTheLowestLevelDoesNotDrop) {
    // A low ledge over the floor, nothing above: it is due to drop, but nothing lies below it.
    Platform(x0 - 2, x0 + 2, -3.5f);
    auto& j = Jumper({x0, Row(-3.5f), 0});
    runFor(0.9);
    ASSERT_FALSE(j.jumpNext);
    const float y = j.transform().position().y;
    runFor(0.3);
    EXPECT_FALSE(j.myBoxCollider2D->isTrigger());
    EXPECT_NEAR(j.transform().position().y, y, 0.02f);
    runFor(1.0);
    EXPECT_NEAR(j.transform().position().y, y, 0.02f);
    EXPECT_TRUE(j.gameObject().activeSelf());
}

// With no row within reach below or above, a jumper leaves; the blast shows only when seen.
TEST_F(GroundEnemiesTest, AJumperWithNowhereToGoLeavesExplodingOnlyInView) {
    for (bool inView : {true, false}) {
        SCOPED_TRACE(inView ? "in view" : "off screen");
        const float x = inView ? x0 : OffScreen();
        engine::GameObject* ledge = Platform(x - 2, x + 2, tuning().upperTop);
        // Something above, so it stands there until its ledge goes.
        engine::GameObject* roof = Platform(x - 2, x + 2, tuning().upperTop + 2.5f);
        auto& j = Jumper({x, Row(tuning().upperTop), 0});
        tick(20);
        ASSERT_TRUE(j.gameObject().activeSelf());
        const int before = Active(explosions().defaultExplosionPool);
        const int killed = rec().thisRunEnemiesKilled;
        ledge->SetActive(false);
        roof->SetActive(false);
        tick(2);
        EXPECT_FALSE(j.gameObject().activeSelf());
        EXPECT_EQ(Active(explosions().defaultExplosionPool), before + (inView ? 1 : 0));
        EXPECT_EQ(rec().thisRunEnemiesKilled, killed);
    }
}

TEST_F(GroundEnemiesTest, HardcoreJumpersMoveAlikeButShowNoArrow) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        rec().gameMode = mode;
        const float x = x0 + 12.0f * static_cast<float>(mode);
        Platform(x - 3, x + 3, tuning().middleTop);
        auto& j = Jumper({x, Row(tuning().floorTop), 0});
        bool shown = false;
        float top = -10;
        for (int f = 0; f < 150; ++f) {
            tick();
            shown = shown || j.arrowUp->activeSelf() || j.arrowDown->activeSelf();
            top = std::max(top, j.transform().position().y);
        }
        EXPECT_EQ(shown, mode == 0);
        EXPECT_GT(top, tuning().middleTop) << "it jumped all the same";
        j.gameObject().SetActive(false);
    }
    rec().gameMode = 0;
}

// Enabled anywhere, the low runner rides at y -4.5, its wheels on the floor.
TEST_F(GroundEnemiesTest, TheLowRunnerRidesAtItsHeight) {
    auto& l = Lowrun({x0 + 10, 3, 0});
    EXPECT_FLOAT_EQ(l.transform().position().y, EnemyControllerLowrun::kRideY);
    const float x = l.transform().position().x;
    runFor(0.5);
    EXPECT_NEAR(l.transform().position().y, EnemyControllerLowrun::kRideY, 0.03f);
    EXPECT_LT(l.transform().position().x, x - 2) << "it rides towards the hero";
    EXPECT_TRUE(l.grounded);
}

// The bike loop starts at first sight unless frozen, and stops whenever the low runner leaves
// play, not only when it is killed.
TEST_F(GroundEnemiesTest, TheBikeLoopLivesExactlyAsLongAsTheLowRunner) {
    auto& l = Lowrun({x0 + 10, -4.5f, 0});
    tick(3);
    EXPECT_TRUE(l.core.isActivated);
    EXPECT_TRUE(LoopFlag(&GlobalSoundController::bikeyMikeShouldPlay));
    EXPECT_EQ(heard().Count(EnemyCue::BikeyMikePlay), 1);
    l.gameObject().SetActive(false);  // behind the hero, or cleared away at death
    EXPECT_FALSE(LoopFlag(&GlobalSoundController::bikeyMikeShouldPlay));
    EXPECT_EQ(heard().Count(EnemyCue::BikeyMikeStop), 1);

    rec().freezeEnemiesActive = true;
    auto& frozen = Lowrun({x0 + 10, -4.5f, 0});
    tick(3);
    EXPECT_TRUE(frozen.core.isActivated);
    EXPECT_FALSE(frozen.core.unfreezed);
    rec().freezeEnemiesActive = false;
    tick(3);
    EXPECT_FALSE(LoopFlag(&GlobalSoundController::bikeyMikeShouldPlay))
        << "seen frozen, it rides on in silence";
    EXPECT_EQ(heard().Count(EnemyCue::BikeyMikePlay), 1);
}

// The shooter fires from its first sight on, every timeBetweenShots, always to the left; shots
// due while it is off screen or frozen are skipped and the cadence goes on.
TEST_F(GroundEnemiesTest, TheShooterFiresLeftOnItsCadenceWhileSeenAndNotFrozen) {
    const EnemiesTuning t;
    const float period = t.shooter.timeBetweenShots;
    const float top = tuning().middleTop;
    Platform(x0 - 2, OffScreen() + 5, top);
    auto& s = Shooter({OffScreen(), Row(top), 0});
    runFor(period * 2);
    EXPECT_FALSE(s.core.isActivated);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 0);

    s.transform().SetPosition({x0 + 8, Row(top), 0});
    tick(3);
    EXPECT_TRUE(s.core.isActivated);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 1) << "the first shot at once";
    EXPECT_EQ(heard().Count(EnemyCue::SpotShooter), 1);
    ASSERT_EQ(Active(rec().enemyLaserPool.get()), 1);
    for (auto& shot : rec().enemyLaserPool->pooledObjects) {
        if (shot->activeSelf()) {
            EXPECT_FLOAT_EQ(shot->GetComponent<engine::Rigidbody2D>()->velocity().x,
                            -t.shooter.laserSpeed);
        }
    }
    runFor(period);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 2);

    // Off screen: skipped.
    s.transform().SetPosition({OffScreen(), Row(top), 0});
    runFor(period * 2);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 2);
    EXPECT_TRUE(s.IsInvoking(&EnemyControllerShooter::EnemyShoot));
    // Frozen: skipped.
    s.transform().SetPosition({x0 + 8, Row(top), 0});
    rec().freezeEnemiesActive = true;
    runFor(period * 2);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 2);
    rec().freezeEnemiesActive = false;
    runFor(period * 1.01);
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 3);

    // Turned round, it still shoots to the left.
    s.transform().SetRotationZ(180);
    rec().enemyLaserPool->DespawnEverything();
    runFor(period);
    for (auto& shot : rec().enemyLaserPool->pooledObjects) {
        if (shot->activeSelf()) {
            EXPECT_LT(shot->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
        }
    }
    EXPECT_EQ(heard().Count(EnemyCue::MacShoot), 4);
}

// Half over an edge, a shooter not yet seen is nudged back by half its width; once seen it stays.
TEST_F(GroundEnemiesTest, AnUnseenShooterIsNudgedBackOntoItsPlatform) {
    const float top = tuning().middleTop;
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "seen" : "not seen");
        const float edge = seen ? x0 + 8 : OffScreen();
        Platform(edge - 6, edge, top);
        auto& s = Shooter({edge - 2, Row(top), 0});
        const float w = s.myWidth;
        tick(4);
        s.transform().SetPosition({edge + 0.05f, s.transform().position().y, 0});
        tick(4);
        const float x = s.transform().position().x;
        if (seen) {
            EXPECT_TRUE(s.core.isActivated);
            EXPECT_NEAR(x, edge + 0.05f, 0.01f);
        } else {
            EXPECT_FALSE(s.core.isActivated);
            EXPECT_LT(x, edge + 0.05f - w * 0.4f);
        }
        s.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace velkor::test
