// The run controller on the real run scene: special events, the grace shield, pause and resume.
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

// The tests set the run's record and the hero's position directly, then let frames pass and read
// the outcome. Timed events are checked just before and just after their expected end.
class GameManagerTest : public RunSceneTest {
  protected:
    // A started run that meets every rule of the bonus level but the ones a case breaks.
    void ReadyForBonus() {
        Load();
        StartRun();
        // The kills needed are drawn between 8 and 28, so 40 is enough for any draw. The distance
        // below is read from the manager after Load, because it too is drawn for each run.
        rec().thisRunEnemiesKilled = 40;
        rec().timeSinceStart = tuning().manager.minTimeBetweenSpecialEvents + 1;
        hero().transform().SetPosition({gm().distanceToBonus() + 1, tuning().floorTop + 0.02f, 0});
    }
};

TEST_F(GameManagerTest, ArrivingInARunClearsTheRouteThatLedThere) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    // The pointer is used again after the next scene load, so the test relies on the routing
    // object outliving the start scene.
    GlobalSceneController* routing = GlobalSceneController::scenes.get();
    ASSERT_NE(routing, nullptr);
    routing->goToEndless1 = true;
    runtime().LoadSceneNow(kSceneEndless1);
    tick();
    EXPECT_FALSE(routing->goToEndless1);
}

TEST_F(GameManagerTest, RunStartBindsTheScenesMainComponents) {
    Load(false);
    // A later canvas (a pop-up layer) must not be taken for the scene's own.
    engine::DefaultControls::CreateCanvas("PopUps", 5);
    tick();
    ASSERT_TRUE(rec().theCanvas);
    EXPECT_EQ(rec().theCanvas->gameObject().name(), "EndlessSceneCanvas");
    EXPECT_EQ(rec().thePlayer.get(), &hero());
    EXPECT_EQ(rec().theGameManager.get(), &gm());
    EXPECT_EQ(rec().theCameraController.get(), &cam());
}

