// The run menus' operations on the real run scene: boosts bought with pixels, the free boost, the
// next run's mode and world, the two restarts, leaving for the hub and the shared score's text.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundController.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

using G = GlobalGameController;
using Op = void (GameManager::*)();

// The order is part of the tests: ActiveBoost returns an index into this array, and the purchase
// table names its expected boost by the same index, so 0 is floppy restore and 4 is more dashes. A
// new flag also needs the two literal fives, in ActiveBoost and in the draw counter, to grow.
constexpr bool G::*kFlags[] = {&G::floppyRestoreActive, &G::tripleJumpActive,
                               &G::fourFloppiesActive, &G::startWithAFriendActive,
                               &G::spawnMoreDashActive};

// Every test here calls MakeServices before Load, so that the run scene starts with the record,
// money, level and mode that the case has set. Tests that loop over full scenes call
// restartRuntime first and then build the services again.
class GameManagerBoostsTest : public ScreensTest {
  protected:
    // The record, the sound service and scene routing, as the first scene leaves them.
    GlobalGameController& MakeServices() {
        GlobalGameController& r = MakeRecord();
        // Adds the routing component only while the static pointer holds none, so calling
        // MakeServices again in the same runtime does not make a second one.
        if (!GlobalSceneController::scenes)
            engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
        // No reminder or introduction pop-up unless a case asks for one.
        r.cheatTutorialShown = true;
        r.lastBoostsReminder = 1000;
        r.lastUpgradesReminder = 1000;
        return r;
    }
    int Boosts() {
        int n = 0;
        for (bool G::*f : kFlags) n += rec().*f ? 1 : 0;
        return n;
    }
    // Gives the index of the first set flag, or -1 when none is set. It can't tell one boost from
    // several, so the tests check that Boosts() is 1 before they rely on it.
    int ActiveBoost() {
        for (int i = 0; i < 5; ++i)
            if (rec().*kFlags[i]) return i;
        return -1;
    }
    SoundController& runSounds() { return *sound().theSoundController; }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(GameManagerBoostsTest, PurchasesAtTheirPriceBoundary) {
    struct Case {
        const char* what;
        Op buy;
        int cost;
        int chosen;  // -1: a random one
    };
    // Every named boost costs 650 and has a fixed index. The two random ones differ only in price,
    // so for them the test checks that exactly one flag is set, not which one.
    const Case cases[] = {
        {"floppy restore", &GameManager::BuyFloppyRestore, 650, 0},
        {"triple jump", &GameManager::BuyTripleJump, 650, 1},
        {"four floppies", &GameManager::BuyFourFloppies, 650, 2},
        {"start with a friend", &GameManager::BuyStartWithAFriend, 650, 3},
        {"more dashes", &GameManager::BuySpawnMoreDash, 650, 4},
        {"random", &GameManager::BuyRandomBoost, 500, -1},
        {"discounted random", &GameManager::BuyDiscountedRandomBoost, 250, -1},
    };
    MakeServices();
    Load();
    StartRun();
    DieAndOpenDeadMenu();
    for (const Case& c : cases) {
        // One pixel short, the exact price and one pixel over: for 650 that is 649, which must be
        // refused, 650, which leaves 0, and 651, which leaves 1. This catches a comparison that
        // wrongly refuses the exact price.
        for (int money : {c.cost - 1, c.cost, c.cost + 1}) {
            SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(money));
            const bool affordable = money >= c.cost;
            // All cases share one loaded scene, so the traces of the previous purchase are wiped
            // first. A flag left set would spoil the count of boosts, an old save would be counted
            // again, and an error sound still playing would fail the next successful purchase.
            for (bool G::*f : kFlags) rec().*f = false;
            rec().currentMoney = money;
            saves.clear();
            runSounds().uiErrorSound->Stop();

            (gm().*c.buy)();

            if (!affordable) {
                EXPECT_EQ(rec().currentMoney, money);
                EXPECT_EQ(Boosts(), 0);
                EXPECT_TRUE(saves.empty());
                EXPECT_TRUE(Shown(gui().notEnoughMoney));
                EXPECT_TRUE(runSounds().uiErrorSound->isPlaying());
                EXPECT_FALSE(Shown(gui().boostBoughtMenu));
                // Closes the pop-up again, because the next amount is affordable and expects it
                // hidden.
                gui().ToggleNotEnoughMoney();
                continue;
            }
            EXPECT_EQ(rec().currentMoney, money - c.cost);
            EXPECT_EQ(Boosts(), 1);
            if (c.chosen >= 0) {
                EXPECT_EQ(ActiveBoost(), c.chosen);
            }
            // Exactly one save, recorded with false. Comparing the whole list also fails on a
            // second save.
            EXPECT_EQ(saves, std::vector<bool>{false});
            EXPECT_FALSE(Shown(gui().notEnoughMoney));
            EXPECT_FALSE(runSounds().uiErrorSound->isPlaying());
            EXPECT_TRUE(Shown(gui().boostBoughtMenu));
            // The last stage shows the bought boost in place of the menu's button.
            EXPECT_FALSE(gui().deadMenuAllBoostsButton->activeSelf());
            // The next case begins with a refusal that expects this menu hidden, so it can't stay
            // open.
            gui().CloseBoostBoughtMenu();
        }
    }
}

