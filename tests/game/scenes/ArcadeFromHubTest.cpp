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
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

class ArcadeFromHubTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    // The first scene as the app starts it, until the save is in.
    void Launch() {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        for (int i = 0; i < 600 && !GlobalGameController::control->fullyInitialized; ++i) tick();
        ASSERT_TRUE(GlobalGameController::control->fullyInitialized);
    }
    GlobalGameController& control() { return *GlobalGameController::control; }
    engine::InputSystem& input() { return runtime().Service<engine::InputSystem>(); }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    template <class P>
    bool RunUntil(P pred, double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (pred()) return true;
            tick();
        }
        return pred();
    }
    void Tap(const std::string& button) {
        input().PressButton(button);
        tick();
        input().ReleaseButton(button);
        tick();
    }
    void Nudge(const std::string& axis, float value) {
        input().SetVirtualAxis(axis, value);
        tick(2);
        input().SetVirtualAxis(axis, 0);
        tick();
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
    input().PressButton("Fire1");
    int frame = 0;
    const bool ended = RunUntil(
        [&] {
            if (++frame % 120 == 0)
                input().SetVirtualAxis("Horizontal", (frame / 120) % 2 ? 1.f : -1.f);
            if (frame % 120 == 30) input().SetVirtualAxis("Horizontal", 0);
            return Active() == "InvadersGameOver";
        },
        240);
    input().ReleaseButton("Fire1");
    input().SetVirtualAxis("Horizontal", 0);
    ASSERT_TRUE(ended) << "the seeded game ends";
    tick(2);
    engine::Ref<SceneGameOverManager> over =
        GameObject::Find("_GameOverLogic")->GetComponent<SceneGameOverManager>();
    const int score = over->score;
    ASSERT_GT(score, 50) << "enough for the default table";
    ASSERT_EQ(over->gameState, GameStates::GETTING_SCORE);
    const int place = over->highScoreViewManager->newHighScoreIndex;
    ASSERT_GE(place, 0);
    Nudge("Vertical", 1);  // A
    runFor(0.1);
    Nudge("Horizontal", 1);
    runFor(0.1);
    Nudge("Vertical", 1);  // B
    runFor(0.1);
    Tap("Fire1");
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
