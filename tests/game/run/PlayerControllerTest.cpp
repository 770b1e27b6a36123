// The hero's movement on the real run scene: speed, jumps, ground sensing, drop-through and the
// floor limits.
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

// Checks the hero's movement by putting him at a chosen place or state, giving a move and letting
// physics run before reading his position, velocity and ground flags. Many expected heights and
// speeds come from tuning() and the course pieces, so those checks follow a change of the layout
// or the tuning. The counter thisRunTimesJumped tells an accepted jump from a refused one. Tests
// use tick() with 0.02 where the number of physics steps matters and runFor() where elapsed time
// is enough.
class PlayerControllerTest : public RunSceneTest {};

TEST_F(PlayerControllerTest, HeroRestsOnTheFloorAtTheStart) {
    Load();
    EXPECT_NEAR(heroPos().y, tuning().floorTop, 0.03f);
    EXPECT_TRUE(hero().grounded);
    EXPECT_FALSE(hero().wiresGrounded);
    EXPECT_EQ(hero().moveSpeed, 0);
    EXPECT_TRUE(hero().canJump && hero().canDoubleJump && hero().canTripleJump);
}

TEST_F(PlayerControllerTest, PlayStartsHalfASecondAfterTheStartAtTheModesSpeed) {
    struct Case {
        int mode;
        float speed;
        int GlobalGameController::*count;
        float clockSkip;
    };
    RunTuning t = tuning();
    // Modes 1 and 2 share their start speed and the time skipped on the run clock, but each counts
    // its plays in its own counter, reached here through a member pointer.
    for (Case c : {Case{0, t.hero.moveSpeedSet, &GlobalGameController::timesPlayed, 0},
                   Case{1, t.hero.hcMoveSpeedSet, &GlobalGameController::hcTimesPlayed,
                        t.manager.hcSkipTime},
                   Case{2, t.hero.hcMoveSpeedSet, &GlobalGameController::rmTimesPlayed,
                        t.manager.hcSkipTime}}) {
        SCOPED_TRACE(c.mode);
        restartRuntime();
        Load();
        rec().gameMode = c.mode;
        gm().StartGame();
        EXPECT_FALSE(gm().beforeStart);
        // The checks at 0.45 s and 0.55 s enclose the half-second delay.
        runFor(0.45);
        EXPECT_FALSE(rec().gameStarted);
        EXPECT_EQ(hero().moveSpeed, 0);
        runFor(0.1);
        ASSERT_TRUE(rec().gameStarted);
        // A few physics steps of growth have been added since.
        EXPECT_NEAR(hero().moveSpeed, c.speed, 0.05f);
        EXPECT_EQ(rec().*c.count, 1);
        EXPECT_GE(rec().timeSinceStart, c.clockSkip);
        EXPECT_LT(rec().timeSinceStart, c.clockSkip + 0.2f);
    }
}

TEST_F(PlayerControllerTest, ASecondStartPressBeforePlayChangesNothing) {
    Load();
    rec().gameMode = 1;
    gm().StartGame();
    runFor(0.2);
    gm().StartGame();  // still starting
    runFor(0.5);
    gm().StartGame();  // already running
    runFor(0.6);
    EXPECT_EQ(rec().hcTimesPlayed, 1);
    // The waits add up to 1.3 s and play begins 0.5 s after the first press, so about 0.8 s have
    // run on top of the skipped time. The limit leaves some slack.
    EXPECT_LT(rec().timeSinceStart, tuning().manager.hcSkipTime + 1.5f);
}

TEST_F(PlayerControllerTest, SpeedGrowsEveryPhysicsStepWithoutACap) {
    Load();
    StartRun();
    float before = hero().moveSpeed;
    tick(1, 0.02);
    EXPECT_NEAR(hero().moveSpeed - before, tuning().hero.moveSpeedIncrease * 0.02f, 1e-5f);
    // A start value of 500 shows that nothing limits the speed: 50 steps of 0.02 s make one
    // second, which adds moveSpeedIncrease once.
    hero().moveSpeed = 500;
    tick(50, 0.02);
    EXPECT_NEAR(hero().moveSpeed, 500 + 50 * 0.02f * tuning().hero.moveSpeedIncrease, 1e-3f);
}

