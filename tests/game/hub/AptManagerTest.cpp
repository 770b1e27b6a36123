// The hub's flow on the real hub scene: settings read at creation, the entry routing, the
// greeting and the music's delay, the play button with and without a stored scheme, the
// language change, the leaving fade taking one request only, and the test panel.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "tests/game/hub/HubFixture.h"

namespace velkor::test {
namespace {

using engine::Settings;

// Drives the hub's manager through its calls and checks what reaches the record, the settings
// store, the route flags and the camera. Apart from the plain routing table, a case builds the
// services and then loads the hub, which reads the store and the route as it starts, so values it
// should see are written before LoadHub. Tables that need a new hub per row restart the runtime
// and install the scene table again; the settings store outlives that restart. Leaving is followed
// over frames, through the fade and the loaded scenes' names.
class AptManagerTest : public HubTest {
  protected:
    int loadsOf(const std::string& name) const {
        int n = 0;
        for (const std::string& s : loaded) n += s == name;
        return n;
    }
    // Call it after LoadHub, or the hub's own first load is counted too. The listener keeps a
    // pointer to this fixture.
    void WatchLoads() {
        engine::SceneManager::AddSceneLoadedListener(
            [this](engine::Scene& s) { loaded.push_back(s.name()); });
    }
    std::vector<std::string> loaded;
};

TEST_F(AptManagerTest, EmptyStoreGivesDefaultsAndWritesBackTheFirstFour) {
    MakeServices();
    // Except for the tutorial flag, the fields start away from their defaults, such as shake 0
    // where 1 is expected, so a load that skipped one would fail below.
    rec().cameraShakeActive = 0;
    rec().frameCounterActive = 1;
    rec().tutorialPassed = 1;  // from the save: no stored key leaves it
    rec().controlScheme = 3;
    rec().friendsControlScheme = 1;
    service().muteMusicActive = 1;
    LoadHub();

    EXPECT_EQ(rec().cameraShakeActive, 1);
    EXPECT_EQ(service().muteMusicActive, 0);
    EXPECT_EQ(service().muteEverythingActive, 0);
    EXPECT_EQ(rec().frameCounterActive, 0);
    EXPECT_EQ(rec().tutorialPassed, 1);
    EXPECT_EQ(rec().controlScheme, 0);
    EXPECT_EQ(rec().friendsControlScheme, 0);

    // Flushed: a fresh read of the file sees the four, and no scheme (play opens the chooser).
    Settings::Reload();
    // The fallback of -1 is neither 0 nor 1, so a key that was not written cannot pass for a
    // stored default.
    EXPECT_EQ(Settings::GetInt("CameraShake", -1), 1);
    EXPECT_EQ(Settings::GetInt("MuteMusic", -1), 0);
    EXPECT_EQ(Settings::GetInt("MuteEverything", -1), 0);
    EXPECT_EQ(Settings::GetInt("ShowFPS", -1), 0);
    // The record holds scheme 0 both for a player who chose 0 and for one who has not chosen; the
    // missing key tells them apart, so the default must not be written.
    EXPECT_FALSE(Settings::HasKey("ControlScheme"));
    EXPECT_FALSE(Settings::HasKey("FriendsControlScheme"));
    EXPECT_FALSE(Settings::HasKey("TutorialPassed"));
}

TEST_F(AptManagerTest, StoredSettingsReachTheirFields) {
    Settings::SetInt("CameraShake", 0);
    Settings::SetInt("MuteMusic", 1);
    Settings::SetInt("MuteEverything", 1);
    Settings::SetInt("ShowFPS", 1);
    Settings::SetInt("TutorialPassed", 0);
    Settings::SetInt("ControlScheme", 2);
    Settings::SetInt("FriendsControlScheme", 1);
    MakeServices();
    rec().tutorialPassed = 1;
    LoadHub();
    EXPECT_EQ(rec().cameraShakeActive, 0);
    EXPECT_EQ(service().muteMusicActive, 1);
    EXPECT_EQ(service().muteEverythingActive, 1);
    EXPECT_EQ(rec().frameCounterActive, 1);
    EXPECT_EQ(rec().tutorialPassed, 0);
    EXPECT_EQ(rec().controlScheme, 2);
    EXPECT_EQ(rec().friendsControlScheme, 1);
}

TEST_F(AptManagerTest, EntryRoutingTakesTheFirstSetFlag) {
    struct Case {
        const char* what;
        bool customize, upgrades, pixel, stats, home;
        AptEntry entry;
    };
    // The order is customize, upgrades, stats, home. The pixel flag has no rank of its own: it
    // turns upgrades into the pixel page, and alone it leads to the main buttons.
    const Case cases[] = {
        {"none", 0, 0, 0, 0, 0, AptEntry::MainButtons},
        {"customize beats all", 1, 1, 1, 1, 1, AptEntry::Customize},
        {"upgrades", 0, 1, 0, 1, 1, AptEntry::Upgrades},
        {"upgrades on the pixel page", 0, 1, 1, 0, 0, AptEntry::PixelUpgrades},
        {"pixel page alone is no entry", 0, 0, 1, 0, 0, AptEntry::MainButtons},
        {"stats beats home", 0, 0, 0, 1, 1, AptEntry::Stats},
        {"home", 0, 0, 0, 0, 1, AptEntry::Home},
    };
    GlobalSceneController s;
    for (const Case& c : cases) {
        s.goToCustomize = c.customize;
        s.goToUpgrades = c.upgrades;
        s.goToPixelUpgrades = c.pixel;
        s.goToStats = c.stats;
        s.goHome = c.home;
        EXPECT_EQ(AptEntryOf(&s), c.entry) << c.what;
    }
    EXPECT_EQ(AptEntryOf(nullptr), AptEntry::MainButtons);
}

TEST_F(AptManagerTest, StartClearsTheRouteAndBindsTheHub) {
    MakeServices();
    scenes().GoToPixelUpgrades();
    engine::Time::SetTimeScale(0);  // left paused by the dead menu
    LoadHub();
    // The flags live in a service that outlives the hub, so a route left set would open the same
    // menu at the next visit.
    EXPECT_FALSE(scenes().goToApartment1 || scenes().goToUpgrades || scenes().goToPixelUpgrades);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(manager().currentScene, kSceneApartment);
    EXPECT_EQ(rec().theAptGUIManager.get(), &gui());
    EXPECT_EQ(service().aptSoundController.get(), &sound());
    EXPECT_EQ(gui().theAptManager.get(), &manager());
}

TEST_F(AptManagerTest, GreetingAndMusicDelay) {
    struct Case {
        const char* what;
        bool firstLaunchPassed, justLaunched, muted;
        bool greeting;
        double musicAt;  // seconds after the start; < 0: silent
    };
    // The greeting needs both an earlier launch and a fresh start of the program, and muting the
    // music does not silence it. A greeted visit holds the music back 0.5 s; otherwise it plays at
    // once.
    const Case cases[] = {
        {"very first launch", false, true, false, false, 0},
        {"first visit of a later launch", true, true, false, true, 0.5},
        {"back from a run", true, false, false, false, 0},
        {"first launch, back from a run", false, false, false, false, 0},
        {"music muted, greeted", true, true, true, true, -1},
        {"music muted", false, false, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        InstallSceneTable();
        // The store outlives the restart, and the row before has left FirstLaunchPassed at 1,
        // which would turn a first launch into a later one.
        Settings::DeleteAll();
        if (c.firstLaunchPassed) Settings::SetInt("FirstLaunchPassed", 1);
        // Muted through the store, since loading the hub overwrites the service's own field with
        // the stored value or the default.
        if (c.muted) Settings::SetInt("MuteMusic", 1);
        MakeServices();
        rec().justLaunched = c.justLaunched;
        LoadHub();
        EXPECT_EQ(Playing(sound().voiceHiAgain), c.greeting);
        EXPECT_EQ(Settings::GetInt("FirstLaunchPassed", 0), 1);
        if (c.musicAt < 0) {
            runFor(1);
            EXPECT_FALSE(Playing(sound().menuMusic));
        } else if (c.musicAt == 0) {
            EXPECT_TRUE(Playing(sound().menuMusic));
        } else {
            // For 0.5 this looks at about 0.4 s and 0.6 s, which leaves a margin for the frame
            // LoadHub has already run.
            runFor(c.musicAt - 0.1);
            EXPECT_FALSE(Playing(sound().menuMusic));
            runFor(0.2);
            EXPECT_TRUE(Playing(sound().menuMusic));
        }
    }
}

TEST_F(AptManagerTest, PlayWithoutASchemeOpensTheChooserThenAChoiceLeavesOnce) {
    MakeServices();
    LoadHub();
    WatchLoads();
    auto* modes = engine::GameObject::Create("GameModesMenu");
    gui().gameModesMenu = modes;
    gui().OpenPopUp(modes);

    // No scheme is stored, so the request turns into showing the controls chooser: the modes menu
    // closes, and neither a route nor the fade starts. The second run below shows that no
    // departure was merely delayed.
    manager().BackToGame();
    EXPECT_TRUE(gui().controlsActiveFirstTime);
    EXPECT_FALSE(modes->activeSelf());
    EXPECT_FALSE(scenes().goToEndless1 || scenes().goToEndless2);
    EXPECT_FALSE(camera().fadeOut);
    runFor(1);
    EXPECT_EQ(Active(), "Apartment_1");

    // The chooser stores the scheme and plays again.
    Settings::SetInt("ControlScheme", 1);
    manager().BackToGame();
    EXPECT_TRUE(scenes().goToEndless1);
    EXPECT_TRUE(camera().fadeOut);
    EXPECT_TRUE(Playing(service().startGameCoinSound));
    // Further requests during the fade change nothing.
    manager().BackToGame();
    manager().GoToInvaders();
    manager().ChangeLanguage("de");
    EXPECT_TRUE(scenes().goToEndless1);
    EXPECT_FALSE(scenes().goToInvaders);
    EXPECT_FALSE(Settings::HasKey("LanguageFile"));

    float lastAlpha = 0;
    // The alpha is read before the tick because the camera goes away with the hub. The limit of
    // 300 frames ends the loop if the scene does not change.
    for (int f = 0; f < 300 && Active() == "Apartment_1"; ++f) {
        lastAlpha = camera().alphaOut;
        tick();
    }
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_GE(lastAlpha, 0.9f) << "left only once the fade was nearly full";
    runFor(0.5);
    EXPECT_EQ(loadsOf("LoadingScene"), 1);
}

TEST_F(AptManagerTest, TheWorldPicksTheRun) {
    for (int world : {0, 1}) {
        SCOPED_TRACE(world);
        restartRuntime();
        InstallSceneTable();
        // Scheme 0 equals the default, yet the stored key is enough to get past the chooser.
        Settings::SetInt("ControlScheme", 0);
        MakeServices();
        LoadHub();
        manager().ChooseGameLevel(world);
        EXPECT_EQ(rec().gameLevel, world);
        manager().BackToGame();
        EXPECT_EQ(scenes().goToEndless1, world == 0);
        EXPECT_EQ(scenes().goToEndless2, world == 1);
    }
}

TEST_F(AptManagerTest, ModeAndWorldAreSaved) {
    MakeServices();
    LoadHub();
    const int before = saves;
    manager().ChooseGameMode(2);
    manager().ChooseGameLevel(1);
    EXPECT_EQ(rec().gameMode, 2);
    EXPECT_EQ(rec().gameLevel, 1);
    EXPECT_EQ(saves, before + 2);
}

TEST_F(AptManagerTest, LanguageChange) {
    struct Case {
        const char* key;
        const char* stored;  // "LanguageFile" afterwards; null: none
        const char* loaded;  // the table's file afterwards
    };
    // For the unknown key the two columns differ: the earlier choice stays stored, while the table
    // loaded by MakeServices stays in use. The hub fades and leaves all the same.
    const Case cases[] = {
        {"de", "localizedText_de.json", "localizedText_de.json"},
        {"pr", "localizedText_pr.json", "localizedText_pr.json"},
        // The headless system language is English.
        {"auto", nullptr, "localizedText_en.json"},
        {"xx", "localizedText_ru.json", "localizedText_en.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        restartRuntime();
        InstallSceneTable();
        // An earlier choice: "auto" removes it, an unknown key keeps it.
        Settings::SetString("LanguageFile", "localizedText_ru.json");
        MakeServices();
        LoadHub();
        manager().ChangeLanguage(c.key);
        if (c.stored)
            EXPECT_EQ(Settings::GetString("LanguageFile"), c.stored);
        else
            EXPECT_FALSE(Settings::HasKey("LanguageFile"));
        EXPECT_TRUE(camera().fadeOut);
        EXPECT_TRUE(manager().leaving());
        runFor(0.2);
        EXPECT_EQ(LocalizationManager::instance->currentFileName(), c.loaded);
        EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
    }
}

TEST_F(AptManagerTest, TestPanelOperations) {
    MakeServices();
    LoadHub();
    rec().currentMoney = 5;
    manager().Add1KPixels();
    manager().Add10KPixels();
    EXPECT_EQ(rec().currentMoney, 11005);
    // Ten below the limit plus 10000 would overflow the signed field, so the addition has to stop
    // at INT32_MAX.
    rec().currentMoney = INT32_MAX - 10;
    manager().Add10KPixels();
    EXPECT_EQ(rec().currentMoney, INT32_MAX) << "held at the top, not wrapped";
    manager().ErasePixels();
    EXPECT_EQ(rec().currentMoney, 0);

    // Only the file goes: what is in memory stays.
    const std::string file = engine::Files::PersistentDataPath() + "/SaveData.dat";
    std::ofstream(file) << "bytes";
    rec().currentMoney = 70;
    rec().currentLevel = 9;
    manager().EraseSaveData();
    EXPECT_FALSE(std::filesystem::exists(file));
    // Of the two fields set above, the money goes from 70 to 0 and the level keeps its 9.
    EXPECT_EQ(rec().currentMoney, 0);
    EXPECT_EQ(rec().currentLevel, 9);
    manager().EraseSaveData();  // no file: nothing to do, nothing logged as an error

    Settings::SetInt("LastApartmentVisitLevel", 9);
    rec().currentXp = 40;
    const int before = saves;
    manager().EraseLevelData();
    // The key has to be absent, not merely 0. The level restarts at 1 and the experience at 0, and
    // the whole reset asks for a single save.
    EXPECT_FALSE(Settings::HasKey("LastApartmentVisitLevel"));
    EXPECT_EQ(rec().currentLevel, 1);
    EXPECT_EQ(rec().currentXp, 0);
    EXPECT_EQ(saves, before + 1);
}

TEST_F(AptManagerTest, RestartAndQuit) {
    MakeServices();
    LoadHub();
    WatchLoads();
    manager().RestartScene();
    // A restart needs no fade: two frames are enough. The listener was added after the first load,
    // so the 1 is the reload alone.
    tick(2);
    EXPECT_EQ(loadsOf("Apartment_1"), 1);
    manager().QuitGame();
    EXPECT_TRUE(engine::Application::quitRequested());
    // The request is static state and would otherwise still be set for a later test in the same
    // process.
    engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace velkor::test
