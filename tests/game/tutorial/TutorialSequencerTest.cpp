// The step gate, the reports, deaths, pause and leaving, on the real tutorial scene.
#include <algorithm>
#include <cmath>

#include "game/state/GlobalSceneController.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

using engine::Time;

TEST_F(TutorialTest, EachGateOpensTheNextPageSlowedAndTheLastFrozen) {
    Load();
    for (int step = 1; step <= TutorialManager::kLastStep; ++step) {
        // Step 0 leaves the gate open, so the first crossing needs no press. Every later page
        // closes it, and Next stands in for the page's task.
        if (!tm().allowNextStep) gui().NextButtonPressed();
        CrossGate();
        ASSERT_EQ(tm().currentTutorialStep, step);
        EXPECT_EQ(gui().currentTutorialPage, step - 1);
        EXPECT_FALSE(tm().allowNextStep) << "a page's set-up waits for its task, step " << step;
        EXPECT_FLOAT_EQ(Time::timeScale(), step == 16 ? 0.0f : 0.1f) << "step " << step;
        runFor(0.2);
    }
    // The last page never tests the gate, whatever the hero does.
    PlaceHero(X(15) + 200, heroPos().y);
    tick(3);
    EXPECT_EQ(tm().currentTutorialStep, 16);
}

TEST_F(TutorialTest, EnteringStepsFourAndElevenPlacesTheHero) {
    Load();
    OpenPage(2);
    gui().NextButtonPressed();
    // The gate is open and the hero stands 0.3 past it, so the next tick enters step 4. He comes
    // from the floor row, which makes the lift visible.
    PlaceHero(X(3) + 0.3f, -4.7f);
    tick();
    ASSERT_EQ(tm().currentTutorialStep, 4);
    EXPECT_NEAR(heroPos().y, 1.15f, 0.05f) << "lifted to the top row at its own x";
    EXPECT_NEAR(heroPos().x, X(3) + 0.3f, 0.1f);

    OpenPage(9);
    gui().NextButtonPressed();
    // Three units past the gate is far outside the 0.1 tolerance below, so the check can tell a
    // hero moved back to X(10) from one left at his own x, as step 4 leaves him.
    PlaceHero(X(10) + 3, -4.7f);
    tick();
    ASSERT_EQ(tm().currentTutorialStep, 11);
    EXPECT_NEAR(heroPos().x, X(10), 0.1f) << "exactly at the segment's start";
    EXPECT_NEAR(heroPos().y, -1.78f, 0.05f);
}

// One rewind: the step whose task is undone, the row the hero is put on, and the row he must come
// back on. Where the two rows differ, the result shows that the page sets the row and the hero
// doesn't just keep his own.
struct RewindCase {
    int step;
    float fromY;
    float toY;
};

TEST_F(TutorialTest, AnUndoneTaskRewindsTenUnitsBeforeTheSegmentOnThePagesRow) {
    const RewindCase cases[] = {
        {2, -4.7f, -4.7f},   {4, -4.7f, 1.15f},  {5, 1.15f, -1.78f}, {7, -4.7f, -4.7f},
        {9, -1.78f, -4.7f},  {11, -4.7f, -1.78f}, {13, -4.7f, -4.7f},
    };
    Load();
    for (const RewindCase& c : cases) {
        tm().currentTutorialStep = c.step;
        tm().allowNextStep = false;
        Time::SetTimeScale(0.1f);
        // Just past the segment's end with the gate closed. For step 4 that is X(4) + 0.3 on the
        // floor row, and the tick must bring him to X(3) - 10 at height 1.15, with step, gate and
        // slowed time untouched.
        PlaceHero(X(c.step) + 0.3f, c.fromY);
        tick();
        EXPECT_EQ(tm().currentTutorialStep, c.step);
        EXPECT_FALSE(tm().allowNextStep);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
        EXPECT_NEAR(heroPos().x, X(c.step - 1) - 10, 0.1f) << "step " << c.step;
        EXPECT_NEAR(heroPos().y, c.toY, 0.05f) << "step " << c.step;
    }
}

