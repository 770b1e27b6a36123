// A saved tutorialPassed that is neither 0 nor 1, taken through the game's own start-up and
// loading scene: the route ends in the hub and the log says what was seen.
#include "engine/platform/Device.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

class StartUpRouteTest : public SaveTest {};

TEST_F(StartUpRouteTest, RunAskedForWithAnOddTutorialValueGoesToTheHubSayingWhy) {
    struct Case {
        int tutorialPassed;
        const char* scene;
    };
    // 5 and -1 are the odd values and must both end in Apartment_1; 0 is the counter-case, which
    // still goes to Tutorial_1 and must bring no warning.
    const Case cases[] = {{5, "Apartment_1"}, {-1, "Apartment_1"}, {0, "Tutorial_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialPassed);
        restartRuntime();
        SaveData d = Copy(100, 3, engine::Device::UniqueIdentifier());
        d.tutorialPassed = c.tutorialPassed;
        WriteLocal(d.ToBytes());
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        ASSERT_TRUE(RunUntilLoaded());
        // The odd value must reach the record unchanged, or the route below would be tried with an
        // ordinary one.
        ASSERT_EQ(control().tutorialPassed, c.tutorialPassed);
        // Drops the lines of start-up, so both log checks below judge the route alone.
        log().Clear();
        GlobalSceneController::scenes->GoToEndless1();
        engine::SceneManager::LoadScene(kLoadingSceneName);
        // Gives up after 600 frames, so a wrong route fails the check below instead of hanging.
        for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name() != c.scene; ++i)
            tick();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
        const std::string seen = "Loading scene asked for a run with tutorialPassed " +
                                 std::to_string(c.tutorialPassed) + " (neither 0 nor 1)";
        // One check for both directions: the warning must be there for 5 and -1 and missing for 0.
        EXPECT_EQ(log().Contains(seen, engine::LogLevel::Warning), c.tutorialPassed != 0);
        EXPECT_FALSE(log().Contains("without a destination"));
    }
}

}  // namespace
}  // namespace velkor::test
