// Routes through the loading scene: flags, destinations, the minimum time and the way out.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/scenes/LoadingScene.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/LoadingSceneManager.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using Flags = std::vector<bool>;

// Puts the nine route flags in a fixed order that the tables of expected flags rely on. goHome is
// eighth and goToInvaders ninth, so a reordering here must be repeated in every row.
Flags FlagsOf(const GlobalSceneController& s) {
    return {s.goToEndless1,      s.goToEndless2, s.goToApartment1, s.goToCustomize, s.goToUpgrades,
            s.goToPixelUpgrades, s.goToStats,    s.goHome,         s.goToInvaders};
}

// Runs the real loading scene between a start scene, which holds both controllers, and empty
// destination scenes. A test picks a route on the scene controller, lets Route pass through the
// loading scene and compares the name of the scene it ends in. The destinations contain nothing
// that reports arrival, so tests call LevelLoaded themselves where the flags must be cleared.
class SceneRoutingTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::vector<engine::SceneDefinition> table{{"Start", [] {
                                                        auto* o =
                                                            engine::GameObject::Create("Global");
                                                        o->AddComponent<GlobalGameController>();
                                                        o->AddComponent<GlobalSceneController>();
                                                    }}};
        for (const char* name :
             {"Apartment_1", "Endless_1", "Endless_2", "Tutorial_1", "InvadersGameStart"})
            table.push_back({name, [] {}});
        // The 1.5 s is the minimum stay that the timing test below measures against.
        table.push_back(LoadingScene(1.5f));
        engine::SceneManager::SetBuildTable(table);
        // The start scene creates the controllers, so scenes() and control() can be used only
        // after this load.
        runtime().LoadSceneNow(0);
        // The sound service's part, on the persistent object so it outlives the scene loads.
        engine::GameObject& global = scenes().gameObject();
        scenes().onStartLoadingMusic.Connect(global, [this] { ++musicStarts; });
        scenes().onStopLoadingMusic.Connect(global, [this] { ++musicStops; });
    }
    GlobalSceneController& scenes() { return *GlobalSceneController::scenes; }
    GlobalGameController& control() { return *GlobalGameController::control; }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    // Loads the loading scene and runs until it has been replaced (or `limit` seconds).
    std::string Route(double limit = 5) {
        // The load takes effect at the end of a frame, hence one tick before the loop looks at the
        // active scene. With the default limit the loop runs at most 5 * 60 = 300 frames. If the
        // loading scene never leaves, its own name is returned and the caller's comparison fails
        // instead of hanging.
        engine::SceneManager::LoadScene(kLoadingSceneName);
        tick();
        for (int i = 0; i < limit * 60 && Active() == kLoadingSceneName; ++i) tick();
        return Active();
    }

    int musicStarts = 0;
    int musicStops = 0;
};