TEST_F(GameManagerBoostsTest, ANewBoostReplacesAnUnplayedOneAndItsPixelsAreGone) {
    MakeServices().currentMoney = 1400;
    Load();
    gm().BuyTripleJump();
    gm().BuyFourFloppies();
    // Both purchases are paid in full: 1400 - 650 - 650 = 100. A refund for the replaced boost
    // would have left 750.
    EXPECT_EQ(rec().currentMoney, 100);
    EXPECT_FALSE(rec().tripleJumpActive);
    EXPECT_TRUE(rec().fourFloppiesActive);
    EXPECT_EQ(Boosts(), 1);
}

TEST_F(GameManagerBoostsTest, RandomBoostsDrawEveryBoostAndSetOnlyOne) {
    MakeServices();
    Load();
    std::array<int, 5> drawn{};
    for (int i = 0; i < 100; ++i) {
        // Refilled to the exact price before each draw. Without it the second purchase would be
        // refused, and the boost still active from the first would be counted as a new draw.
        rec().currentMoney = 500;
        gm().BuyRandomBoost();
        // This must stop the test rather than only report, since with no boost set ActiveBoost
        // gives -1, which would index far outside the array below.
        ASSERT_EQ(Boosts(), 1);
        ++drawn[static_cast<size_t>(ActiveBoost())];
    }
    // With even odds each boost comes up about 20 times in 100 draws. Asking for at least 6 leaves
    // room for chance but still catches a boost that is missing or hardly drawn.
    for (int n : drawn) EXPECT_GT(n, 5);
}

TEST_F(GameManagerBoostsTest, TheFreeBoostIsGivenOnce) {
    GlobalGameController& r = MakeServices();
    r.cheatTutorialShown = false;
    // Less than the cheapest price in the purchase test, 250, so a boost given here can't have
    // come through a normal purchase.
    r.currentMoney = 40;
    Load();
    StartRun();
    DieAndOpenDeadMenu();
    gui().OpenPopUp(gui().cheatsTutorial.get());
    saves.clear();

    gm().GetFreeRandomBoost();
    EXPECT_EQ(rec().currentMoney, 40);
    EXPECT_EQ(Boosts(), 1);
    EXPECT_TRUE(rec().cheatTutorialShown);
    EXPECT_EQ(saves, std::vector<bool>{false});
    EXPECT_FALSE(Shown(gui().cheatsTutorial));
    EXPECT_TRUE(Shown(gui().boostBoughtMenu));

    const int first = ActiveBoost();
    // A redraw could land on the same boost by chance, so the unchanged index alone proves little.
    // The save count still being 1 shows that the ten further calls did nothing.
    for (int i = 0; i < 10; ++i) gm().GetFreeRandomBoost();
    EXPECT_EQ(ActiveBoost(), first);
    EXPECT_EQ(saves.size(), 1u);
}