TEST_F(GameManagerTest, SetUpDrawsTheBonusRulesWithinTheirRanges) {
    Load();
    EXPECT_TRUE(gm().beforeStart);
    EXPECT_GE(rec().enemiesKillsToBonus, 8);
    EXPECT_LE(rec().enemiesKillsToBonus, 28);
    EXPECT_GE(gm().distanceToBonus(), tuning().manager.minDistanceToBonus);
    EXPECT_LE(gm().distanceToBonus(), tuning().manager.maxDistanceToBonus);
    // The drawn distance must be a whole number, so rounding it changes nothing.
    EXPECT_EQ(gm().distanceToBonus(), std::nearbyint(gm().distanceToBonus()));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(GameManagerTest, BonusLevelStartsByItsRulesAndEndsAfterFourteenSeconds) {
    ReadyForBonus();
    // Taken before the tick that starts the bonus level, which overwrites the threshold with 100.
    // The end of the level has to put this value back.
    float coins = rec().coinGenerationTreshold;
    tick();
    ASSERT_TRUE(rec().bonusLevelActive);
    EXPECT_EQ(rec().timesReachedBonusLevel, 1);
    EXPECT_TRUE(gm().bonusLevelStarted());
    EXPECT_TRUE(hero().shieldActive);
    EXPECT_EQ(hero().tag(), "dogshield");
    EXPECT_FALSE(gm().playerDefaultCollider->enabled());
    EXPECT_TRUE(gm().playerBonusCollider->enabled());
    EXPECT_FALSE(gm().mainBackground->activeSelf());
    EXPECT_TRUE(gm().bonusBackground->activeSelf());
    EXPECT_TRUE(gm().bonusLevelPlayer->activeSelf());
    EXPECT_FALSE(hero().GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_EQ(rec().coinGenerationTreshold, 100);
    EXPECT_EQ(rec().bouncyGenerationTreshold, 0);
    EXPECT_NEAR(heroPos().y, PlayerController::kBonusLowerLane, 0.2f);

    float clock = rec().timeSinceStart;
    // 13.8 seconds is just inside the fourteen of the bonus level, and the 0.3 that follow bring
    // it to 14.1, just past the end.
    runFor(13.8);
    EXPECT_TRUE(rec().bonusLevelActive);
    EXPECT_EQ(rec().timeSinceStart, clock);  // the run clock waits out the bonus level
    runFor(0.3);
    ASSERT_FALSE(rec().bonusLevelActive);
    EXPECT_FALSE(hero().shieldActive);
    EXPECT_TRUE(gm().playerDefaultCollider->enabled());
    EXPECT_FALSE(gm().playerBonusCollider->enabled());
    EXPECT_TRUE(gm().mainBackground->activeSelf());
    EXPECT_FALSE(gm().bonusLevelPlayer->activeSelf());
    EXPECT_EQ(rec().coinGenerationTreshold, coins);
    // Ending the bonus level counts as a special event itself, so both timestamps hold the same
    // time.
    EXPECT_EQ(rec().bonusEndTimestamp, gm().lastSpecialEventTimestamp);

    // At most once per run.
    rec().timeSinceStart += 100;
    tick(5);
    EXPECT_FALSE(rec().bonusLevelActive);
    EXPECT_EQ(rec().timesReachedBonusLevel, 1);
}

TEST_F(GameManagerTest, BonusLevelWaitsForEachOfItsRules) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture anything and get the fixture as
        // an argument instead.
        void (*breakIt)(GameManagerTest&);
    };
    // Each case breaks one rule after ReadyForBonus has met them all. Seven kills is one below the
    // lowest possible draw of 8, so that case fails the rule whatever was drawn.
    Case cases[] = {
        {"too soon after the last event",
         [](GameManagerTest& t) {
             t.rec().timeSinceStart = t.tuning().manager.minTimeBetweenSpecialEvents - 1;
         }},
        {"too few kills", [](GameManagerTest& t) { t.rec().thisRunEnemiesKilled = 7; }},
        {"not far enough",
         [](GameManagerTest& t) {
             t.hero().transform().SetPosition({t.gm().distanceToBonus() - 5, -4.7f, 0});
         }},
        {"a big flyer", [](GameManagerTest& t) { t.rec().flyingBigEnemyActive = true; }},
        {"a lava floor", [](GameManagerTest& t) { t.rec().lavaFloorActive = true; }},
        {"a dead hero", [](GameManagerTest& t) { t.rec().playerDead = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        ReadyForBonus();
        c.breakIt(*this);
        // The hero is brought to a full stop, with no speed, no acceleration and no velocity left.
        // Otherwise the run could go on during the three ticks and change the distance the case
        // depends on.
        hero().moveSpeed = 0;
        hero().tuning.moveSpeedIncrease = 0;
        body().SetVelocity({0, 0});
        tick(3);
        EXPECT_FALSE(rec().bonusLevelActive);
    }
    // A mid flyer does not stop the bonus level.
    restartRuntime();
    // This also backs up the cases above: the same preparation does start the bonus level when no
    // rule is broken, so their refusals come from the broken rule.
    ReadyForBonus();
    rec().flyingMidEnemyActive = true;
    tick();
    EXPECT_TRUE(rec().bonusLevelActive);
}

TEST_F(GameManagerTest, LavaFloorRollsOncePerWireStretchStartsAndEnds) {
    CoursePiece first = course().Of(CoursePiece::Kind::Wires).front();
    float middle = (first.left + first.right) / 2;
    // Chances of 100 and 0 take the luck out of the roll, giving one pass where the event must
    // start and one where it must not.
    for (float chance : {100.0f, 0.0f}) {
        SCOPED_TRACE(chance);
        restartRuntime();
        Load();
        StartRun();
        // The test course keeps its floor during the lava floor; only the event's timing is
        // checked here, so the hero does not die on it.
        hero().lavaFloorCheck = false;
        // Set on the loaded manager, so it has to come after Load and be repeated for each pass.
        gm().tuning.randomLavaFloorTreshold = chance;
        rec().timeSinceStart = tuning().manager.minTimeBetweenSpecialEvents + 1;
        hero().transform().SetPosition({middle + 0.5f, tuning().floorTop + 0.02f, 0});
        tick();
        // The stretch counts as rolled whatever the result, which is what prevents a second try on
        // the same wires.
        EXPECT_TRUE(gm().lavaFloorDiceRolled());
        if (chance == 0) {
            EXPECT_FALSE(rec().lavaFloorActive);
            EXPECT_TRUE(gm().specialEventAvailable());
            gm().tuning.randomLavaFloorTreshold = 100;  // no second roll on the same stretch
            tick();
            EXPECT_FALSE(rec().lavaFloorActive);
            runFor(1.5);  // past the stretch's end the next stretch may roll
            EXPECT_FALSE(gm().lavaFloorDiceRolled());
            continue;
        }
        ASSERT_TRUE(rec().lavaFloorActive);
        EXPECT_EQ(rec().thisRunLavaFloorsStarted, 1);
        EXPECT_TRUE(sound().lavaLoopShouldPlay);
        EXPECT_NEAR(heroPos().y, PlayerController::kLavaFloorLift, 0.1f);  // a low hero is lifted
        EXPECT_TRUE(hero().shieldActive);                                  // the grace shield
        runFor(1.7);
        EXPECT_FALSE(hero().shieldActive);
        // With the 1.7 seconds before it this makes 10.7, when the lava floor is still active. The
        // next half second brings it to 11.2, when it must be over, so its end lies between the
        // two.
        runFor(9.0);
        EXPECT_TRUE(rec().lavaFloorActive);
        runFor(0.5);
        EXPECT_FALSE(rec().lavaFloorActive);
        EXPECT_EQ(rec().thisRunLavaFloorsSurvived, 1);
        EXPECT_FALSE(sound().lavaLoopShouldPlay);
    }
}

TEST_F(GameManagerTest, GraceShieldOnlyInPlayAndKeptByADogShield) {
    Load();
    // Before the run has started the call must do nothing.
    gm().MakeInvincibleForASecond();
    EXPECT_FALSE(hero().shieldActive);
    StartRun();
    gm().MakeInvincibleForASecond();
    EXPECT_TRUE(hero().shieldActive);
    // Set while the grace shield is running, so when that runs out at 1.6 seconds the hero's
    // shield must stay up for the dog shield.
    rec().dogShieldActive = true;
    runFor(1.7);
    EXPECT_TRUE(hero().shieldActive);
    rec().dogShieldActive = false;
    // A second grace shield is started with the dog shield gone, and this time its end takes the
    // shield down and restores the colour.
    gm().MakeInvincibleForASecond();
    runFor(1.7);
    EXPECT_FALSE(hero().shieldActive);
    EXPECT_EQ(hero().GetComponent<engine::SpriteRenderer>()->color, hero().defaultColor);
}

TEST_F(GameManagerTest, PauseStopsTimeAndResumeRestartsIt) {
    Load();
    StartRun();
    gm().MakeInvincibleForASecond();
    runFor(0.1);
    gm().PauseGame();
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Blinking stops at once and the colour is restored.
    EXPECT_EQ(hero().GetComponent<engine::SpriteRenderer>()->color, hero().defaultColor);
    float x = heroPos().x, clock = rec().timeSinceStart, speed = hero().moveSpeed;
    // Longer than the whole 1.6 second grace. If its timer ran on real time, the shield would be
    // gone by the end of this wait.
    runFor(3.0);
    EXPECT_EQ(heroPos().x, x);
    EXPECT_EQ(rec().timeSinceStart, clock);
    EXPECT_EQ(hero().moveSpeed, speed);
    EXPECT_TRUE(hero().shieldActive);  // delayed calls wait on game time
    // The screens count 3-2-1 on real time first.
    gm().BeforeResumeGame();
    // The countdown takes 1.5 seconds: at 1.45 the game is still paused and the hero has not
    // moved, and at 1.55 it runs again.
    runFor(1.45);
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_EQ(heroPos().x, x);
    runFor(0.1);
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    runFor(1.0);
    EXPECT_GT(heroPos().x, x + 5);
    EXPECT_GT(rec().timeSinceStart, clock + 0.9f);
    EXPECT_TRUE(hero().shieldActive);  // 1.1 s of the 1.6 s grace have passed
    runFor(0.6);
    EXPECT_FALSE(hero().shieldActive);
}

TEST_F(GameManagerTest, BackgroundPausesOnlyAStartedRun) {
    Load();
    runtime().BroadcastApplicationPause(true);
    EXPECT_FALSE(rec().gamePaused);
    StartRun();
    runtime().BroadcastApplicationPause(true);
    EXPECT_TRUE(rec().gamePaused);
    runtime().BroadcastApplicationPause(false);
    EXPECT_TRUE(rec().gamePaused);  // coming back does not resume
}

TEST_F(GameManagerTest, CancelAndReturnKeys) {
    Load();
    auto& script = runtime().Service<engine::InputSystem>().script();
    int64_t f = engine::Time::frameCount();
    // Everything is scheduled ahead from the current frame f. Return starts the run by f+50, and
    // the Cancel at f+60 has paused it by f+65. Each key is released a frame later, so that the
    // second Cancel, at f+70, counts as a new press.
    script.At(f + 2).PressKey(engine::KeyCode::Return);
    script.At(f + 3).ReleaseKey(engine::KeyCode::Return);
    script.At(f + 60).Press("Cancel");
    script.At(f + 61).Release("Cancel");
    script.At(f + 70).Press("Cancel");
    script.At(f + 71).Release("Cancel");
    tick(50);
    EXPECT_TRUE(rec().gameStarted);
    tick(15);
    EXPECT_TRUE(rec().gamePaused);
    // The second press resumes after the countdown.
    tick(80);
    EXPECT_TRUE(rec().gamePaused);
    // The earlier check was at f+145, 75 frames after the second Cancel and still inside the
    // countdown. These 20 frames lead to f+165, which is 95 frames after it and past the end.
    tick(20);
    EXPECT_FALSE(rec().gamePaused);
    // Pausing and resuming belong to the same run, so the count of runs stays at 1.
    EXPECT_EQ(rec().timesPlayed, 1);
}

}  // namespace
}  // namespace velkor::test