TEST_F(SceneRoutingTest, EachSetterClearsTheOthersAndSetsItsRoute) {
    struct Case {
        const char* what;
        void (GlobalSceneController::*set)();
        Flags flags;
    };
    // Hub menus set goToApartment1 together with their own flag, since they open inside the
    // apartment scene. Pixel upgrades sets three flags: apartment, upgrades and pixel upgrades.
    const Case cases[] = {
        {"endless 1", &GlobalSceneController::GoToEndless1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"endless 2", &GlobalSceneController::GoToEndless2, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"apartment", &GlobalSceneController::GoToApartment1, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"customize", &GlobalSceneController::GoToCustomize, {0, 0, 1, 1, 0, 0, 0, 0, 0}},
        {"upgrades", &GlobalSceneController::GoToUpgrades, {0, 0, 1, 0, 1, 0, 0, 0, 0}},
        {"pixel upgrades", &GlobalSceneController::GoToPixelUpgrades, {0, 0, 1, 0, 1, 1, 0, 0, 0}},
        {"stats", &GlobalSceneController::GoToStats, {0, 0, 1, 0, 0, 0, 1, 0, 0}},
        {"home", &GlobalSceneController::GoHome, {0, 0, 1, 0, 0, 0, 0, 1, 0}},
        {"invaders", &GlobalSceneController::GoToInvaders, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    int starts = 0;
    for (const Case& c : cases) {
        // This sets three flags, so a setter that fails to clear the others leaves a visible extra
        // one.
        scenes().GoToPixelUpgrades();  // leftovers from another route
        (scenes().*c.set)();
        // Both the leftover route and the tested one start the loading music, so the count grows
        // by two per case.
        starts += 2;
        EXPECT_EQ(FlagsOf(scenes()), c.flags) << c.what;
        EXPECT_EQ(musicStarts, starts) << c.what;
    }
    scenes().LevelLoaded();
    EXPECT_EQ(FlagsOf(scenes()), Flags(9, false));
    // One stop after 18 starts also shows that no setter stops the music by itself.
    EXPECT_EQ(musicStops, 1);
}

TEST_F(SceneRoutingTest, DestinationDependsOnFlagsAndTutorial) {
    struct Case {
        const char* what;
        void (GlobalSceneController::*set)();
        int tutorialPassed;
        const char* scene;
    };
    // An unpassed tutorial redirects both endless worlds to Tutorial_1. The arcade row also has
    // tutorialPassed at 0 yet still reaches its own scene, so the redirect is limited to the
    // endless routes.
    const Case cases[] = {
        {"regular world", &GlobalSceneController::GoToEndless1, 1, "Endless_1"},
        {"vaporwave world", &GlobalSceneController::GoToEndless2, 1, "Endless_2"},
        {"tutorial first, regular", &GlobalSceneController::GoToEndless1, 0, "Tutorial_1"},
        {"tutorial first, vaporwave", &GlobalSceneController::GoToEndless2, 0, "Tutorial_1"},
        {"hub menu", &GlobalSceneController::GoToPixelUpgrades, 1, "Apartment_1"},
        {"arcade", &GlobalSceneController::GoToInvaders, 0, "InvadersGameStart"},
    };
    for (const Case& c : cases) {
        control().tutorialPassed = c.tutorialPassed;
        (scenes().*c.set)();
        EXPECT_EQ(Route(), c.scene) << c.what;
        // Clears the flags in place of the empty destination scene, so the next case starts
        // without a route.
        scenes().LevelLoaded();
    }
}

TEST_F(SceneRoutingTest, LoadingSceneStaysItsMinimumTimeAndSetsItsFrame) {
    control().tutorialPassed = 1;
    scenes().GoToEndless1();
    // The loading scene has to put the scale back to 1 on its own, which the check below confirms.
    engine::Time::SetTimeScale(0);  // left paused by the scene before
    engine::SceneManager::LoadScene(kLoadingSceneName);
    tick(2);  // loaded at the end of one frame, started in the next
    ASSERT_EQ(Active(), kLoadingSceneName);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 10);
    EXPECT_FALSE(control().justLaunched);
    // The manager is fetched while the loading scene is active, and its pointer is used only until
    // that scene is replaced.
    auto* manager =
        engine::GameObject::Find("LoadingSceneManager")->GetComponent<LoadingSceneManager>();
    // At about 1.25 of 1.5 s the bar must be past half but not full. The further 0.3 s brings the
    // total to about 1.55 s, just over the minimum, so the destination must be active by then.
    runFor(1.25);
    EXPECT_EQ(Active(), kLoadingSceneName);
    EXPECT_GT(manager->progressBar->value, 0.5f);
    EXPECT_LT(manager->progressBar->value, 1.0f);
    runFor(0.3);
    EXPECT_EQ(Active(), "Endless_1");
    EXPECT_TRUE(scenes().goToEndless1) << "flags stay until the destination reports";
}

// With no flag set the loading scene falls back to the apartment and logs a warning, so the player
// is not left on the loading screen.
TEST_F(SceneRoutingTest, NoRouteGoesToTheHubInsteadOfStaying) {
    scenes().ResetDestinationBools();
    EXPECT_EQ(Route(), "Apartment_1");
    EXPECT_TRUE(log().Contains("without a destination", engine::LogLevel::Warning));
}

TEST_F(SceneRoutingTest, ArcadeObjectsEndAtTheLoadingScene) {
    auto* leftover = engine::GameObject::Create("InvadersMusic");
    leftover->SetTag("Invaders");
    // The object would now survive scene loads, so its absence at the end shows that the route
    // through the loading scene removed it by tag.
    engine::DontDestroyOnLoad(leftover);
    scenes().GoToApartment1();
    EXPECT_EQ(Route(), "Apartment_1");
    EXPECT_EQ(engine::GameObject::FindWithTag("Invaders"), nullptr);
}

TEST_F(SceneRoutingTest, LaterSceneControllerDestroysItself) {
    // The raw pointer is kept so the checks can tell whether the static still refers to the same
    // controller after the second one appears.
    auto* first = GlobalSceneController::scenes.get();
    first->GoToStats();
    auto* dup = engine::GameObject::Create("Another")->AddComponent<GlobalSceneController>();
    (void)dup;
    // Gives the duplicate a frame to remove itself. Its whole GameObject must go, not just the
    // component, and the first controller must keep the stats route it already had.
    tick();
    EXPECT_EQ(GlobalSceneController::scenes.get(), first);
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
    EXPECT_TRUE(first->goToStats);
}

}  // namespace
}  // namespace velkor::test