TEST_F(GameManagerBoostsTest, ModeCyclesByLevel) {
    struct Case {
        int level;
        int mode;
        std::vector<int> after;  // the mode after each press
    };
    // Levels 5 and 6 stand on either side of the step that opens mode 1, and 11 and 12 on either
    // side of the one that opens mode 2. A press at level 11 in mode 1 wraps to 0, while at level
    // 12 the cycle runs 0, 1, 2 and back to 0.
    const Case cases[] = {
        {5, 0, {0, 0}},
        {6, 0, {1, 0, 1}},
        {11, 1, {0, 1}},
        {12, 0, {1, 2, 0, 1}},
        {30, 2, {0}},
        {1, 2, {0, 0}},  // a rage save below its level still goes back to normal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " + std::to_string(c.mode));
        restartRuntime();
        saves.clear();
        GlobalGameController& r = MakeServices();
        r.currentLevel = c.level;
        r.gameMode = c.mode;
        Load(false);
        tick();
        int mode = c.mode;
        for (int expected : c.after) {
            size_t before = saves.size();
            gm().CycleGameMode();
            EXPECT_EQ(rec().gameMode, expected);
            // A press saves only when it changes the mode. In the level 1 case the first press
            // goes from 2 to 0 and saves once, and the second stays at 0 and adds nothing.
            EXPECT_EQ(saves.size(), before + (expected != mode ? 1 : 0));
            mode = expected;
        }
        // Ordered by mode number, so the current mode picks its own label. The label is checked
        // only when the presses end on a mode other than the saved one.
        engine::Ref<engine::GameObject> texts[] = {gui().deadMenuNormalGMText,
                                                   gui().deadMenuHardcoreGMText,
                                                   gui().deadMenuRageGMText};
        if (c.after.back() != c.mode) {
            EXPECT_TRUE(texts[mode]->activeSelf());
        }
    }
}

TEST_F(GameManagerBoostsTest, WorldCyclesByLevel) {
    struct Case {
        int level;
        int world;
        std::vector<int> after;
    };
    // World 1 opens at level 8, so level 7 stays in world 0. A save already in world 1 at level 3
    // can still go back to 0, but the next press does not return it to 1.
    const Case cases[] = {
        {7, 0, {0, 0}},
        {8, 0, {1, 0, 1}},
        {20, 1, {0}},
        {3, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " world " + std::to_string(c.world));
        restartRuntime();
        saves.clear();
        GlobalGameController& r = MakeServices();
        r.currentLevel = c.level;
        r.gameLevel = c.world;
        // The scene loaded has to match the saved world, as it would in play: the second endless
        // scene for world 1, the first for world 0.
        Load(false, c.world == 1 ? kSceneEndless2 : kSceneEndless1);
        tick();
        int world = c.world;
        for (int expected : c.after) {
            size_t before = saves.size();
            gm().CycleGameLevel();
            EXPECT_EQ(rec().gameLevel, expected);
            EXPECT_EQ(saves.size(), before + (expected != world ? 1 : 0));
            world = expected;
        }
        if (world != c.world) {
            EXPECT_TRUE((world == 1 ? gui().deadMenuVaporwaveGLImage : gui().deadMenuRegularGLImage)
                            ->activeSelf());
        }
    }
}

// What a restart had done when the screens made way for the scene change.
struct AtChangeScene {
    // The defaults for time scale, death, loop flag and boosts are values that the restart test
    // rejects, so a field that is never filled in can't pass by accident.
    bool seen = false;
    float timeScale = -1;
    bool playerDead = true;
    bool loopFlag = true;
    int boosts = -1;
    size_t saves = 0;
    // How many route flags were set at that moment. Only the test of the destinations counts them;
    // the restart test stores 0.
    int routes = 0;
};

