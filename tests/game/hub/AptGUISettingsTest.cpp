// The hub's settings half on a small hand-made hub: the menus its builder makes, a record, the
// sound service and the English table. The toggles' stored settings, the scheme chooser and its
// first choice, the statistics lines, the unlocks by level, the per-frame indicators, the language
// reload, and a picture of the settings menu and the statistics page (under VELKOR_LOOKS_DIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/progression/QuestManager.h"
#include "game/scenes/AptBuild.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "game/scenes/AptTuning.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;
using engine::Settings;
using G = GlobalGameController;
using Gui = AptGUIManager;

// Stands up a small hub in memory and drives the settings half of AptGUIManager by direct calls,
// without touch input. Make creates the record, the sound service and the English table, then the
// hub's objects, and passes them through `build` to the menu builder, which fills the pages the
// tests look up on `gui`. A test then toggles, opens or presses something and compares three
// places: the live fields, the stored Settings, and the active flags, texts or alphas of the
// pages. Make has to run first in each test, because the pointers below are null until then.
class AptGUISettingsTest : public HeadlessTest {
  protected:
    // The hub's settings half as its builder makes it, over a record with nothing stored.
    void Make(std::function<void(G&)> before = {}) {
        // The record gets its save writer at once, so even a save made during the hub's own start
        // would land in `saves`.
        rec = GameObject::Create("GlobalGameController")->AddComponent<G>();
        rec->saveWriter = std::make_shared<SaveCounter>(saves);
        sound = GameObject::Create("GlobalSoundController")->AddComponent<GlobalSoundController>();
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadLocalizedText("localizedText_en.json");
        // The hook runs after the record, sound and text table exist but before any hub component
        // does. Levels, scores or modes set here are therefore in place for everything the hub
        // reads while starting; set after Make, they would miss what is read only once.
        if (before) before(*rec);
        canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
        GameObject* hub = GameObject::Create("AptManager");
        manager = hub->AddComponent<AptManager>();
        gui = hub->AddComponent<Gui>();
        camera = GameObject::Create("HubCamera")->AddComponent<AptCameraController>();
        gui->theAptManager = manager;
        gui->theAptCameraController = camera;
        gui->touchBlocker = &engine::DefaultControls::CreateTouchBlocker(canvas->transform())
                                 ->gameObject();
        gui->touchBlocker->SetActive(false);
        // The builder gets all it works with through this struct, so its pointers are filled in
        // before the call below.
        build.tuning = &tuning;
        build.record = rec;
        build.canvas = canvas;
        build.manager = manager;
        build.gui = gui;
        BuildAptSettingsMenus(build);
        tick(2);
        // The settings start is called by hand and last, when the pages exist and two frames have
        // passed.
        gui->StartSettings();
    }
    // Presses a button of one of the built pages as the player would.
    static void Press(const Gui::Object& page, const char* button) {
        // The flag takes in inactive children too, which lets a test press a button on a page that
        // is not open. The first button with exactly this name has its click event invoked
        // directly; a missing name fails the test but does not stop it.
        for (auto* b : page->GetComponentsInChildren<engine::Button>(true))
            if (b->name() == button) return b->onClick.Invoke();
        ADD_FAILURE() << "no button " << button;
    }
    // An unset reference counts as not shown. Only the object's own flag is read, not its
    // parents', so a mode button can be Shown while the menu that holds it is closed.
    static bool Shown(const Gui::Object& o) { return o && o->activeSelf(); }
    // Scales the 0 to 1 alpha to 0 to 255, so a dimmed button stored as 120/255, about 0.47,
    // compares with 120. The object must carry an Image.
    static float Alpha(const Gui::Object& o) {
        return o->GetComponent<engine::Image>()->color.a * 255.0f;
    }
    // The text of a statistics line by its name.
    std::string Line(const std::string& field) {
        // Rows and texts are matched by position: the text of rows[i] is statTexts[i]. Changing
        // the order of one without the other would make this return a neighbour's line.
        auto rows = Gui::StatRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].field == field) return gui->statTexts[i]->text;
        ADD_FAILURE() << "no line " << field;
        return "";
    }

    // The fixture owns none of these components; they belong to the game objects made in Make and
    // are never deleted here.
    G* rec = nullptr;
    GlobalSoundController* sound = nullptr;
    engine::Canvas* canvas = nullptr;
    AptManager* manager = nullptr;
    Gui* gui = nullptr;
    AptCameraController* camera = nullptr;
    // `build` keeps a pointer to this, so it has to stay a member rather than a local of Make.
    AptTuning tuning;
    AptBuild build;
    // Gains one entry for each save of the record, so an empty vector means that no save took
    // place.
    std::vector<bool> saves;
};

