// A seeded arcade game reached by the real hub's arcade button over the first scene's services:
// play, game over, initials, the attract screen, "Exit" home to the real hub, and the entry still
// in the table after the app starts again over the same data folder.
#include <string>

#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "game/arcade/ArcadeScenes.h"
#include "game/arcade/HighScoresView.h"
#include "game/arcade/Invaders.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"
#include "tests/game/arcade/ArcadeFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

class ArcadeFromHubTest : public ArcadeDriver {
  protected:
    void SetUp() override {
        ArcadeDriver::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    // The first scene as the app starts it, until the save is in.
    void Launch() {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        for (int i = 0; i < 600 && !GlobalGameController::control->fullyInitialized; ++i) tick();
        ASSERT_TRUE(GlobalGameController::control->fullyInitialized);
    }
};

TEST_F(ArcadeFromHubTest, AGameFromTheHubButtonEndsInTheTableThatOutlivesARestart) {
    Launch();
    runtime().LoadSceneNow(kSceneApartment);
    runFor(2.5);
    AptGUIManager& hub = *control().theAptGUIManager;
    engine::Button* arcade = nullptr;
    for (auto* b : hub.mainButtons->GetComponentsInChildren<engine::Button>(true))
        if (b->name() == "ArcadeButton") arcade = b;
    ASSERT_NE(arcade, nullptr);
    ASSERT_TRUE(arcade->gameObject().activeInHierarchy()) << "the arcade button is shown";
    engine::Random::InitState(2929);
    arcade->onClick.Invoke();
    arcade->onClick.Invoke();  // a second press during the fade loads nothing more
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 5)) << Active();
    tick(5);
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGamePlay"; }, 1));
    tick(2);
    // Fire held, swaying: the cannon scores and is shot in the end.
    const Entry entry = PlayToTheTableAndEnterAB();
    ASSERT_TRUE(entry.over);
    engine::Ref<SceneGameOverManager> over = entry.over;
    const int score = entry.score;
    const int place = entry.place;
    EXPECT_EQ(over->gameState, GameStates::GAME_OVER);
    Tap("Fire1");
    ASSERT_TRUE(RunUntil([&] { return Active() == "InvadersGameStart"; }, 1));
    tick(3);
    Tap("Exit");
    ASSERT_TRUE(RunUntil([&] { return Active() == "Apartment_1"; }, 5)) << Active();
    runFor(2.5);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Invaders").size(), 0u);
    ASSERT_TRUE(control().theAptGUIManager);
    EXPECT_TRUE(control().theAptGUIManager->mainButtons->activeInHierarchy());
    EXPECT_FALSE(engine::FindObjectOfType<AptManager>()->leaving());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    restartRuntime();
    Launch();
    const HighScores& table = control().darorevizavHighScores;
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[static_cast<size_t>(place)]->initials, "AB_");
    EXPECT_EQ(table[static_cast<size_t>(place)]->score, score);
}

}  // namespace
}  // namespace velkor::test
