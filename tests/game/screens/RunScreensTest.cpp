// The run screens on the real run scene: what each screen state shows per mode and control
// scheme, the pop-up stack with its touch blocker, the back key, the resume countdown, the stored
// frame-counter setting and the wide-screen band.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

using Field = engine::Ref<engine::GameObject> GUIManager::*;

class RunScreensTest : public ScreensTest {
  protected:
    // Loads the scene in `mode` with the control schemes, up to its first frames.
    void LoadWith(int mode, int scheme = 0, int friendsScheme = 0) {
        GlobalGameController& r = MakeRecord();
        r.gameMode = mode;
        r.controlScheme = scheme;
        r.friendsControlScheme = friendsScheme;
        Load();
    }
    bool BlockerUp() { return Shown(gui().touchBlocker); }
    engine::GameObject* PopUp(Field f) { return (gui().*f).get(); }
};

TEST_F(RunScreensTest, EachStateShowsItsScreensPerModeAndScheme) {
    using G = GUIManager;
    struct Case {
        const char* name;
        int mode, scheme, friendsScheme;
        std::function<void(RunScreensTest&)> enter;
        std::vector<Field> shown, hidden;
    };
    auto start = [](RunScreensTest&) {};
    auto play = [](RunScreensTest& t) { t.StartRun(); };
    auto pause = [](RunScreensTest& t) {
        t.StartRun();
        t.gm().PauseGame();
        t.tick();
    };
    auto dying = [](RunScreensTest& t) {
        t.StartRun();
        t.hero().PlayerDead();
        t.tick();
    };
    const Case cases[] = {
        {"before start, normal", 0, 0, 0, start,
         {&G::startMenu, &G::touchBlocker, &G::objectivesStartHeader, &G::notifications},
         {&G::startMenuRageHeader, &G::startMenuHardcoreIndicator, &G::currentScore,
          &G::pauseButton, &G::buttonControls1, &G::buttonControls3, &G::deadText}},
        {"before start, hardcore", 1, 1, 0, start,
         {&G::startMenu, &G::startMenuHardcoreIndicator, &G::buttonControls1},
         {&G::startMenuRageHeader, &G::buttonControls2}},
        {"before start, rage", 2, 2, 0, start,
         {&G::startMenu, &G::startMenuRageHeader, &G::startMenuRageText, &G::buttonControls2},
         {&G::objectivesStartHeader, &G::objectivesStart, &G::startMenuHardcoreIndicator}},
        {"before start, scheme 3", 0, 3, 1, start, {&G::startMenu},
         {&G::buttonControls3, &G::friendsButtonControls}},
        // The start menu is still sliding away here (the slide's own test follows it out).
        {"playing, normal", 0, 0, 0, play,
         {&G::currentScore, &G::currentScoreMoney, &G::shotsIndicator, &G::pauseButton,
          &G::notifications},
         {&G::pauseMenu, &G::deadMenu, &G::currentScoreHardcoreIndicator,
          &G::currentScoreRageIndicator, &G::buttonControls3}},
        {"playing, hardcore", 1, 0, 0, play,
         {&G::currentScore, &G::currentScoreHardcoreIndicator, &G::shotsIndicator},
         {&G::currentScoreRageIndicator}},
        {"playing, rage", 2, 0, 0, play, {&G::currentScore, &G::currentScoreRageIndicator},
         {&G::currentScoreMoney, &G::shotsIndicator, &G::currentScoreHardcoreIndicator}},
        {"playing, scheme 3", 0, 3, 0, play, {&G::buttonControls3}, {&G::buttonControls1}},
        {"paused, normal", 0, 3, 0, pause,
         {&G::pauseMenu, &G::pauseMenuResumeButton, &G::pauseMenuRestartButton,
          &G::pauseMenuQuitToMenuButton, &G::questsPause},
         {&G::pauseButton, &G::currentScore, &G::shotsIndicator, &G::notifications,
          &G::buttonControls3}},
        {"paused, rage", 2, 0, 0, pause, {&G::pauseMenu, &G::pauseMenuRestartButton},
         {&G::questsPause}},
        {"dying", 0, 3, 0, dying, {&G::deadText},
         {&G::pauseButton, &G::currentScore, &G::shotsIndicator, &G::notifications,
          &G::buttonControls3, &G::deadMenu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        LoadWith(c.mode, c.scheme, c.friendsScheme);
        c.enter(*this);
        for (Field f : c.shown) EXPECT_TRUE(Shown(gui().*f)) << (gui().*f)->name();
        for (Field f : c.hidden) EXPECT_FALSE(Shown(gui().*f)) << (gui().*f)->name();
    }
}

TEST_F(RunScreensTest, TheStartMenuShowsTheModesBestAndTheMissions) {
    GlobalGameController& r = MakeRecord();
    r.gameMode = 1;
    r.hcHighScore = 2.5f;  // to even
    r.highScore = 99;
    MakeMissions({{"quest2task1", 3}});
    Load();
    EXPECT_EQ(TextOf(gui().bestScoreText), "BEST SCORE: 2");
    EXPECT_TRUE(Shown(gui().objectivesStart));
    EXPECT_EQ(TextOf(gui().questTextsStart[0]), "COMPLETE TUTORIAL (0/1)");
    EXPECT_EQ(TextOf(gui().questTextsStart[1]), "KILL 5 ENEMIES (3/5)");
    EXPECT_EQ(TextOf(gui().questTextsPause[1]), "KILL 5 ENEMIES");
    EXPECT_TRUE(Shown(gui().questBulletsStart[2]));
    // The snapshot the dead menu's bars grow from.
    ASSERT_EQ(quests().currentQuestsToShow.size(), 3u);
    EXPECT_EQ(quests().currentQuestsToShow[1].tasks->front().temp, 3);
}

TEST_F(RunScreensTest, PopUpStackAndTouchBlocker) {
    LoadWith(0);
    StartRun();
    runFor(0.4);
    ASSERT_FALSE(BlockerUp());
    engine::GameObject* a = PopUp(&GUIManager::restartMenu);
    engine::GameObject* b = PopUp(&GUIManager::safehouseMenu);

    // Closed in either order, the blocker starts to fade only when the last one goes.
    gui().OpenPopUp(a);
    gui().OpenPopUp(b);
    EXPECT_EQ(gui().activePopUpsCount, 2);
    EXPECT_TRUE(BlockerUp());
    gui().ClosePopUp(a, false);
    runFor(0.5);
    EXPECT_TRUE(BlockerUp());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    gui().ClosePopUp(b, false);
    runFor(0.3);
    EXPECT_TRUE(BlockerUp());  // still fading
    runFor(0.1);
    EXPECT_FALSE(BlockerUp());
    EXPECT_EQ(gui().activePopUpsCount, 0);

    // Closing one that is not open changes nothing.
    gui().ClosePopUp(a, false);
    EXPECT_EQ(gui().activePopUpsCount, 0);

    // Keeping the blocker on the last close.
    gui().OpenPopUp(a);
    gui().ClosePopUp(a, true);
    runFor(0.5);
    EXPECT_TRUE(BlockerUp());
    gui().DeactivateTouchBlocker();
    runFor(0.4);
    ASSERT_FALSE(BlockerUp());

    // Opened again inside the fade: the pending hide is called off.
    gui().OpenPopUp(a);
    gui().ClosePopUp(a, false);
    runFor(0.2);
    gui().OpenPopUp(b);
    runFor(0.5);
    EXPECT_TRUE(BlockerUp());
    EXPECT_TRUE(b->activeSelf());
    gui().ClosePopUp(b, false);
    runFor(0.4);
    ASSERT_FALSE(BlockerUp());

    // Opened twice, it is on the stack once: one close takes the blocker down.
    gui().OpenPopUp(a);
    gui().OpenPopUp(a);
    EXPECT_EQ(gui().activePopUpsCount, 1);
    EXPECT_EQ(gui().activePopUpMenus().size(), 1u);
    gui().ClosePopUp(a, false);
    runFor(0.4);
    EXPECT_FALSE(BlockerUp());
}

TEST_F(RunScreensTest, BackKeyClosesTheNewestPopUpThenPausesThenResumes) {
    LoadWith(0);
    StartRun();
    engine::GameObject* a = PopUp(&GUIManager::restartMenu);
    engine::GameObject* b = PopUp(&GUIManager::quitMenu);
    gui().OpenPopUp(a);
    gui().OpenPopUp(b);
    PressCancel();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(rec().gamePaused);
    PressCancel();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(rec().gamePaused);
    PressCancel();
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_TRUE(Shown(gui().pauseMenu));
    // A confirmation over the pause menu closes before anything resumes.
    gui().GUIRestartButton();
    PressCancel();
    EXPECT_FALSE(Shown(gui().restartMenu));
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_FALSE(gui().countdownRunning());
    PressCancel();
    EXPECT_TRUE(gui().countdownRunning());
    // A second press during the countdown starts no second one, which would otherwise end the
    // next pause without a countdown.
    runFor(0.7);
    PressCancel();
    runFor(0.8);
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_FALSE(gui().countdownRunning());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    gm().PauseGame();
    runFor(1);
    EXPECT_TRUE(rec().gamePaused);
    gm().ResumeGame();
    // In the dead menu with nothing open the key does nothing.
    DieAndOpenDeadMenu();
    PressCancel();
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_TRUE(Shown(gui().deadMenu));
}

TEST_F(RunScreensTest, CountdownRunsOnRealTimeWhileTimeStands) {
    LoadWith(0);
    StartRun();
    gm().PauseGame();
    runFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    float clock = rec().timeSinceStart;
    gm().BeforeResumeGame();
    EXPECT_TRUE(Shown(gui().resumeMenu));
    EXPECT_TRUE(Shown(gui().currentScore));
    EXPECT_EQ(TextOf(gui().resumeCountdown), "3");
    runFor(0.25);
    EXPECT_FALSE(Shown(gui().pauseMenu));  // 0.17 s after the countdown began
    runFor(0.3);
    EXPECT_EQ(TextOf(gui().resumeCountdown), "2");
    runFor(0.5);
    EXPECT_EQ(TextOf(gui().resumeCountdown), "1");
    EXPECT_TRUE(rec().gamePaused);
    EXPECT_EQ(rec().timeSinceStart, clock);
    runFor(0.5);
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_FALSE(Shown(gui().resumeMenu));
    EXPECT_TRUE(Shown(gui().pauseButton));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RunScreensTest, APauseInTheDeathSequenceResumesAtOnceAtFullSpeed) {
    LoadWith(0);
    StartRun();
    hero().PlayerDead();
    runFor(0.5);
    gm().PauseGame();
    tick();
    EXPECT_TRUE(Shown(gui().pauseMenuResumeButton));
    EXPECT_FALSE(Shown(gui().pauseMenuRestartButton));
    EXPECT_FALSE(Shown(gui().pauseMenuQuitToMenuButton));
    runFor(3);
    EXPECT_FALSE(gm().deadMenuOn);  // time stands while paused
    gm().BeforeResumeGame();
    EXPECT_FALSE(rec().gamePaused);
    EXPECT_FALSE(Shown(gui().resumeMenu));
    // The resume sets full speed, so the rest of the 2 s of game time passes in real time.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    runFor(0.3);
    EXPECT_FALSE(Shown(gui().pauseMenu));
    runFor(1.55);
    EXPECT_TRUE(gm().deadMenuOn);
}

TEST_F(RunScreensTest, TheFrameCounterSettingIsStoredWhenMissing) {
    engine::Settings::DeleteKey("ShowFPS");
    LoadWith(0);
    EXPECT_TRUE(engine::Settings::HasKey("ShowFPS"));
    EXPECT_EQ(engine::Settings::GetInt("ShowFPS", -1), 0);
    EXPECT_EQ(rec().frameCounterActive, 0);

    restartRuntime();
    engine::Settings::SetInt("ShowFPS", 1);
    LoadWith(0);
    EXPECT_EQ(rec().frameCounterActive, 1);
}

TEST_F(RunScreensTest, OnlyScreensWiderThanTwoPointOneArePulledIn) {
    LoadWith(0);
    struct Case {
        float aspect;
        bool scaled;
        float coefficient;
    };
    for (Case c : {Case{16.0f / 9.0f, false, 1}, Case{2100.0f / 1000.0f, false, 1},
                   Case{2.2f, true, 2.1f / 2.2f}, Case{2.5f, true, 0.84f}}) {
        SCOPED_TRACE(c.aspect);
        gui().mainCamera->SetAspect(c.aspect);
        gui().CheckCameraAspectRatio();
        EXPECT_EQ(gui().uiIsScaled, c.scaled);
        EXPECT_FLOAT_EQ(gui().cameraScaleCoefficient, c.coefficient);
    }
    // The check runs by itself half a second of game time after the start.
    restartRuntime();
    MakeRecord();
    Load(false);
    rec().theGUIManager->mainCamera->SetAspect(2.5f);
    tick(25);
    EXPECT_FALSE(gui().uiIsScaled);
    tick(10);
    EXPECT_TRUE(gui().uiIsScaled);
}

}  // namespace
}  // namespace velkor::test
