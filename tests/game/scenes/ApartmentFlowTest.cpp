// A new player's loop through the real scenes: a run, its dead menu, home to the hub, play
// (the scheme chooser first, as no scheme is stored yet), the tutorial, the run again, home once
// more, and a play that goes straight to a run.
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/state/GlobalSceneController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPlayerController.h"
#include "tests/game/run/HandPlacedCourse.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

class ApartmentFlowTest : public ScreensTest {
  protected:
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    // Runs until `scene` is active, or `limit` seconds have passed.
    bool ArriveAt(const std::string& scene, double limit = 6) {
        for (int f = 0; f < limit * 60 && Active() != scene; ++f) tick();
        return Active() == scene;
    }
    // Start, run a little, die, walk the dead menu to its last stage, then home.
    void RunDieAndGoHome() {
        Tap(CanvasButton("StartMenu/StartButton"));
        runFor(1.5);
        ASSERT_TRUE(rec().gameStarted);
        DieAndOpenDeadMenu();
        WalkDeadMenuToLastStage();
        Tap(CanvasButton("DeadMenu/DeadPanel/DeadScreenFinal/GoToApartmentButton"));
        ASSERT_TRUE(ArriveAt("Apartment_1")) << Active();
        tick();
    }
    AptManager& manager() { return *engine::FindObjectOfType<AptManager>(); }
    // Every page done by its Next button at its gate, then the last page's Next.
    void PassTheTutorial() {
        TutorialManager& tm = *rec().tutorialManager;
        TutorialGUIManager& gui = *rec().tutorialGUIManager;
        TutorialPlayerController& hero = *rec().tutorialPlayer;
        while (tm.currentTutorialStep < TutorialManager::kLastStep) {
            if (!tm.allowNextStep) gui.NextButtonPressed();
            float x = tm.tuning.tutorialStepsStartXPos[static_cast<size_t>(tm.currentTutorialStep)];
            hero.transform().SetPosition({x + 0.3f, hero.transform().position().y, 0});
            tick();
        }
        gui.NextButtonPressed();
    }
};

TEST_F(ApartmentFlowTest, RunDeadMenuHubPlayRunDeadMenuHub) {
    GlobalGameController& r = MakeRecord();
    // Fresh but for the dead menu's reminder pop-ups, which would stand over the home button.
    r.cheatTutorialShown = true;
    r.lastBoostsReminder = 1000;
    r.lastUpgradesReminder = 1000;
    engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
    Load();
    ASSERT_EQ(Active(), "Endless_1");

    RunDieAndGoHome();
    ASSERT_EQ(rec().timesPlayed, 1);
    EXPECT_EQ(rec().theAptGUIManager.get(), engine::FindObjectOfType<AptGUIManager>());
    EXPECT_FALSE(GlobalSceneController::scenes->goToApartment1) << "the hub reported arrival";

    // No scheme stored yet: play opens the chooser and stays.
    ASSERT_FALSE(engine::Settings::HasKey("ControlScheme"));
    manager().BackToGame();
    runFor(1);
    ASSERT_EQ(Active(), "Apartment_1");
    EXPECT_TRUE(rec().theAptGUIManager->controlsActiveFirstTime);
    // The choice stores the scheme and plays: a new player gets the tutorial first.
    engine::Settings::SetInt("ControlScheme", 0);
    manager().BackToGame();
    ASSERT_TRUE(ArriveAt("LoadingScene"));
    ASSERT_TRUE(ArriveAt("Tutorial_1"));
    tick(5);
    PassTheTutorial();
    ASSERT_TRUE(ArriveAt("LoadingScene"));
    ASSERT_TRUE(ArriveAt("Endless_1"));
    EXPECT_EQ(rec().tutorialPassed, 1);
    LayHandPlacedCourse(course(), tuning().platformThickness);
    tick(30);

    RunDieAndGoHome();
    EXPECT_EQ(rec().timesPlayed, 2);
    EXPECT_TRUE(engine::FindObjectOfType<AptManager>());

    // Passed once: the next play goes straight to a run.
    manager().BackToGame();
    ASSERT_TRUE(ArriveAt("LoadingScene"));
    ASSERT_TRUE(ArriveAt("Endless_1"));
}

}  // namespace
}  // namespace velkor::test