// A report is one of the manager's parameterless methods, held as a member pointer so that a
// single loop can try each of them at every step. A step in neither list must see no change of
// gate or speed.
struct ReportCase {
    const char* name;
    void (TutorialManager::*report)();
    std::vector<int> completes;  // steps at which the report completes the page
    std::vector<int> speedsUp;   // steps at which it only brings back full speed
};

TEST_F(TutorialTest, EachReportActsOnlyAtItsSteps) {
    const ReportCase cases[] = {
        {"jumped", &TutorialManager::PlayerJumped, {2}, {3}},
        {"double jumped", &TutorialManager::PlayerDoubleJumped, {3}, {}},
        {"fell", &TutorialManager::PlayerFell, {4}, {}},
        {"shot", &TutorialManager::PlayerShot, {5}, {}},
        {"dashed", &TutorialManager::PlayerDashed, {10, 11}, {}},
        {"powerup", &TutorialManager::PowerupPickedUp, {12}, {}},
        {"friend", &TutorialManager::FriendUsed, {15}, {}},
    };
    Load();
    auto has = [](const std::vector<int>& v, int s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (const ReportCase& c : cases) {
        for (int step = 0; step <= 16; ++step) {
            tm().currentTutorialStep = step;
            // Page and step are kept one apart, as they are when gates are crossed in play.
            gui().currentTutorialPage = step - 1;
            tm().allowNextStep = false;
            // PlayerFell() takes this permission away, so it is given afresh before each report,
            // like the closed gate and the slowed time, and no case inherits the result of the one
            // before.
            tm().allowFalling = true;
            Time::SetTimeScale(0.1f);
            (tm().*c.report)();
            bool completes = has(c.completes, step);
            EXPECT_EQ(tm().allowNextStep, completes) << c.name << " at step " << step;
            // A jump at step 2 opens the gate at full speed; at step 3, the double jump's page, it
            // brings full speed but leaves the gate closed; at any other step time stays at a
            // tenth.
            EXPECT_FLOAT_EQ(Time::timeScale(), completes || has(c.speedsUp, step) ? 1.0f : 0.1f)
                << c.name << " at step " << step;
            EXPECT_FALSE(tm().leaving()) << c.name << " at step " << step;
        }
    }
    // The drop's report also takes the drop away again.
    tm().currentTutorialStep = 4;
    tm().allowFalling = true;
    tm().PlayerFell();
    EXPECT_FALSE(tm().allowFalling);
}

TEST_F(TutorialTest, ADeathRewindsAndLeavesThePageAlone) {
    Load();
    OpenPage(6);  // step 7
    tm().allowJumping = true;
    Time::SetTimeScale(0.1f);
    // Five units short of the gate, so that it is the death and not the undone task that sends him
    // back.
    PlaceHero(X(7) - 5, -4.7f);
    tm().PlayerDead();
    EXPECT_NEAR(heroPos().x, X(6) - 10, 0.01f);
    EXPECT_NEAR(heroPos().y, -4.7f, 0.01f);
    // The camera has to jump along with the hero, 6.33 ahead of him, in the same call: no tick
    // runs between the death and these checks.
    EXPECT_NEAR(cam().transform().position().x, X(6) - 10 + 6.33f, 0.01f);
    EXPECT_TRUE(Shown(gui().tutorialDead));
    EXPECT_EQ(tm().currentTutorialStep, 7);
    EXPECT_EQ(gui().currentTutorialPage, 6);
    EXPECT_FALSE(tm().allowNextStep);
    EXPECT_TRUE(tm().allowJumping);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);

    // A second death 2 s later: the first death's hide still ends the notice at 3 s.
    Time::SetTimeScale(1);
    runFor(2);
    tm().PlayerDead();
    // This is 3.1 s after the first death but only 1.1 s after the second, so a hide counted from
    // the second would still show the notice here.
    runFor(1.1);
    EXPECT_FALSE(Shown(gui().tutorialDead));
}