TEST_F(PlayerControllerTest, JumpsDoubleAndTripleEachRefusedInsideTheCooldown) {
    for (bool boost : {false, true}) {
        SCOPED_TRACE(boost);
        restartRuntime();
        Load();
        rec().tripleJumpActive = boost;
        int& jumps = rec().thisRunTimesJumped;

        hero().MoveUp();
        EXPECT_EQ(jumps, 1);
        tick(6);
        EXPECT_GT(body().velocity().y, 5);
        hero().MoveUp();  // inside the cooldown: refused even in the air
        EXPECT_EQ(jumps, 1);
        // Long enough for the cooldown to pass and short enough for the hero to be still in the
        // air, as the next check makes sure.
        runFor(0.25);
        ASSERT_FALSE(hero().grounded);
        float vy = body().velocity().y;
        hero().MoveUp();
        EXPECT_EQ(jumps, 2);
        EXPECT_TRUE(hero().doubleJumping);
        EXPECT_FALSE(hero().canDoubleJump);
        tick(2);
        // By now gravity has slowed the first jump, so a higher upward speed than before the press
        // must come from the double jump.
        EXPECT_GT(body().velocity().y, vy);
        hero().MoveUp();  // inside the double jump's cooldown
        EXPECT_EQ(jumps, 2);
        runFor(0.27);
        hero().MoveUp();
        EXPECT_EQ(jumps, boost ? 3 : 2);
        // The triple jump is spent just when the boost allowed it; a refused press leaves it
        // unspent.
        EXPECT_EQ(hero().canTripleJump, !boost);

        // Landing gives all three back.
        runFor(2.0);
        EXPECT_TRUE(hero().grounded);
        EXPECT_TRUE(hero().canJump && hero().canDoubleJump && hero().canTripleJump);
        EXPECT_FALSE(hero().doubleJumping);
    }
}

TEST_F(PlayerControllerTest, RunningOffALedgeKeepsTheGroundJump) {
    Load();
    hero().canJump = true;                      // as left by the last landing
    // Placed in the air with the ground jump unused, the hero stands in for one who ran off a
    // ledge. The first press must use the ground jump and the second the double jump, so both
    // remain available.
    hero().transform().SetPosition({0, 0, 0});  // in the air, no jump used
    tick(2);
    hero().MoveUp();
    EXPECT_EQ(rec().thisRunTimesJumped, 1);
    EXPECT_FALSE(hero().doubleJumping);
    runFor(0.3);
    hero().MoveUp();
    EXPECT_TRUE(hero().doubleJumping);
}

TEST_F(PlayerControllerTest, OnWiresTheDoubleJumpIsRefused) {
    Load();
    CoursePiece wires = course().Of(CoursePiece::Kind::Wires).front();
    PlaceHero(wires.left + 5, wires.top);
    ASSERT_TRUE(hero().wiresGrounded);
    EXPECT_FALSE(hero().grounded);
    // With the ground jump spent, the press can succeed only as a double jump, which the wires
    // refuse.
    hero().canJump = false;  // the ground jump already spent
    hero().MoveUp();
    EXPECT_EQ(rec().thisRunTimesJumped, 0);
    hero().canJump = true;  // the ground jump itself works on wires
    hero().MoveUp();
    EXPECT_EQ(rec().thisRunTimesJumped, 1);
}

TEST_F(PlayerControllerTest, BouncyTileBouncesOncePerContactAndNotWithTheMagnet) {
    // The piece is copied, so it stays usable while the loop restarts the runtime.
    CoursePiece tile = course().Of(CoursePiece::Kind::Bouncy).front();
    for (bool magnet : {false, true}) {
        SCOPED_TRACE(magnet);
        restartRuntime();
        Load();
        rec().moneyMagnetActive = magnet;
        hero().transform().SetPosition({tile.left + 0.5f, tile.top + 0.02f, 0});
        body().SetVelocity({0, 0});
        // Wait for the first bounce (or two seconds).
        bool bounced = false;
        for (int f = 0; f < 120 && !bounced; ++f) {
            tick();
            // An upward speed above 5 marks a bounce, as the hero starts at rest just above the
            // tile and otherwise just settles on it.
            bounced = body().velocity().y > 5;
        }
        EXPECT_EQ(bounced, !magnet);
        if (magnet) {
            EXPECT_TRUE(hero().bouncyGrounded);
            EXPECT_FALSE(hero().bouncyJumped);
            hero().Jump();  // no manual jump from a bouncy tile either
            EXPECT_EQ(rec().thisRunTimesJumped, 0);
            continue;
        }
        EXPECT_TRUE(hero().bouncyJumped);
        float vy = body().velocity().y;
        hero().BouncyJump();  // the same contact: no second bounce
        // After one physics step without a new bounce, gravity must have lowered the speed; a
        // second bounce would have raised it again.
        tick(1, 0.02);
        EXPECT_LT(body().velocity().y, vy);
        // Clear of the tile, the flag resets; landing on it again bounces again.
        runFor(0.3);
        EXPECT_FALSE(hero().bouncyJumped);
        int bounces = 0;
        bool up = false;
        for (int f = 0; f < 240; ++f) {
            tick();
            bool nowUp = body().velocity().y > 5;
            // Counts the change from slow to fast, not the fast frames: speeds of 3, 8, 7, 6 and 2
            // make one bounce.
            if (nowUp && !up) ++bounces;
            up = nowUp;
        }
        EXPECT_GE(bounces, 2);
        EXPECT_EQ(rec().thisRunTimesJumped, 0);  // bounces are not jumps
    }
}

