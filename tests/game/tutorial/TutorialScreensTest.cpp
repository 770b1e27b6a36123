// Page set-up per control scheme, the Next button, confirmations and the stored schemes' bounds.
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

TEST_F(TutorialTest, TheNextButtonBeforePageZeroChangesNothing) {
    Load();
    float scale = engine::Time::timeScale();
    // The scene loads with the gate open, so it is closed by hand here; otherwise a press that
    // wrongly opened it would go unseen.
    tm().allowNextStep = false;
    gui().NextButtonPressed();
    EXPECT_FALSE(tm().allowNextStep);
    EXPECT_TRUE(Shown(gui().nextButton));
    EXPECT_EQ(engine::Time::timeScale(), scale);
    EXPECT_FALSE(tm().leaving());
}

// Within one load the pages are opened in rising order, because the single buttons build on the
// pages before: up shows on page 1, goes on page 3 and is back on page 4, while down stays from 3
// to 4.
TEST_F(TutorialTest, EachSchemeShowsItsOwnHintsAndTheSingleButtonsComeInPageByPage) {
    for (int scheme = 0; scheme < 4; ++scheme) {
        SCOPED_TRACE(scheme);
        Load(scheme);
        EXPECT_EQ(Shown(gui().buttonControls1), scheme == 1);
        EXPECT_EQ(Shown(gui().buttonControls2), scheme == 2);
        const bool singles = scheme == 3;
        OpenPage(1);
        // Exactly one hint of the four may show: for scheme 2 the loop expects hidden, hidden,
        // shown, hidden.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Shown(gui().jumpTutorials[s]), s == scheme);
        EXPECT_EQ(Shown(gui().onScreenUpButton), singles);
        EXPECT_FALSE(Shown(gui().nextButton));
        EXPECT_TRUE(tm().allowJumping);
        OpenPage(3);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Shown(gui().fallTutorials[s]), s == scheme);
        EXPECT_FALSE(Shown(gui().onScreenUpButton));
        EXPECT_EQ(Shown(gui().onScreenDownButton), singles);
        EXPECT_TRUE(tm().allowFalling);
        EXPECT_FALSE(tm().allowJumping);
        OpenPage(4);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Shown(gui().shootTutorials[s]), s == scheme);
        EXPECT_EQ(Shown(gui().onScreenUpButton), singles);
        EXPECT_EQ(Shown(gui().onScreenShootButton), singles);
        EXPECT_EQ(Shown(gui().onScreenDownButton), singles) << "down stays";
        OpenPage(5);
        EXPECT_TRUE(Shown(gui().shotIndicators));
        OpenPage(15);
        EXPECT_FALSE(Shown(gui().onScreenUpButton));
        EXPECT_FALSE(Shown(gui().onScreenDownButton));
        EXPECT_EQ(Shown(gui().onScreenShootButton), singles) << "shoot stays";
        EXPECT_TRUE(Shown(gui().tutorialText[15]));
        EXPECT_TRUE(Shown(gui().nextButton));
    }
}

TEST_F(TutorialTest, StoredSchemesOutOfRangeAreHeldToTheHintsThereAre) {
    Load(7, 9);
    OpenPage(1);
    EXPECT_TRUE(Shown(gui().jumpTutorials[3])) << "7 is taken as the last scheme";
    EXPECT_TRUE(Shown(gui().onScreenUpButton));
    OpenPage(14);
    EXPECT_TRUE(Shown(gui().friendsTutorials[1]));
    EXPECT_TRUE(Shown(gui().onScreenFriendButton));
    EXPECT_TRUE(tm().allowFriend);

    // The low end is held as well: -2 picks hint 0.
    Load(-2, -1);
    OpenPage(1);
    EXPECT_TRUE(Shown(gui().jumpTutorials[0]));
}

TEST_F(TutorialTest, FromPageFiveTheTaskPagesWithdrawTheMovesUntilDone) {
    Load();
    OpenPage(9);
    EXPECT_FALSE(tm().allowJumping || tm().allowDoubleJumping || tm().allowFalling ||
                 tm().allowShooting);
    // In play the dash pickup completes page 9; pressing Next completes it here without one,
    // giving back all four moves, the open gate and full speed together.
    gui().NextButtonPressed();
    EXPECT_TRUE(tm().allowJumping && tm().allowDoubleJumping && tm().allowFalling &&
                tm().allowShooting);
    EXPECT_TRUE(tm().allowNextStep);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialTest, PageTwelveClosesByItselfAfterPointFourSecondsOfGameTime) {
    Load();
    OpenPage(12);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    runFor(3.5);  // 0.35 s of game time at a tenth
    EXPECT_FALSE(tm().allowNextStep);
    // After 0.35 s, the missing 0.05 s of game time take half a second of real time at a tenth, so
    // this second passes the limit with room to spare.
    runFor(1.0);
    EXPECT_TRUE(tm().allowNextStep);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TutorialTest, CancelPausesOrResumesAndNeverClosesAConfirmation) {
    Load();
    OpenPage(2);
    gui().Cancel();
    gui().GUIRestartButton();
    EXPECT_TRUE(Shown(gui().restartMenu));
    EXPECT_TRUE(Shown(gui().touchBlocker));
    // With the game paused, this Cancel starts the resume countdown and leaves the confirmation
    // open; 1.6 s is long enough for the countdown to end.
    gui().Cancel();
    runFor(1.6);
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_TRUE(Shown(gui().restartMenu)) << "only its own buttons close it";

    gui().GUICancelRestart();
    EXPECT_FALSE(Shown(gui().restartMenu));
    // The touch blocker outlasts the menu it belongs to: it is still up 0.3 s after the cancel and
    // gone by 0.4 s, so these two short runs bracket its hiding.
    runFor(0.3);
    EXPECT_TRUE(Shown(gui().touchBlocker));
    runFor(0.1);
    EXPECT_FALSE(Shown(gui().touchBlocker));
}

}  // namespace
}  // namespace velkor::test
