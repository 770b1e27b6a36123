// A whole run through the screens as a player sees them: the start menu, a pause with its
// countdown, a death, and the dead menu's three stages, with a picture of each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Numbers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ScreenCapture.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

class ScriptedDeathRunTest : public ScreensTest {
  protected:
    // Keeps a picture of the frame; VELKOR_SCREENS_DIR names a folder to keep them in.
    void Picture(const std::string& name) {
        std::string dir = dataDir();
        if (const char* keep = std::getenv("VELKOR_SCREENS_DIR")) dir = keep;
        std::string path = dir + "/screens-" + name + ".png";
        engine::ScreenCapture::CaptureScreenshot(path);
        tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    void KillBoxAhead() {
        engine::GameObject* g = engine::GameObject::Create("KillBox");
        g->SetTag("killbox");
        g->SetLayer(layers::kKillBoxes);
        g->transform().SetPosition(heroPos() + engine::Vector3{1.5f, 0.6f, 0});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({1, 2});
    }
};

TEST_F(ScriptedDeathRunTest, ARunDiesAndWalksThroughTheThreeStages) {
    GlobalGameController& r = MakeRecord();
    // Level 3, one mission short of level 4; no reminder is due after this run.
    r.currentLevel = 3;
    r.currentXp = 750;
    r.currentMoney = 1200;
    r.highScore = 150;
    r.timesPlayed = 4;
    r.cheatTutorialShown = true;
    r.lastBoostsReminder = 4;
    r.lastUpgradesReminder = 4;
    MakeMissions();
    Load();
    EXPECT_TRUE(Shown(gui().startMenu));
    EXPECT_EQ(TextOf(gui().bestScoreText), "BEST SCORE: 150");
    Picture("1-start");

    StartRun();
    // The start menu slides away over the first seconds of play.
    EXPECT_TRUE(gui().startMenuController->lerpObject());
    EXPECT_TRUE(Shown(gui().currentScore));
    for (int f = 0; f < 60 * 8; ++f) {
        if (f % 78 == 0) hero().MoveUp();
        if (f % 78 == 20 && f % 156 != 20) hero().MoveUp();
        if (f % 90 == 45) hero().Shoot();
        if (f == 60 * 3) {
            EXPECT_FALSE(Shown(gui().startMenu));
        }
        tick();
    }
    gm().PauseGame();
    tick(20);
    EXPECT_TRUE(Shown(gui().pauseMenu));
    Picture("2-pause");
    gm().BeforeResumeGame();
    runFor(0.6);
    EXPECT_EQ(TextOf(gui().resumeCountdown), "2");
    Picture("3-countdown");
    runFor(1.0);
    EXPECT_FALSE(rec().gamePaused);
    runFor(5);

    KillBoxAhead();
    runFor(0.6);
    ASSERT_TRUE(rec().playerDead);
    EXPECT_TRUE(Shown(gui().deadText));
    Picture("4-dying");
    runFor(3.6);
    ASSERT_TRUE(gm().deadMenuOn);

    // Stage 1: the numbers count up for 2 s of real time.
    runFor(2.3);
    EXPECT_EQ(TextOf(gui().finalScoreText),
              "SCORE: " + std::to_string(engine::RoundToInt64(score().scoreCount)));
    EXPECT_TRUE(Shown(gui().deadScreenNextButton));
    // A dead-menu button flickers in for 0.3 s and takes taps once it is lit.
    runFor(0.3);
    Picture("5-stage1");

    // Stage 2: "complete the tutorial" (distance 1) completes and its 250 experience level the
    // player up to 4.
    Tap(gui().deadScreenNextButton);
    EXPECT_TRUE(Shown(gui().deadScreenObjectives));
    runFor(2.2);
    EXPECT_TRUE(Shown(gui().radImages[0]));
    EXPECT_EQ(TextOf(gui().questProgressTextsDead[0]), "DONE! +250 XP");
    EXPECT_EQ(TextOf(gui().questProgressTextsDead[2]), "1/2");
    Picture("6-stage2");
    runFor(1.2);
    EXPECT_EQ(rec().currentLevel, 4);
    EXPECT_TRUE(Shown(gui().lvlUpMenu));
    EXPECT_TRUE(Shown(gui().stuffToUnlock[2]));
    Picture("7-level-up");

    // Stage 3, from the level-up pop-up.
    Tap(gui().lvlUpMenuContinueButton);
    EXPECT_TRUE(Shown(gui().deadScreenFinal));
    EXPECT_FALSE(Shown(gui().lvlUpMenu));
    runFor(1.2);
    EXPECT_TRUE(Shown(gui().deadScreenFinalRestartButton));
    EXPECT_TRUE(gui().activePopUpMenus().empty());
    runFor(0.3);
    Picture("8-stage3");

    // The restart reloads the run: a fresh start menu.
    Tap(gui().deadScreenFinalRestartButton);
    tick(3);
    ASSERT_TRUE(rec().theGUIManager);
    EXPECT_TRUE(Shown(gui().startMenu));
    EXPECT_FALSE(rec().playerDead);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace velkor::test