TEST_F(PlayerControllerTest, DropThroughFallsThroughOnePlatformAndLandsOnTheNext) {
    Load();
    RunTuning t = tuning();
    // x 20 has the upper row over the middle row.
    PlaceHero(20, t.upperTop, 30);
    ASSERT_NEAR(heroPos().y, t.upperTop, 0.03f);
    ASSERT_TRUE(hero().grounded);
    hero().MoveDown();
    // As a trigger the collider no longer rests on the platform. It must turn solid again before
    // the next row, or the hero would fall through that one too.
    EXPECT_TRUE(hero().mainPlayerCollider->isTrigger());
    runFor(1.0);
    EXPECT_NEAR(heroPos().y, t.middleTop, 0.03f);
    EXPECT_FALSE(hero().mainPlayerCollider->isTrigger());
    EXPECT_TRUE(hero().grounded);
}

// The rows are one-way: a double jump from the floor carries the hero up through the middle row
// (x 15 has nothing above it) and it lands on top; a single jump from under the row falls back.
TEST_F(PlayerControllerTest, JumpsUpThroughARowAndLandsOnIt) {
    for (bool twice : {true, false}) {
        SCOPED_TRACE(twice);
        restartRuntime();
        Load();
        RunTuning t = tuning();
        PlaceHero(15, t.floorTop);
        hero().MoveUp();
        // The wait lets the jump cooldown pass, so the second press is accepted while the hero is
        // still in the air.
        runFor(0.3);
        if (twice) hero().MoveUp();
        runFor(2.0);
        EXPECT_NEAR(heroPos().y, twice ? t.middleTop : t.floorTop, 0.03f);
        EXPECT_TRUE(hero().grounded);
        // The way up relies on the one-way platform alone; the collider is not left as a trigger,
        // as it would be during a drop.
        EXPECT_FALSE(hero().mainPlayerCollider->isTrigger());
    }
}

TEST_F(PlayerControllerTest, MoveDownDoesNothingAtOrBelowMinusThree) {
    struct Case {
        float y;
        bool drops;
    };
    for (Case c : {Case{-3.0f, false}, Case{-2.99f, true}, Case{tuning().floorTop, false}}) {
        SCOPED_TRACE(c.y);
        restartRuntime();
        Load();
        hero().transform().SetPosition({0, c.y, 0});
        // No tick runs between placing the hero and the move, so the limit is tested at the exact
        // height: -3 refuses and -2.99 drops. The floor lies under the limit, so the hero cannot
        // drop through it.
        hero().MoveDown();
        EXPECT_EQ(hero().mainPlayerCollider->isTrigger(), c.drops);
    }
}

TEST_F(PlayerControllerTest, BelowMinusFiveTheHeroIsPutAtMinusFourPointSevenInTheSameStep) {
    Load();
    hero().transform().SetPosition({3, -5.2f, 0});
    // A single step shows that the correction does not wait for a later one. It changes the height
    // and leaves x alone.
    tick(1, 0.02);  // exactly one physics step
    EXPECT_NEAR(heroPos().y, -4.7f, 0.02f);
    EXPECT_EQ(heroPos().x, 3);
}

TEST_F(PlayerControllerTest, ASpeedGapAboveFiveClosesInOneFrameASmallerOneSmoothly) {
    Load();
    StartRun();
    float vx = body().velocity().x;
    // A gap of 6 is over the limit of 5, so one frame must bring the body to full speed. The check
    // reads moveSpeed again because it may have grown during that frame.
    hero().moveSpeed = vx + 6;
    tick();
    EXPECT_FLOAT_EQ(body().velocity().x, hero().moveSpeed);

    hero().moveSpeed = body().velocity().x + 3;
    float target = hero().moveSpeed;
    tick();
    // With a gap of 3 the body must still be more than 0.5 short after one frame, which a jump
    // straight to the target would fail.
    EXPECT_LT(body().velocity().x, target - 0.5f);
    runFor(1.0);
    EXPECT_NEAR(body().velocity().x, hero().moveSpeed, 0.05f);
}

TEST_F(PlayerControllerTest, LoopSoundFlagsFollowTheGround) {
    Load();
    // Held as a reference, so the later checks read the current flags and not a copy from the
    // start.
    const GlobalSoundController& loops = sound();
    EXPECT_TRUE(loops.stepShouldPlay);
    hero().MoveUp();
    runFor(0.2);
    EXPECT_FALSE(loops.stepShouldPlay);
    CoursePiece wires = course().Of(CoursePiece::Kind::Wires).front();
    PlaceHero(wires.left + 5, wires.top);
    // On wires the sliding loop takes the place of the steps, so the two flags must not be set
    // together here.
    EXPECT_TRUE(loops.slidingWiresShouldPlay);
    EXPECT_FALSE(loops.stepShouldPlay);
    EXPECT_TRUE(hero().wiresVfx->activeSelf());
}

}  // namespace
}  // namespace velkor::test