TEST_F(TutorialTest, DeathsAtTheTopPageTheFriendPageAndBeforeThePagesDoTheirOwn) {
    Load();
    // Before page 0 there is no segment to go back to.
    PlaceHero(5, -4.7f);
    tm().PlayerDead();
    EXPECT_NEAR(heroPos().x, 5, 0.01f);
    EXPECT_FALSE(Shown(gui().tutorialDead));

    tm().currentTutorialStep = 4;
    PlaceHero(X(4) - 3, -4.7f);
    tm().PlayerDead();
    EXPECT_NEAR(heroPos().x, X(3) - 10, 0.01f);
    EXPECT_NEAR(heroPos().y, 1.15f, 0.01f);
    // Lets this death's notice run out (200 frames are a little over 3 s at 60 a second), or the
    // friend page's check for no notice would find this one.
    tick(200);

    // The friend page: exactly at its start, the low runner back ahead, no notice.
    engine::GameObject* mike = engine::GameObject::Create("LowRunner");
    // A bare object takes the low runner's place, and no tick follows, so its position afterwards
    // can come only from PlayerDead().
    tm().bikeyMike = mike;
    tm().currentTutorialStep = 15;
    PlaceHero(X(15) - 3, -4.7f);
    tm().PlayerDead();
    EXPECT_NEAR(heroPos().x, X(14), 0.01f);
    EXPECT_NEAR(mike->transform().position().x, X(14) + 16, 0.01f);
    EXPECT_NEAR(mike->transform().position().y, -4.7f, 0.01f);
    EXPECT_FALSE(Shown(gui().tutorialDead));
}

TEST_F(TutorialTest, PauseAndTheRealTimeCountdownBringBackThePagesSlowedTime) {
    Load();
    OpenPage(1);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
    gui().Cancel();
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(gui().pauseMenu));
    EXPECT_FALSE(Shown(gui().pauseButton));

    gui().Cancel();  // the 3-2-1 on real time
    EXPECT_TRUE(Shown(gui().resumeMenu));
    EXPECT_EQ(gui().resumeCountdown->text, "3");
    // Game time stands still during the pause, so a countdown on it would never end. On real time
    // it shows 2 after 0.6 s, still holds the pause at 1.4 s and has released it by 1.6 s.
    runFor(0.6);
    EXPECT_EQ(gui().resumeCountdown->text, "2");
    runFor(0.8);
    EXPECT_TRUE(rec().gamePaused);
    runFor(0.2);
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_FALSE(Shown(gui().resumeMenu));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
}

TEST_F(TutorialTest, TimeAskedForWhilePausedWaitsForTheResume) {
    Load();
    OpenPage(1);
    tm().PauseGame();
    // The page's completion, then the meet card's end, both while paused.
    tm().PlayerJumped();
    gui().EndMeetFriend();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the pause holds";
    // Page 1 was slowed to 0.1 when the pause began. The resume must use the speed asked for
    // meanwhile, 1, and not return to that 0.1.
    tm().ResumeGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "play goes on after the resume";

    // Resuming a pause taken on the frozen last page keeps it frozen.
    OpenPage(15);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0);
    tm().PauseGame();
    tm().ResumeGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(TutorialTest, LeavingByTheLastPageMarksItPassedSavesOnceAndRoutesToTheRun) {
    Load();
    OpenPage(15);
    gui().NextButtonPressed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(cam().fadeOut);
    EXPECT_TRUE(GlobalSceneController::scenes->goToEndless1);
    runFor(0.3);
    gui().NextButtonPressed();  // during the fade: nothing more
    // The scene changes only after the fade, so frames run until it does, at most 600; if the
    // bound is reached, the name check below fails.
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() == "Tutorial_1"; ++i)
        tick();
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "Tutorial_1");
    EXPECT_EQ(rec().tutorialPassed, 1);
    EXPECT_FALSE(rec().tutorialActive);
    EXPECT_EQ(saves, 1);
}

TEST_F(TutorialTest, LeavingByThePauseMenuNeitherPassesNorSaves) {
    Load();
    OpenPage(4);
    tm().PauseGame();
    gui().GUISafehouseButton();
    EXPECT_TRUE(Shown(gui().safehouseMenu));
    // Called directly, in place of a press on the confirmation's own button.
    tm().LoadApartmentFromPause();
    EXPECT_TRUE(GlobalSceneController::scenes->goToApartment1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // A few frames more, so that a save or a pass made just after the call would also be caught.
    tick(5);
    EXPECT_EQ(rec().tutorialPassed, 0);
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace velkor::test