// Flips each switch twice and rereads the store after each flip, so a value that was set but not
// flushed is caught in both directions.
TEST_F(AptGUISettingsTest, EachSwitchStoresAndFlushesItsSettingOnAnEmptyStore) {
    struct Case {
        const char* key;
        std::function<void()> toggle;
        // Read through a function because the value must be fetched anew after each toggle.
        std::function<int()> field;
    };
    Make();
    const std::vector<Case> cases = {
        {"ShowFPS", [&] { gui->ToggleFrameCounter(); }, [&] { return rec->frameCounterActive; }},
        {"CameraShake", [&] { gui->ToggleCameraShake(); }, [&] { return rec->cameraShakeActive; }},
        {"PostProcessing", [&] { gui->TogglePostProcessing(); }, [&] { return rec->postProcessingActive; }},
        {"Vibration", [&] { gui->ToggleVibration(); }, [&] { return rec->vibrationEnabled; }},
        {"MuteMusic", [&] { gui->MuteMusic(); }, [&] { return sound->muteMusicActive; }},
        {"MuteEverything", [&] { gui->MuteEverything(); }, [&] { return sound->muteEverythingActive; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Nothing stored but what the hub's start wrote back: its defaults, 0 or 1.
        const int start = c.field();
        ASSERT_TRUE(start == 0 || start == 1);
        // The fallback here is 0, so a switch that starts at 0 passes even if its key is absent,
        // while one that starts at 1 must really be stored. The later reads fall back to -1, which
        // no switch holds, so there a missing key fails.
        ASSERT_EQ(Settings::GetInt(c.key, 0), start);
        c.toggle();
        EXPECT_EQ(c.field(), 1 - start);
        Settings::Reload();  // what reached the file, not what is in memory
        EXPECT_EQ(Settings::GetInt(c.key, -1), 1 - start);
        // The second flip puts the switch back as it was found, which keeps the cases independent.
        // Music left muted, for instance, would be cleared in memory when MuteEverything is
        // switched off again.
        c.toggle();
        EXPECT_EQ(c.field(), start);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt(c.key, -1), start);
    }
    EXPECT_FALSE(Settings::HasKey("ControlScheme")) << "no switch stores a scheme";
    EXPECT_TRUE(saves.empty()) << "the switches save no game";
}

TEST_F(AptGUISettingsTest, VibrationPlaysOneSampleOnlyWhenTurnedOn) {
    Make();
    auto& haptics = runtime().Service<engine::Haptics>();
    struct Case {
        int before, after;
        size_t samples;
    };
    // The third case starts from 2, the value the refresh shows as not supported. Toggling takes
    // it to 0, just as it does for 1, and plays nothing.
    for (const Case c : {Case{0, 1, 1}, Case{1, 0, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(c.before);
        // The recorded list keeps growing over the cases, so only the difference from this count
        // belongs to the toggle under test.
        const size_t played = haptics.recorded().size();
        rec->vibrationEnabled = c.before;
        gui->ToggleVibration();
        EXPECT_EQ(rec->vibrationEnabled, c.after);
        EXPECT_EQ(Settings::GetInt("Vibration", -1), c.after);
        // Asserted rather than expected, because back() below needs at least one recorded sample.
        ASSERT_EQ(haptics.recorded().size() - played, c.samples);
        if (c.samples) {
            EXPECT_EQ(haptics.recorded().back().cue, engine::HapticCue::MediumImpact);
        }
    }
}

// In memory the pair (music, everything) goes from (1,0) to (1,1) to (0,0), while the store ends
// at (1,0). The two are meant to differ after the last toggle, so writing the cleared music flag
// back to the store would break this.
TEST_F(AptGUISettingsTest, UnmutingEverythingClearsTheMusicFlagButNotTheStoredOne) {
    Make();
    gui->MuteMusic();
    ASSERT_EQ(sound->muteMusicActive, 1);
    gui->MuteEverything();
    EXPECT_EQ(sound->muteEverythingActive, 1);
    EXPECT_EQ(sound->muteMusicActive, 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    gui->MuteEverything();
    EXPECT_EQ(sound->muteEverythingActive, 0);
    EXPECT_EQ(sound->muteMusicActive, 0) << "cleared in memory, as the hub's next load restores";
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Settings::GetInt("MuteMusic", -1), 1) << "the stored music choice stays";
    EXPECT_EQ(Settings::GetInt("MuteEverything", -1), 0);
}

TEST_F(AptGUISettingsTest, SchemesStoreBothValuesAndOnlyTheThirdForcesTheFriendButton) {
    Make();
    struct Case {
        std::function<void()> choose;
        // friendsBefore is the opposite of the expected result, so a scheme that left the friend
        // setting alone would fail: schemes 0 to 2 must turn 1 into 0, and scheme 3 must turn 0
        // into 1.
        int friendsBefore, scheme, friends;
    };
    const std::vector<Case> cases = {{[&] { gui->ToggleControlScheme0(); }, 1, 0, 0},
                          {[&] { gui->ToggleControlScheme1(); }, 1, 1, 0},
                          {[&] { gui->ToggleControlScheme2(); }, 1, 2, 0},
                          {[&] { gui->ToggleControlScheme3(); }, 0, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        rec->friendsControlScheme = c.friendsBefore;
        gui->ToggleControlsShow();  // the chooser is open when a scheme is picked
        ASSERT_TRUE(Shown(gui->controls));
        c.choose();
        EXPECT_EQ(rec->controlScheme, c.scheme);
        EXPECT_EQ(rec->friendsControlScheme, c.friends);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("ControlScheme", -1), c.scheme);
        EXPECT_EQ(Settings::GetInt("FriendsControlScheme", -1), c.friends);
        EXPECT_FALSE(Shown(gui->controls)) << "a choice closes the chooser";
        EXPECT_EQ(gui->activePopUpsCount, 0);
    }
    // The last case left the friend setting at 1, so this single toggle has to bring it to 0, in
    // memory and in the store.
    gui->ToggleFriendsControlScheme();
    EXPECT_EQ(rec->friendsControlScheme, 0);
    EXPECT_EQ(Settings::GetInt("FriendsControlScheme", -1), 0);
}

TEST_F(AptGUISettingsTest, ClosingTheFirstTimeChooserWithoutAChoiceEndsTheFirstChoice) {
    // The table's one scene has an empty builder, so a scene change made while leaving for the run
    // would build nothing.
    engine::SceneManager::SetBuildTable({{"LoadingScene", [] {}}});
    Make();
    // The play button with no stored scheme opens the chooser and marks the first choice.
    gui->ToggleControlsShow();
    // Set by hand, since this test does not go through the play button.
    gui->controlsActiveFirstTime = true;
    // A choice made then closes it, clears the mark and leaves for the run.
    gui->ToggleControlScheme1();
    EXPECT_FALSE(Shown(gui->controls));
    EXPECT_FALSE(gui->controlsActiveFirstTime);
    EXPECT_TRUE(manager->leaving());

    // Opened the same way, then closed by the back key (the top pop-up closes).
    gui->ToggleControlsShow();
    gui->controlsActiveFirstTime = true;
    // back() is the pop-up opened last, here the chooser. This way of closing goes neither through
    // a scheme choice nor through the chooser's own toggle, so the mark has to be cleared on this
    // path as well.
    gui->ClosePopUp(gui->activePopUpMenus().back().get(), false);
    EXPECT_FALSE(gui->controlsActiveFirstTime) << "a later choice must not start a run";
    // From the settings it now opens and closes as a plain pop-up.
    gui->ToggleControlsShow();
    EXPECT_TRUE(Shown(gui->controls));
    gui->ToggleControlsShow();
    EXPECT_FALSE(Shown(gui->controls));
    EXPECT_EQ(gui->activePopUpsCount, 0);
}

// Each value is picked to expose one way of losing digits or rounding wrongly. The texts are
// written by a direct call and can be read while the page stays closed.
TEST_F(AptGUISettingsTest, StatisticsLinesPrintExactWholeNumbersAndTheirUnits) {
    Make([](G& r) {
        r.highScore = 1.0e9f;  // would print in exponent form as a plain float
        r.hcHighScore = 2.5f;  // halves go to the even neighbour
        r.rmHighScore = 3.5f;
        // Kept in metres and shown in kilometres with three decimals: 12345.6 / 1000 = 12.3456,
        // printed as 12.346.
        r.totalDistanceRan = 12345.6f;
        r.totalShots = 9;
        // Seven hits from nine shots is 77.777... percent, which the line rounds to two decimals
        // as 77.78.
        r.totalEnemyHits = 7;
        r.lifetimeScore = (int64_t{1} << 53) + 1;  // no float or double holds it
        // Another half: 1234 is the even neighbour, so the line shows 1234 and not 1235.
        r.maxRunDistance = 1234.5f;
        r.totalTimesJumped = 42;
        r.totalFriendShooterSaved = 3;
        r.timesCheckedStats = 4;
    });
    gui->UpdateStatsText();
    EXPECT_EQ(Line("highScoreText"), "1000000000");
    EXPECT_EQ(Line("highScoreHcText"), "2");
    EXPECT_EQ(Line("highScoreRmText"), "4");
    EXPECT_EQ(Line("totalDistanceText"), "DISTANCE RUN: 12.346 KM");
    EXPECT_EQ(Line("totalAccuracyText"), "ACCURACY: 77.78%");
    EXPECT_EQ(Line("lifetimeScoreText"), "TOTAL SCORE: 9007199254740993");
    EXPECT_EQ(Line("maxRunDistance"), "LONGEST RUN: 1234 M");
    EXPECT_EQ(Line("totalJumpsText"), "JUMPS: 42");
    // This line is a caption alone, with no number after it; the count has its own line below.
    EXPECT_EQ(Line("friendShooterText"), "LASER FRIEND");
    EXPECT_EQ(Line("friendShooterSavedText"), "SAVED: 3");
    EXPECT_EQ(Line("friendRunnerSavedText"), "SAVED: 0");
    EXPECT_EQ(Line("timesCheckedStatsText"), "STATS CHECKED: 4");
    // Sweeps every line, including those not checked by name above, for a number in exponent form
    // or a text key the English table does not hold.
    for (const engine::Ref<engine::Text>& t : gui->statTexts) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text.find("e+"), std::string::npos) << t->text;
        EXPECT_EQ(t->text.find("TEXT NOT FOUND"), std::string::npos) << t->name();
    }
}

TEST_F(AptGUISettingsTest, AccuracyWithNoShotIsZeroAndDecimalsFollowTheDeviceSeparator) {
    Make([](G& r) { r.totalDistanceRan = 12345.6f; });
    gui->decimalSeparator = ',';
    gui->UpdateStatsText();
    // With zero shots there is nothing to divide by, and the line still has to print a plain 0. A
    // whole result carries no decimals, so the comma shows only in the distance below.
    EXPECT_EQ(Line("totalAccuracyText"), "ACCURACY: 0%");
    EXPECT_EQ(Line("totalDistanceText"), "DISTANCE RUN: 12,346 KM");
    // A label is joined with a colon and a space, and the unit follows the number directly. With
    // an empty label the colon goes too, so -7 stands alone.
    EXPECT_EQ(Gui::StatLine("A", {.isReal = true, .real = 0.125}, "%", ','), "A: 0,125%");
    EXPECT_EQ(Gui::StatLine("", {.whole = -7}, "", '.'), "-7");
}

TEST_F(AptGUISettingsTest, OpeningTheStatisticsCountsSavesAndRereadsOnlyTheLiveLines) {
    Make([](G& r) { r.totalTimesJumped = 5; });
    engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    // The missions line counts the entries of this list, so blank quests are enough: two entries
    // give 2.
    QuestManager::instance->completedQuests.assign(2, Quest{});
    gui->ToggleStats();
    EXPECT_TRUE(Shown(gui->stats));
    EXPECT_EQ(rec->timesCheckedStats, 1);
    EXPECT_EQ(saves, std::vector<bool>{false});
    // Already 1 on the first visit, so the visit has to be counted before the lines are written.
    EXPECT_EQ(Line("timesCheckedStatsText"), "STATS CHECKED: 1");
    EXPECT_EQ(Line("objectivesCompletedText"), "MISSIONS DONE: 2");
    // Taken once per visit: a total that changes now is not shown; the live lines follow on the
    // open page's next redraw (every tenth frame of the refresh).
    rec->totalTimesJumped = 99;
    QuestManager::instance->completedQuests.assign(3, Quest{});
    // Ten calls span one full cycle of the redraw, so it happens once wherever the frame counter
    // stood before.
    for (int i = 0; i < 10; ++i) gui->UpdateSettings();
    EXPECT_EQ(Line("objectivesCompletedText"), "MISSIONS DONE: 3");
    EXPECT_EQ(Line("totalJumpsText"), "JUMPS: 5");
    gui->ToggleStats();
    EXPECT_FALSE(Shown(gui->stats));
    EXPECT_EQ(rec->timesCheckedStats, 1) << "closing counts nothing";
}

TEST_F(AptGUISettingsTest, TheStatisticsAchievementIsReportedAtTheHundredAndTwentyEighthVisit) {
    // Two visits short of the goal, so the test sees one visit that must not report and then the
    // one that must.
    Make([](G& r) { r.timesCheckedStats = 126; });
    auto& service = runtime().Service<engine::LocalGamesService>();
    // A fresh folder keeps achievements unlocked by other runs out of the service's list.
    service.SetFolder(MakeTempDir("games"));
    rec->gPGHandler = GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
    tick(2);  // the silent sign-in is asked for and answered
    ASSERT_TRUE(rec->gPGHandler->isAuthenticated());
    const std::string id = games::AndroidId(games::Info(games::Achievement::StatsNerd).slot);
    // Each call first advances a frame, giving the report time to reach the service, and then
    // searches the whole unlocked list for the id.
    auto unlocked = [&] {
        tick();
        for (const auto& a : service.UnlockedAchievements())
            if (a == id) return true;
        return false;
    };
    gui->ToggleStats();  // visit 127
    EXPECT_FALSE(unlocked());
    // This toggle closes the page and counts nothing, which is why three toggles make only two
    // visits.
    gui->ToggleStats();
    gui->ToggleStats();  // visit 128
    EXPECT_EQ(rec->timesCheckedStats, 128);
    EXPECT_TRUE(unlocked());
}

TEST_F(AptGUISettingsTest, TheBuiltButtonsReachTheirOperations) {
    Make([](G& r) { r.currentLevel = 20; });
    struct Case {
        const char* button;
        std::function<bool()> done;
    };
    const std::vector<Case> cases = {
        {"ShowFPS", [&] { return rec->frameCounterActive == 1; }},
        {"MuteEverything", [&] { return sound->muteEverythingActive == 1; }},
        {"FriendsControlScheme", [&] { return rec->friendsControlScheme == 1; }},
        {"ControlScheme", [&] { return Shown(gui->controls); }},
        {"Language", [&] { return Shown(gui->language); }},
        {"Statistics", [&] { return Shown(gui->stats); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The settings page has not been opened at this point; its buttons are pressed all the
        // same. The last three cases leave the chooser, the language page and the statistics open,
        // and the presses after the loop close them.
        Press(gui->settings, c.button);
        EXPECT_TRUE(c.done());
    }
    Press(gui->controls, "Scheme2");
    EXPECT_EQ(rec->controlScheme, 2);
    EXPECT_FALSE(Shown(gui->controls));
    Press(gui->language, "LanguageBack");
    EXPECT_FALSE(Shown(gui->language));
    Press(gui->stats, "Back");
    EXPECT_FALSE(Shown(gui->stats));
    // Opened first, so that Back has something to close and the check after it is not true from
    // the start.
    gui->OpenMenu(gui->settings.get());
    Press(gui->settings, "Back");
    EXPECT_FALSE(Shown(gui->settings));
    gui->OpenGameModeMenu();
    Press(gui->gameModesMenu, "Close");
    EXPECT_FALSE(Shown(gui->gameModesMenu));
    // Each way of closing has to lower the count as its opening raised it; a leftover here would
    // mean that one of these buttons closes its page without doing so.
    EXPECT_EQ(gui->activePopUpsCount, 0);
    runFor(0.5);  // the blocker fades out on real time
    EXPECT_FALSE(gui->touchBlocker->activeSelf());
}

TEST_F(AptGUISettingsTest, UnlocksFollowTheLevelAcrossEachBoundary) {
    struct Case {
        int level;
        bool hardcore, rage, vaporwave;
        const char* doubleBlock;  // "locked", "buy" or "upgrade"
        const char* tripleBlock;
    };
    // The levels sit on both sides of each step: hardcore opens at 6, vaporwave at 8, double coins
    // at 9, rage at 12 and triple coins at 15. A limit moved by one changes the result of at least
    // one row.
    const Case cases[] = {
        {5, false, false, false, "locked", "locked"}, {6, true, false, false, "locked", "locked"},
        {7, true, false, false, "locked", "locked"},  {8, true, false, true, "locked", "locked"},
        {9, true, false, true, "buy", "locked"},      {11, true, false, true, "buy", "locked"},
        {12, true, true, true, "buy", "locked"},      {14, true, true, true, "buy", "locked"},
        {15, true, true, true, "buy", "buy"},
    };
    Make();
    // The upgrades menu's blocks, stood in for here.
    Gui::Object* blocks[] = {&gui->doubleCoinsLockedMenu, &gui->buyDoubleCoinsMenu,
                             &gui->upgradeDoubleCoinsMenu, &gui->tripleCoinsLockedMenu,
                             &gui->buyTripleCoinsMenu, &gui->upgradeTripleCoinsMenu};
    for (Gui::Object* b : blocks) *b = GameObject::Create("Block");
    // Joins the names of all shown blocks in a group of three, so two shown together read as
    // "lockedbuy" and none as an empty string; both fail the comparison. Groups start at 0 for
    // double coins and at 3 for triple coins, so the order of `blocks` matters.
    auto block = [&](int first) -> std::string {
        const char* names[] = {"locked", "buy", "upgrade"};
        std::string shown;
        for (int i = 0; i < 3; ++i)
            if (Shown(*blocks[first + i])) shown += names[i];
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        rec->currentLevel = c.level;
        // Changing the level in the record moves nothing by itself; these three calls apply it to
        // the buttons and blocks.
        gui->SetUpGameModeButtons();
        gui->SetUpGameLevelButtons();
        gui->UpdatePixelUpgrades();
        EXPECT_EQ(Shown(gui->hardcoreGMButton), c.hardcore);
        // The locked twin must be the exact opposite, so a player sees one of the two and never
        // both or neither.
        EXPECT_EQ(Shown(gui->hardcoreGMLockedButton), !c.hardcore);
        EXPECT_EQ(Shown(gui->rageGMButton), c.rage);
        EXPECT_EQ(Shown(gui->rageGMLockedButton), !c.rage);
        EXPECT_EQ(Shown(gui->vaporwaveGLButton), c.vaporwave);
        EXPECT_EQ(Shown(gui->vaporwaveGLLockedButton), !c.vaporwave);
        EXPECT_EQ(block(0), c.doubleBlock);
        EXPECT_EQ(block(3), c.tripleBlock);
    }
    // Bought upgrades show only their upgrade block, at any level.
    rec->currentLevel = 1;
    rec->doubleCoinsBought = rec->tripleCoinsBought = 1;
    gui->UpdatePixelUpgrades();
    EXPECT_EQ(block(0), "upgrade");
    EXPECT_EQ(block(3), "upgrade");
}

TEST_F(AptGUISettingsTest, TheStartUnlocksHalfASecondLaterAndOnlyTheChosenButtonsAreLit) {
    Make([](G& r) {
        // The first level at which rage is open, so the chosen mode's button can appear once the
        // delay is over.
        r.currentLevel = 12;
        r.gameMode = 2;
        r.gameLevel = 1;
    });
    EXPECT_FALSE(Shown(gui->rageGMButton)) << "unlocked 0.5 s after the start";
    runFor(0.6);
    ASSERT_TRUE(Shown(gui->rageGMButton));
    EXPECT_FLOAT_EQ(Alpha(gui->rageGMButton), 255);
    EXPECT_FLOAT_EQ(gui->rageGMButtonText->color.a * 255, 255);
    // Buttons that are not chosen are dimmed to 120 of 255, and their texts and borders with them.
    EXPECT_FLOAT_EQ(Alpha(gui->normalGMButton), 120);
    EXPECT_FLOAT_EQ(gui->normalGMButtonText->color.a * 255, 120);
    EXPECT_FLOAT_EQ(Alpha(gui->hardcoreGMButton), 120);
    EXPECT_FLOAT_EQ(Alpha(gui->vaporwaveGLButton), 255);
    EXPECT_FLOAT_EQ(Alpha(gui->vaporwaveGLBorder), 255);
    EXPECT_FLOAT_EQ(Alpha(gui->regularGLButton), 120);
    EXPECT_FLOAT_EQ(Alpha(gui->regularGLBorder), 120);
    // Remembered so the check below can tell that lighting the other buttons leaves the locked
    // one's alpha as it was.
    const float lockedAlpha = Alpha(gui->vaporwaveGLLockedButton);
    // Only the record changes here; opening the menu is what moves the light from vaporwave to
    // regular.
    rec->gameLevel = 0;
    gui->OpenGameModeMenu();
    EXPECT_TRUE(Shown(gui->gameModesMenu));
    EXPECT_FLOAT_EQ(Alpha(gui->regularGLButton), 255);
    EXPECT_FLOAT_EQ(Alpha(gui->vaporwaveGLButton), 120);
    EXPECT_FLOAT_EQ(Alpha(gui->vaporwaveGLLockedButton), lockedAlpha) << "never touched";
    gui->CloseGameModeMenu();
    EXPECT_FALSE(Shown(gui->gameModesMenu));
}

TEST_F(AptGUISettingsTest, TheRefreshShowsEachIndicatorByItsValue) {
    Make();
    struct Case {
        int vibration;
        bool enabled, disabled, notSupported;
    };
    // The order matters. Value 7 changes nothing, so it is expected to show what 2 left behind;
    // placed after 1, it would show the enabled and disabled marks instead. Value 1 keeps both of
    // those on, so the disabled mark alone does not mean off.
    for (const Case c : {Case{0, false, true, false}, Case{1, true, true, false},
                         Case{2, false, false, true}, Case{7, false, false, true}}) {
        SCOPED_TRACE(c.vibration);  // any other value leaves the trio as it was
        rec->vibrationEnabled = c.vibration;
        gui->UpdateSettings();
        EXPECT_EQ(Shown(gui->toggleVibrationEnabled), c.enabled);
        EXPECT_EQ(Shown(gui->toggleVibrationDisabled), c.disabled);
        EXPECT_EQ(Shown(gui->toggleVibrationNotSupported), c.notSupported);
    }
    // Two switches are set and two left at 0, so the four checks below prove that each mark
    // follows its own field.
    rec->cameraShakeActive = 1;
    sound->muteEverythingActive = 1;
    gui->UpdateSettings();
    EXPECT_TRUE(Shown(gui->toggleCameraShakeEnabled));
    EXPECT_FALSE(Shown(gui->toggleFrameEnabled));
    EXPECT_TRUE(Shown(gui->toggleMuteEnabled));
    EXPECT_FALSE(Shown(gui->toggleMusicEnabled));

    // The scheme labels follow only while the settings menu is shown.
    rec->controlScheme = 2;
    rec->friendsControlScheme = 1;
    gui->UpdateSettings();
    // Taken after a refresh with the menu closed, when the label must not have followed the record
    // yet. The same refresh with the menu open then has to show it.
    const bool before = Shown(gui->controlSchemeButtonTextButtonsB);
    gui->OpenMenu(gui->settings.get());
    gui->UpdateSettings();
    EXPECT_FALSE(before);
    EXPECT_TRUE(Shown(gui->controlSchemeButtonTextButtonsB));
    EXPECT_FALSE(Shown(gui->controlSchemeButtonTextSwipe));
    EXPECT_FALSE(Shown(gui->controlSchemeButtonTextButtonsA));
    EXPECT_FALSE(Shown(gui->controlSchemeButtonTextButtonsC));
    EXPECT_TRUE(Shown(gui->friendsControlsButtonTextButtons));
    EXPECT_FALSE(Shown(gui->friendsControlsButtonTextShake));
}

TEST_F(AptGUISettingsTest, ANewLanguageReloadsTheHubOnceFadedAndReady) {
    // Starts at -1 because the first load below also runs the builder and brings it to 0; from
    // then on it counts reloads only.
    int reloads = -1;
    bool readyAtReload = false;
    engine::SceneManager::SetBuildTable({{"Apartment_1", [&] {
        ++reloads;
        // Noted while the scene is being built, since readiness seen after the run would not prove
        // that the reload waited for it. With no localization manager left there is nothing to
        // wait for, and that counts as ready.
        readyAtReload = !LocalizationManager::instance || LocalizationManager::instance->GetIsReady();
    }}});
    // The scene is loaded before Make, so this first load cannot take the test's hub away with it.
    engine::SceneManager::LoadScene(0);
    tick();
    ASSERT_EQ(reloads, 0);
    Make();
    gui->OpenMenu(gui->settings.get());
    gui->ToggleLanguageShow();
    ASSERT_TRUE(Shown(gui->language));
    ASSERT_TRUE(Shown(gui->languageBackButton));
    LocalizationManager::instance->LoadLocalizedText("localizedText_de.json");
    gui->NewLanguageChosen();
    EXPECT_FALSE(Shown(gui->languageBackButton));
    // Half faded and with fadeOut not set, the routine has to keep waiting: the pages stay open
    // and no reload happens in these frames.
    camera->alphaOut = 0.5f;
    tick(3);
    EXPECT_TRUE(Shown(gui->language)) << "waits for the fade";
    EXPECT_TRUE(Shown(gui->settings));
    EXPECT_EQ(reloads, 0);
    // The pages and the camera outlive the reload here, so what the routine did can be seen.
    engine::DontDestroyOnLoad(&canvas->gameObject());
    engine::DontDestroyOnLoad(&camera->gameObject());
    // Copies of the references, because `gui` itself is not kept over the reload and must not be
    // used after it.
    const Gui::Object language = gui->language, settings = gui->settings;
    camera->fadeOut = true;
    // Starts the fade close to its end, so one second is enough for the rest of it and the reload.
    camera->alphaOut = 0.95f;
    runFor(1.0);
    EXPECT_EQ(reloads, 1) << "reloaded once, by the hub's own build index";
    EXPECT_TRUE(readyAtReload);
    // Checks that both pages are still there before their flags are read.
    ASSERT_TRUE(language && settings);
    EXPECT_FALSE(language->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(camera->fadeOut);
}

// A picture of each page for the README and the eye; kept under VELKOR_LOOKS_DIR when set.
TEST_F(AptGUISettingsTest, TheHubsSettingsPagesDrawInThePalette) {
    Make([](G& r) {
        r.vibrationEnabled = 1;
        r.highScore = 48210;
        r.timesPlayed = 87;
        r.totalDistanceRan = 93412.4f;
        r.totalShots = 1210;
        r.totalEnemyHits = 703;
        // Just above 2147483647, the largest signed 32-bit value, so the picture shows a total
        // that needs 64 bits.
        r.lifetimeScore = 2147483650LL;
        r.totalTimesJumped = 4512;
    });
    rec->cameraShakeActive = 1;
    // Switched off so that effects cannot add colours of their own to the count below.
    engine::RenderSystem::Get().SetPostProcessingEnabled(false);
    auto picture = [&](const char* name) {
        // The marks are refreshed by hand first, then two frames are run so the framebuffer holds
        // the page just opened.
        gui->UpdateSettings();
        tick(2);
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        if (const char* dir = std::getenv("VELKOR_LOOKS_DIR")) {
            // The picture is written only when the variable is set, and then a failed write fails
            // the test.
            EXPECT_TRUE(fb.SavePNG(std::string(dir) + "/" + name + ".png"));
        }
        std::set<engine::Pixel> colours;
        // Alpha is forced to full, so 0x00102030 and 0xff102030 count as one colour and only
        // visible differences add to the set.
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) colours.insert(fb.Get(x, y) | 0xff000000u);
        return colours.size();
    };
    gui->OpenMenu(gui->settings.get());
    EXPECT_GE(picture("hub_settings"), 5u) << "panels, switches and words are drawn";
    // Each page is closed before the next one opens, so no picture holds the page before it.
    gui->CloseMenu(gui->settings.get());
    gui->ToggleStats();
    EXPECT_GE(picture("hub_statistics"), 5u);
    gui->ToggleStats();
    gui->ToggleControlsShow();
    EXPECT_GE(picture("hub_controls"), 5u);
    gui->ToggleControlsShow();
    // At level 9 hardcore and vaporwave are open and rage is still locked, so the picture shows
    // both kinds of button.
    rec->currentLevel = 9;
    gui->SetUpGameModeButtons();
    gui->SetUpGameLevelButtons();
    gui->OpenGameModeMenu();
    EXPECT_GE(picture("hub_game_modes"), 5u);
    gui->CloseGameModeMenu();
    gui->ToggleLanguageShow();
    EXPECT_GE(picture("hub_language"), 5u);
}

}  // namespace
}  // namespace velkor::test
