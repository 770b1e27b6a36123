// The dead menu's customize and upgrades buttons lead to the real hub with that menu open, the
// camera's menu picture on and the route spent.
#include <string>

#include "engine/core/Scene.h"
#include "game/hub/AptGUIManager.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Goes the whole way from a run through the dead menu into the hub scene, so the request for a
// menu has to survive a real scene change.
class DeadMenuToHubMenuTest : public ScreensTest {
  protected:
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    bool ArriveAt(const std::string& scene, double limit = 6) {
        // Counts 60 frames to the second, so the default limit gives up after 360 ticks and
        // returns false. It does not tick at all if the scene is already active.
        for (int f = 0; f < limit * 60 && Active() != scene; ++f) tick();
        return Active() == scene;
    }
};

TEST_F(DeadMenuToHubMenuTest, EachHubButtonOfTheLastStageOpensItsMenuInTheHub) {
    using Menu = engine::Ref<engine::GameObject> AptGUIManager::*;
    // The menu is held as a pointer to member because the hub does not exist yet when the table is
    // written. It is resolved against the live hub after arrival.
    struct Case {
        const char* button;
        Menu menu;
    };
    const Case cases[] = {
        {"CustomizeButton", &AptGUIManager::customize},
        {"GoToUpgradesButton", &AptGUIManager::upgrades},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets a fresh runtime and the same seed, so the second does not inherit the
        // first one's run, record or route.
        restartRuntime();
        engine::Random::InitState(1234);
        GlobalGameController& r = MakeRecord();
        // The reminders would stand over the buttons.
        r.cheatTutorialShown = true;
        r.lastBoostsReminder = 1000;
        r.lastUpgradesReminder = 1000;
        engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
        Load();
        Tap(CanvasButton("StartMenu/StartButton"));
        runFor(1.5);
        ASSERT_TRUE(rec().gameStarted);
        DieAndOpenDeadMenu();
        WalkDeadMenuToLastStage();
        Tap(CanvasButton(std::string("DeadMenu/DeadPanel/DeadScreenFinal/") + c.button));
        ASSERT_TRUE(ArriveAt("Apartment_1")) << Active();
        // ArriveAt stops as soon as the scene's name is active, so the hub gets one more frame
        // before its menus are read.
        tick();

        AptGUIManager& hub = *rec().theAptGUIManager;
        const engine::Ref<engine::GameObject>& menu = hub.*c.menu;
        EXPECT_TRUE(Shown(menu));
        EXPECT_EQ(hub.activeMenu.get(), menu.get());
        EXPECT_TRUE(rec().menuEnabled);
        const GlobalSceneController& s = *GlobalSceneController::scenes;
        // Both menu requests and the arrival request must be cleared, whichever button was used.
        EXPECT_FALSE(s.goToCustomize || s.goToUpgrades || s.goToApartment1) << "the route is spent";
        // Closing it leaves the main buttons.
        hub.Cancel();
        // Closing is given half a second before the menu and the main buttons are checked.
        runFor(0.5);
        EXPECT_FALSE(Shown(menu));
        EXPECT_TRUE(Shown(hub.mainButtons));
    }
}

}  // namespace
}  // namespace velkor::test