TEST_F(GameManagerBoostsTest, RestartsReloadTheWorldsRunSceneInTheirOrder) {
    struct Case {
        const char* what;
        bool fromPause;
        int mode;
        int world;
        bool boostKept;
    };
    // The boost outlives a restart only from the dead menu in mode 2. The last case uses the same
    // mode from the pause menu and loses it, so the mode alone does not decide.
    const Case cases[] = {
        {"dead, normal, world 0", false, 0, 0, false},
        {"dead, hardcore, world 1", false, 1, 1, false},
        {"dead, rage keeps the boost", false, 2, 0, true},
        {"pause, world 0", true, 0, 0, false},
        {"pause, rage, world 1", true, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        saves.clear();
        GlobalGameController& r = MakeServices();
        r.currentLevel = 20;
        r.gameMode = c.mode;
        r.gameLevel = c.world;
        r.tripleJumpActive = true;  // bought before this run
        const int index = c.world == 1 ? kSceneEndless2 : kSceneEndless1;
        Load(true, index);
        StartRun();
        if (c.fromPause) {
            gm().PauseGame();
            tick();
        } else {
            DieAndOpenDeadMenu();
        }
        // Raised by hand so that finding it false in the handler shows that the restart cleared
        // it, not that it was never set.
        SetLoopFlag(&GlobalSoundController::stepShouldPlay, true);
        AtChangeScene at;
        // Kept only to compare addresses after the reload. The object it points to belongs to the
        // old scene and must not be used through it by then.
        GameManager* before = &gm();
        size_t savesBefore = saves.size();
        // The handler takes its snapshot inside the restart call: the checks follow with no tick
        // in between. The values are listed in the field order of AtChangeScene, so the two must
        // change together.
        gm().onGUIChangeScene.Connect(gui(), [this, &at] {
            at = {true, engine::Time::timeScale(), rec().playerDead, sound().stepShouldPlay,
                  Boosts(), saves.size(), 0};
        });

        if (c.fromPause)
            gm().ResetFromPause();
        else
            gm().ResetFromDead();

        ASSERT_TRUE(at.seen);
        EXPECT_EQ(at.timeScale, 1);
        EXPECT_FALSE(at.playerDead);
        EXPECT_FALSE(at.loopFlag);
        EXPECT_EQ(at.boosts, c.boostKept ? 1 : 0);
        // The pause menu's restart saves the dropped boost before the screens change.
        EXPECT_EQ(at.saves, savesBefore + (c.fromPause ? 1 : 0));
        EXPECT_TRUE(Shown(gui().loadingScreen));

        tick(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), index);
        EXPECT_NE(&gm(), before);
        EXPECT_TRUE(gm().beforeStart);
        EXPECT_EQ(rec().tripleJumpActive, c.boostKept);
        EXPECT_EQ(saves.size(), savesBefore + (c.fromPause ? 1 : 0));
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(GameManagerBoostsTest, EachDestinationIsReachedThroughTheLoadingScene) {
    using F = bool GlobalSceneController::*;
    using SC = GlobalSceneController;
    struct Case {
        const char* what;
        Op leave;
        std::vector<F> routes;
        bool fromPause;
    };
    // Every destination goes through the apartment, so its flag is always set, and deeper ones add
    // theirs on top. Pixel upgrades needs three: apartment, upgrades and pixel upgrades.
    const Case cases[] = {
        {"apartment", &GameManager::LoadApartment, {&SC::goToApartment1}, false},
        {"customize", &GameManager::LoadCustomize, {&SC::goToApartment1, &SC::goToCustomize}, false},
        {"upgrades", &GameManager::LoadUpgrades, {&SC::goToApartment1, &SC::goToUpgrades}, false},
        {"pixel upgrades",
         &GameManager::LoadPixelUpgrades,
         {&SC::goToApartment1, &SC::goToUpgrades, &SC::goToPixelUpgrades},
         false},
        {"stats", &GameManager::LoadStats, {&SC::goToApartment1, &SC::goToStats}, false},
        {"home", &GameManager::LoadHome, {&SC::goToApartment1, &SC::goHome}, false},
        {"apartment from pause", &GameManager::LoadApartmentFromPause, {&SC::goToApartment1}, true},
    };
    // Also holds flags that no case expects, such as the endless scenes and the invaders, so that
    // a stray route is caught as well as a missing one.
    const F all[] = {&SC::goToEndless1,   &SC::goToEndless2,      &SC::goToApartment1,
                     &SC::goToCustomize,  &SC::goToUpgrades,      &SC::goToPixelUpgrades,
                     &SC::goToStats,      &SC::goHome,            &SC::goToInvaders};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        saves.clear();
        MakeServices().spawnMoreDashActive = true;
        Load();
        StartRun();
        if (c.fromPause) {
            gm().PauseGame();
            tick();
        } else {
            DieAndOpenDeadMenu();
            EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        }
        rec().spawnMoreDashActive = true;  // bought in the dead menu, or before this run
        SC& routing = *GlobalSceneController::scenes;
        size_t savesBefore = saves.size();
        AtChangeScene at;
        gm().onGUIChangeScene.Connect(gui(), [&] {
            at.seen = true;
            at.timeScale = engine::Time::timeScale();
            for (F f : all) at.routes += routing.*f ? 1 : 0;
        });

        (gm().*c.leave)();

        // The screens make way first; the route is set last, just before the loading scene.
        ASSERT_TRUE(at.seen);
        // Unlike the restarts, which have already set the time scale to 1 when they raise this
        // event, leaving keeps time stopped until the screens have made way.
        EXPECT_EQ(at.timeScale, 0);
        EXPECT_EQ(at.routes, 0);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_FALSE(rec().playerDead);
        // Leaving from the dead menu keeps the boost for the next run. Leaving from pause gives up
        // the run and its boost, and that loss is the one extra save expected below.
        EXPECT_EQ(rec().spawnMoreDashActive, !c.fromPause);
        EXPECT_EQ(saves.size(), savesBefore + (c.fromPause ? 1 : 0));
        for (F f : all) {
            bool wanted = std::find(c.routes.begin(), c.routes.end(), f) != c.routes.end();
            EXPECT_EQ(routing.*f, wanted);
        }

        tick(2);
        EXPECT_EQ(SceneName(), "LoadingScene");
        runFor(2.5);
        EXPECT_EQ(SceneName(), "Apartment_1");
    }
}

TEST_F(GameManagerBoostsTest, ShareTextByModeWithItsRounding) {
    struct Case {
        float score;
        int mode;
        const char* text;
    };
    // Halves go to the even neighbour: 1234.5 becomes 1234, 1235.5 becomes 1236 and 2.5 becomes 2.
    // Rounding halves up would break the first and third cases. Mode 7 shows that an unknown mode
    // gets the plain text with no mode name.
    const Case cases[] = {
        {1234.5f, 1, "I scored 1234 points in hardcore #Velkor! https://velkor.game/"},
        {1235.5f, 0, "I scored 1236 points in #Velkor! https://velkor.game/"},
        {2.5f, 2, "I scored 2 points in rage #Velkor! https://velkor.game/"},
        {0.49f, 0, "I scored 0 points in #Velkor! https://velkor.game/"},
        {99.51f, 7, "I scored 100 points in #Velkor! https://velkor.game/"},
    };
    MakeServices();
    Load();
    std::vector<std::string> shared;
    gm().onShareScore.Connect(gui(), [&shared](std::string text) { shared.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rec().gameMode = c.mode;
        score().scoreCount = c.score;
        shared.clear();
        gm().ShareScoreScreenshot();
        EXPECT_EQ(shared, std::vector<std::string>{c.text});
    }
}

TEST_F(GameManagerBoostsTest, QuitAsksTheApplicationToQuit) {
    MakeServices();
    Load();
    // Cleared first so that an earlier request can't make the test pass, and again at the end so
    // that this one is not left standing for whatever runs next.
    engine::Application::ClearQuitRequest();
    gm().QuitGame();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace velkor::test
