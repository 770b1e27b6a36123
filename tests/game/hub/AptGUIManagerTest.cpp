// The hub's menus half on a hand-made hub: the menus and the pop-up stack over the touch
// blocker, the back key's order, the apartment slide and its first-visit pop-up, the rate and
// feedback prompts with their saved flag, the login label, the links and the test panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "game/audio/GlobalSoundController.h"
#include "game/hub/AptCameraController.h"
#include "game/hub/AptGUIManager.h"
#include "game/hub/AptManager.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/services/GPGHandler.h"
#include "game/services/ShareScreenshot.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "tests/game/progression/MissionFixture.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor {
namespace {

using engine::GameObject;

// Builds the hub's menus onto a hand-made record, camera and interface, then presses their buttons
// by calling the manager's methods directly. Make must run before a test touches gui, record,
// camera or filter, since it creates them and then runs one frame. Results are read from the
// objects' active flags, the record's menu and prompt flags, the stored settings, the number of
// saves and the addresses handed to the link opener. Tests that loop over cases restart the
// runtime and call Make again, which replaces the fixture's pointers. The last tests pass altered
// copies of the build to the validator and count colours in the drawn frame.
class AptGUIManagerTest : public test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // With launching off, a pressed link starts no browser or mail program, while its address
        // can still be read from the opener's list.
        engine::Runtime::Current().Service<engine::UrlOpener>().SetLaunch(false);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }

    // The record, the camera, the flow and the interface, then the menus built onto them.
    void Make() {
        // The text table is loaded before BuildAptMenus runs, and only when no manager stands yet.
        if (!LocalizationManager::instance)
            GameObject::Create("LocalizationManager")
                ->AddComponent<LocalizationManager>()
                ->LoadLocalizedText("localizedText_en.json");
        auto* g = GameObject::Create("GlobalGameController");
        record = g->AddComponent<GlobalGameController>();
        g->AddComponent<GlobalSoundController>();
        // The counter reports into the fixture's vector, so saves.size() is the number of times
        // the record was saved.
        record->saveWriter = std::make_shared<test::SaveCounter>(saves);
        GameObject* cam = GameObject::Create("Apartment Camera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraEffects>();
        camera = cam->AddComponent<AptCameraController>();
        GameObject* hub = GameObject::Create("AptManager");
        AptManager* manager = hub->AddComponent<AptManager>();
        gui = GameObject::Create("AptGUIManager")->AddComponent<AptGUIManager>();
        gui->theAptCameraController = camera;
        GameObject* music = GameObject::Create("MenuMusic");
        music->AddComponent<engine::AudioSource>();
        filter = music->AddComponent<engine::AudioHighPassFilter>();
        // Off at the start, so a test that finds the filter on knows that the menus switched it.
        filter->SetEnabled(false);
        gui->menuMusicHpFilter = filter;

        build = AptBuild{};  // nothing of an earlier runtime's scene
        // The build holds a pointer, not a copy: a test that changes tuning before Make, as the
        // one with the empty link does, has its change used by the menus.
        build.tuning = &tuning;
        build.record = record;
        build.canvas = engine::DefaultControls::CreateCanvas("ApartmentCanvas");
        build.camera = cam;
        build.manager = manager;
        build.gui = gui;
        BuildAptMenus(build);
        // One frame lets the start steps run before a test presses anything.
        tick();
    }

    // An object under a hidden parent counts as not shown, and so does an unset reference. Tests
    // that want only the object's own flag read activeSelf instead.
    bool Shown(const AptGUIManager::Object& o) const { return o && o->activeInHierarchy(); }
    bool BlockerFading() {
        auto* a = gui->touchBlocker->GetComponent<engine::Animator>();
        return a && a->GetBool("fadeOut");
    }
    std::vector<std::string>& Opened() {
        return const_cast<std::vector<std::string>&>(
            engine::Runtime::Current().Service<engine::UrlOpener>().opened());
    }

    // build.tuning points at this member, so it has to live as long as build does.
    AptTuning tuning;
    AptBuild build;
    std::vector<bool> saves;
    GlobalGameController* record = nullptr;
    AptCameraController* camera = nullptr;
    AptGUIManager* gui = nullptr;
    engine::AudioHighPassFilter* filter = nullptr;
};

TEST_F(AptGUIManagerTest, PopUpsStackOverTheBlockerWhichGoesOnRealTimeAfterTheLast) {
    Make();
    engine::Time::SetTimeScale(0);  // the blocker's fade is on real time
    gui->OpenPopUp(gui->quitMenu.get());
    gui->OpenPopUp(gui->rateGamePrompt.get());
    gui->OpenPopUp(gui->rateGamePrompt.get());  // already open: not pushed twice
    // Three calls, two entries. A pop-up pushed twice would need a further Cancel before the
    // blocker could go.
    EXPECT_EQ(gui->activePopUpsCount, 2);
    EXPECT_TRUE(Shown(gui->touchBlocker));

    gui->Cancel();
    EXPECT_FALSE(Shown(gui->rateGamePrompt)) << "the top one";
    EXPECT_TRUE(Shown(gui->quitMenu));
    EXPECT_TRUE(Shown(gui->touchBlocker));
    // The fade may start only when the stack is empty; here the quit confirmation is still open
    // beneath the one that closed.
    EXPECT_FALSE(BlockerFading());

    gui->Cancel();
    EXPECT_EQ(gui->activePopUpsCount, 0);
    EXPECT_TRUE(BlockerFading());
    // Together with the 0.1 below this brackets the fade: the blocker is still there after 0.3 s
    // and gone by 0.4 s. The time scale is 0, so a fade on game time would not end.
    runFor(0.3);
    EXPECT_TRUE(Shown(gui->touchBlocker)) << "still fading";
    runFor(0.1);
    EXPECT_FALSE(Shown(gui->touchBlocker));

    // Closing what is not open changes nothing; a pop-up opened during the fade keeps the blocker.
    gui->ClosePopUp(gui->quitMenu.get(), false);
    EXPECT_EQ(gui->activePopUpsCount, 0);
    gui->OpenPopUp(gui->quitMenu.get());
    gui->ClosePopUp(gui->quitMenu.get(), false);
    // Part of the way into the fade, with the hiding of the blocker still to come.
    runFor(0.2);
    gui->OpenPopUp(gui->notEnoughMoney.get());
    // 0.2 + 0.5 = 0.7 s after the close, well past the end of the first fade. A hide left over
    // from that close would have removed the blocker under the new pop-up.
    runFor(0.5);
    EXPECT_TRUE(Shown(gui->touchBlocker));
    EXPECT_FALSE(BlockerFading());
}

TEST_F(AptGUIManagerTest, BackKeyTakesTheFirstMatchingCase) {
    // The functions take the manager as an argument because the table is made before Make runs,
    // and every case gets a new manager.
    struct Case {
        const char* what;
        std::function<void(AptGUIManager&)> before;
        std::function<void(AptGUIManager&)> check;
    };
    // A case sets up one state, gets a single Cancel and checks what that one press did. The first
    // case shows the order at work: with both a menu and a pop-up open, only the pop-up goes, and
    // anyMenuActive stays set.
    const Case cases[] = {
        {"a pop-up over a menu closes the pop-up only",
         [](AptGUIManager& g) {
             g.OpenMenu(g.credits.get());
             g.OpenPopUp(g.quitMenu.get());
         },
         [](AptGUIManager& g) {
             EXPECT_EQ(g.activePopUpsCount, 0);
             EXPECT_TRUE(g.credits->activeSelf());
             EXPECT_TRUE(g.anyMenuActive);
         }},
        {"the test panel closes, and the main buttons come back",
         [](AptGUIManager& g) { g.ToggleTest(); },
         [](AptGUIManager& g) {
             EXPECT_FALSE(g.testActive);
             EXPECT_FALSE(g.test->activeSelf());
             EXPECT_TRUE(g.mainButtons->activeSelf());
             EXPECT_FALSE(g.anyMenuActive);
             EXPECT_FALSE(Record()->menuEnabled);
         }},
        {"an open menu closes",
         [](AptGUIManager& g) { g.ToggleUpgrades(); },
         [](AptGUIManager& g) {
             EXPECT_FALSE(g.upgrades->activeSelf());
             EXPECT_FALSE(g.anyMenuActive);
             EXPECT_FALSE(g.activeMenu);
             EXPECT_FALSE(Record()->menuEnabled);
         }},
        {"on the main buttons the quit confirmation opens",
         [](AptGUIManager&) {},
         [](AptGUIManager& g) {
             EXPECT_TRUE(g.quitMenu->activeSelf());
             EXPECT_EQ(g.activePopUpsCount, 1);
         }},
        {"while the apartment slides the quit confirmation opens",
         [](AptGUIManager& g) { g.ToggleApartment(); },
         [](AptGUIManager& g) {
             EXPECT_TRUE(g.quitMenu->activeSelf());
             // ToggleApartment sets this flag at once, while the slide is still running. The back
             // key therefore has to look at the movement too, or it would turn the view round in
             // the middle of the slide.
             EXPECT_TRUE(g.apartmentActive);
         }},
        {"in the apartment at rest the view slides back",
         [](AptGUIManager& g) {
             // A stored level makes this a later visit. Without it the end of the slide would open
             // the tutorial pop-up, and Cancel would close that instead of sliding back.
             engine::Settings::SetInt("LastApartmentVisitLevel", 1);
             g.ToggleApartment();
             // Called by hand in place of the animation's end, which brings the view to rest.
             g.ApartmentAnimationFinished();
         },
         [](AptGUIManager& g) {
             EXPECT_FALSE(g.apartmentActive);
             // Leaving is a slide as well: the apartment is no longer active at once, but the
             // movement flag and the global touch blocker stay on until the animation is reported
             // finished.
             EXPECT_TRUE(g.apartmentMoving);
             EXPECT_FALSE(g.quitMenu->activeSelf());
             EXPECT_TRUE(g.globalTouchBlocker->activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        // The opener belongs to the runtime that was just replaced, so launching has to be turned
        // off again on the new one.
        engine::Runtime::Current().Service<engine::UrlOpener>().SetLaunch(false);
        // Removes keys stored by an earlier case or test, such as the visit level, which would
        // change what the apartment does.
        engine::Settings::DeleteAll();
        Make();
        c.before(*gui);
        gui->Cancel();  // one press, one step
        c.check(*gui);
    }
}

TEST_F(AptGUIManagerTest, BackKeyTwiceOnTheMainButtonsOpensAndClosesTheQuitConfirmation) {
    Make();
    gui->Cancel();
    EXPECT_TRUE(Shown(gui->quitMenu));
    // The second press finds the confirmation on the pop-up stack, and that case comes before the
    // one for the main buttons, so it closes instead of opening again.
    gui->Cancel();
    EXPECT_FALSE(Shown(gui->quitMenu));
    EXPECT_EQ(gui->activePopUpsCount, 0);
}

TEST_F(AptGUIManagerTest, MenusSwitchTheCameraAndTheMenuFlag) {
    Make();
    gui->ToggleCredits();
    EXPECT_TRUE(Shown(gui->credits));
    // The manager keeps the open menu here as well as in its flags; the back key test expects it
    // to be empty again after a close.
    EXPECT_EQ(gui->activeMenu.get(), gui->credits.get());
    EXPECT_TRUE(record->menuEnabled);
    gui->ToggleCredits();
    EXPECT_FALSE(Shown(gui->credits));
    EXPECT_FALSE(record->menuEnabled);

    // Over the apartment the skins are heard unfiltered; closing them filters the music again.
    gui->apartmentActive = true;
    // Apartment flag and filter are set by hand to the state that a slide in leaves behind, so no
    // animation is needed here.
    filter->SetEnabled(true);
    gui->ToggleCustomize();
    EXPECT_TRUE(Shown(gui->customize));
    EXPECT_FALSE(filter->enabled());
    gui->ToggleCustomize();
    EXPECT_TRUE(filter->enabled());

    gui->SwitchToPixelUpgrades();
    // The upgrades menu itself has not been opened in this test, so the tabs' own flags are read;
    // Shown would also depend on their parents.
    EXPECT_TRUE(gui->pixelUpgrades->activeSelf());
    EXPECT_FALSE(gui->powerupUpgrades->activeSelf());
    EXPECT_TRUE(gui->pixelUpgradesActive);
    gui->SwitchToPowerupUpgrades();
    EXPECT_TRUE(gui->powerupUpgrades->activeSelf());
    EXPECT_TRUE(gui->powerupUpgradesButtonChosen->activeSelf());
    EXPECT_FALSE(gui->pixelUpgradesButtonChosen->activeSelf());
}

TEST_F(AptGUIManagerTest, FirstApartmentVisitShowsTheTutorialPopUpInsteadOfTheFurniture) {
    Make();
    // The missing key is what makes this a first visit, so the test stops here if an earlier value
    // is still stored.
    ASSERT_FALSE(engine::Settings::HasKey("LastApartmentVisitLevel"));
    gui->ToggleApartment();
    EXPECT_TRUE(filter->enabled());
    // Input is blocked for the length of the slide, and the blocker must go again when the
    // animation ends, or the tutorial pop-up could not be pressed.
    EXPECT_TRUE(Shown(gui->globalTouchBlocker));
    EXPECT_TRUE(gui->apartmentMoving);
    gui->ApartmentAnimationFinished();
    EXPECT_TRUE(Shown(gui->aptTutorialStart));
    EXPECT_FALSE(Shown(gui->globalTouchBlocker));
    EXPECT_FALSE(gui->apartmentMoving);
    gui->DisableAptStartTutorial();
    EXPECT_FALSE(Shown(gui->aptTutorialStart));
    // The tutorial is counted on the same stack as the other pop-ups, so its own closing method
    // has to bring the count back to 0 too.
    EXPECT_EQ(gui->activePopUpsCount, 0);

    // Out again: the filter is off. A later visit goes straight to the furniture.
    gui->ToggleApartment();
    gui->ApartmentAnimationFinished();
    EXPECT_FALSE(filter->enabled());
    // Stored by hand, so that the next visit counts as a later one whatever the first visit wrote.
    engine::Settings::SetInt("LastApartmentVisitLevel", 2);
    gui->ToggleApartment();
    gui->ApartmentAnimationFinished();
    EXPECT_FALSE(Shown(gui->aptTutorialStart));
    EXPECT_EQ(gui->activePopUpsCount, 0);
}

TEST_F(AptGUIManagerTest, RateAndFeedbackAnswersKeepOrClearTheSavedFlag) {
    // Method pointers let one loop drive both menus. In the row "rate now", ShowRateGameMenu
    // replaces the prompt, RateNow closes the menu, clears the flag, saves once and opens the
    // store link.
    struct Case {
        const char* what;
        void (AptGUIManager::*opens)();
        void (AptGUIManager::*answers)();
        bool flagAfter;
        const char* link;  // opened, or empty
    };
    const Case cases[] = {
        {"rate now", &AptGUIManager::ShowRateGameMenu, &AptGUIManager::RateNow, false,
         "market://details?id=com.velkor.game"},
        {"rate later", &AptGUIManager::ShowRateGameMenu, &AptGUIManager::RateLater, true, ""},
        {"close rate", &AptGUIManager::ShowRateGameMenu, &AptGUIManager::CloseRateGameMenu, true, ""},
        {"rate never", &AptGUIManager::ShowRateGameMenu, &AptGUIManager::RateNever, false, ""},
        {"feedback now", &AptGUIManager::ShowLeaveFeedbackMenu, &AptGUIManager::FeedbackNow, false,
         "mailto:feedback@velkor.game?subject=Velkor%20feedback"},
        {"feedback later", &AptGUIManager::ShowLeaveFeedbackMenu, &AptGUIManager::FeedbackLater,
         true, ""},
        {"feedback never", &AptGUIManager::ShowLeaveFeedbackMenu, &AptGUIManager::FeedbackNever,
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        engine::Runtime::Current().Service<engine::UrlOpener>().SetLaunch(false);
        // The vector belongs to the fixture and survives the restart, so saves from the previous
        // row would be counted again.
        saves.clear();
        Make();
        gui->ShowRateGamePrompt();
        AptGUIManager& g = *gui;
        (g.*c.opens)();
        EXPECT_FALSE(Shown(gui->rateGamePrompt)) << "the prompt gives way";
        // The prompt leaves the stack as the menu enters it, so the count stays at 1 and does not
        // rise to 2.
        EXPECT_EQ(gui->activePopUpsCount, 1);
        (g.*c.answers)();
        EXPECT_EQ(gui->activePopUpsCount, 0);
        // The feedback rows are checked against the same flag as the rating rows: a final answer
        // in either menu stops the prompt from returning. "Later" and a plain close leave it set
        // and save nothing.
        EXPECT_EQ(record->showRateGamePrompt, c.flagAfter);
        EXPECT_EQ(saves.size(), c.flagAfter ? 0u : 1u) << "a cleared flag is saved at once";
        const auto& opened = engine::Runtime::Current().Service<engine::UrlOpener>().opened();
        if (*c.link) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.link);
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(AptGUIManagerTest, RatePromptComesFourGameSecondsLaterOnlyWhileTheFlagIsSet) {
    Make();
    gui->RateGamePrompt();
    // 3.9 s is too early and 3.9 + 0.2 = 4.1 s is late enough, which pins the delay to 4 s within
    // a tenth of a second.
    runFor(3.9);
    EXPECT_FALSE(Shown(gui->rateGamePrompt));
    runFor(0.2);
    EXPECT_TRUE(Shown(gui->rateGamePrompt));
    // Closed here, so that the last check cannot find the prompt left open by the first half.
    gui->CloseRateGamePrompt();

    record->showRateGamePrompt = false;
    gui->RateGamePrompt();
    // Longer than the 4.1 s after which the prompt had appeared above, so its absence is due to
    // the flag and not to the wait.
    runFor(4.5);
    EXPECT_FALSE(Shown(gui->rateGamePrompt));
}

TEST_F(AptGUIManagerTest, LoginLabelFollowsEverySignInChange) {
    auto& service = runtime().Service<engine::LocalGamesService>();
    // The profile is written before the handler exists, so the test starts with a known player who
    // is signed out.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(service.folder() + "/profile.json",
                                               R"({"userName": "neon_rider", "signedIn": false})"));
    service.SetFolder(service.folder());
    Make();
    auto* handler = GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
    // The handler joins the record only after the menus are built, so the label has to pick it up
    // later and cannot rely on finding it at build time.
    record->gPGHandler = handler;
    tick(2);
    ASSERT_FALSE(handler->isAuthenticated());
    // Sign-in changes are given 2.1 s to reach the label, here and after every later step.
    runFor(2.1);
    const std::string notSignedIn = gui->gPGNotSignedInTextString->text;
    // If this text were empty, a label that was not filled in at all would pass the comparison
    // below.
    ASSERT_FALSE(notSignedIn.empty());
    EXPECT_EQ(gui->gPGLoginText->text, notSignedIn);

    // Signed in from the games menu's prompt.
    gui->GameCenterMenu();
    // The same button leads to two places: signed out it asks the player to sign in, signed in it
    // opens the games menu, as the second press further down shows.
    EXPECT_TRUE(Shown(gui->signInPromptAndoid));
    gui->ConfirmSignInPromptAndroid();
    EXPECT_FALSE(Shown(gui->signInPromptAndoid));
    runFor(2.1);
    ASSERT_TRUE(handler->isAuthenticated());
    // The profile's "neon_rider" appears in capitals on the label.
    EXPECT_EQ(gui->gPGLoginText->text, "NEON_RIDER");

    // The menu names the player; signing out there brings the label back.
    gui->GameCenterMenu();
    EXPECT_TRUE(Shown(gui->gPGMenu));
    EXPECT_EQ(gui->gPGMenuLoginText->text, gui->gPGMenuLoginTextString->text + " NEON_RIDER");
    gui->SignOut();
    EXPECT_FALSE(Shown(gui->gPGMenu));
    runFor(2.1);
    EXPECT_EQ(gui->gPGLoginText->text, notSignedIn);

    // Signs in on the handler directly, without the menus, so the label has to follow the
    // handler's state and not the buttons that were pressed.
    handler->SignIn();
    runFor(2.1);
    EXPECT_EQ(gui->gPGLoginText->text, "NEON_RIDER") << "the second sign-in shows too";
}

TEST_F(AptGUIManagerTest, AnEmptyLinkOpensNothingAndLogs) {
    // Only this one address is emptied. The website link pressed afterwards shows that the opener
    // still records, so the empty list before it means something.
    tuning.links.twitter.clear();
    Make();
    gui->QuorrelTwitter();
    EXPECT_TRUE(log().Contains("no address for the Twitter page", engine::LogLevel::Warning));
    EXPECT_TRUE(Opened().empty());
    gui->QuorrelWebsite();
    // The size is asserted first because the next line reads the first entry.
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], tuning.links.website);
}

TEST_F(AptGUIManagerTest, MoneyLabelsLeavingAndScreenshotsAndTheTestPanel) {
    Make();
    record->currentMoney = 1234;
    tick();
    // Without a label in the list the loop below would check nothing and still pass.
    ASSERT_GE(gui->currentPixelsTexts.size(), 1u);
    for (const auto& t : gui->currentPixelsTexts)
        EXPECT_EQ(t->text, gui->currentPixelsString->text + " 1234");
    // The test panel's label has a fixed English prefix, while the labels above take theirs from
    // the localized string.
    EXPECT_EQ(gui->currentPixelsTestText->text, "PIXELS: 1234");

    // The capture's signals hide what must not be in the picture, and bring it back.
    ASSERT_NE(build.share, nullptr);
    ASSERT_FALSE(gui->stuffToDisableForScreenshot.empty());
    // Emitted by hand: no picture is taken, only the hiding and showing tied to the two signals is
    // checked.
    build.share->onPrepareForScreenshot.Emit();
    for (const auto& o : gui->stuffToDisableForScreenshot) EXPECT_FALSE(o->activeSelf());
    build.share->onScreenshotDone.Emit();
    for (const auto& o : gui->stuffToDisableForScreenshot) EXPECT_TRUE(o->activeSelf());

    // This intro and the tutorial flag are set to 1 first, so that the resets below have something
    // to undo. The other intro keys are not set by this test.
    engine::Settings::SetInt("HammerMet", 1);
    record->tutorialPassed = 1;
    gui->ToggleTest();
    EXPECT_TRUE(Shown(gui->test));
    EXPECT_FALSE(Shown(gui->mainButtons));
    EXPECT_TRUE(record->menuEnabled);
    gui->ResetEnemyIntros();
    for (const char* key : {"ZededMet", "HammerMet", "HackMet", "MikeMet", "CyberghostMet",
                            "EvilZudizMet", "PrismMet"}) {
        EXPECT_TRUE(engine::Settings::HasKey(key)) << key;
        // The default of 7 would come back for a missing key, so a 0 here was really stored.
        EXPECT_EQ(engine::Settings::GetInt(key, 7), 0) << key;
    }
    gui->ResetTutorial();
    EXPECT_EQ(record->tutorialPassed, 0);
    // One save counted over the opening of the panel and both resets.
    EXPECT_EQ(saves.size(), 1u);
    // The open panel hides the main buttons itself and keeps menuEnabled on, so it is closed
    // first; otherwise the hidden buttons below would say nothing about ChangeScene.
    gui->ToggleTest();

    gui->ChangeScene();
    EXPECT_FALSE(Shown(gui->mainButtons));
    EXPECT_TRUE(Shown(gui->loadingScreen));
    EXPECT_FALSE(record->menuEnabled);
}

TEST_F(AptGUIManagerTest, TheValidatorRefusesALinkThatCouldNotOpen) {
    Make();
    // The unchanged tuning has to pass first, or the counts of problems below could not be put
    // down to the changed link.
    EXPECT_TRUE(CheckAptMenus(build).empty());
    struct Case {
        std::string AptLinksTuning::*field;
        const char* value;
        const char* message;  // empty: accepted
    };
    // An empty link is accepted because pressing it only logs a warning. The refused web values
    // have no scheme, use http, or contain a space; the refused mail values have no @ or carry a
    // query after the address.
    const Case cases[] = {
        {&AptLinksTuning::twitter, "", ""},
        {&AptLinksTuning::twitter, "twitter.com/velkorgame", "links.twitter"},
        {&AptLinksTuning::video1, "http://velkor.game/v", "links.video1"},
        {&AptLinksTuning::website, "https://velkor.game/ x", "links.website"},
        {&AptLinksTuning::feedbackMail, "feedback.velkor.game", "links.feedbackMail"},
        {&AptLinksTuning::feedbackMail, "a@velkor.game?cc=b@x.y", "links.feedbackMail"},
    };
    for (const Case& c : cases) {
        AptTuning t = tuning;
        // The dot binds tighter than the pointer to member, so this writes the chosen field of
        // t.links.
        t.links.*c.field = c.value;
        AptBuild b = build;
        // The copied build points at this round's local tuning, so neither may be used after the
        // round; the fixture's own build and tuning stay unchanged.
        b.tuning = &t;
        const auto problems = CheckAptMenus(b);
        if (!*c.message) {
            EXPECT_TRUE(problems.empty()) << c.value;
            continue;
        }
        // Exactly one problem: the changed field is reported once, and no other field is reported
        // with it.
        ASSERT_EQ(problems.size(), 1u) << c.value;
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }
    AptBuild bare = build;
    // Only the manager is swapped for an empty one; the rest of the copied build is still filled
    // in, so the complaints must come from the manager's unset references.
    bare.gui = GameObject::Create("Bare")->AddComponent<AptGUIManager>();
    EXPECT_FALSE(CheckAptMenus(bare).empty()) << "nothing built";
}

// The main view and the customize menu, kept under $VELKOR_HUB_PICTURES when it is set.
TEST_F(AptGUIManagerTest, PicturesOfTheMainViewAndAMenu) {
    Make();
    record->currentMoney = 4200;
    tick(3);
    engine::RenderSystem& rs = engine::RenderSystem::Get();
    // Counts exact matches only, with alpha forced to opaque before comparing. Pixels where the
    // colour is blended with another at an edge do not count, so the thresholds below are lower
    // limits and not areas.
    auto count = [&rs](engine::Pixel colour) {
        const engine::Framebuffer& fb = rs.framebuffer();
        int n = 0;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) n += (fb.Get(x, y) | 0xff000000u) == colour;
        return n;
    };
    auto keep = [this](const std::string& name) {
        std::string dir = dataDir();
        if (const char* d = std::getenv("VELKOR_HUB_PICTURES")) dir = d;
        const std::string path = dir + "/" + name;
        engine::ScreenCapture::CaptureScreenshot(path);
        // The capture needs a further frame, so the file is looked for only after this tick.
        tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    };
    const engine::Pixel mint = engine::PixelFromHex(0x5ef2c2);
    const engine::Pixel pink = engine::PixelFromHex(0xff7eb6);
    const int mintOnMain = count(mint);
    EXPECT_GT(mintOnMain, 200) << "the play button's frame and the icons";
    keep("hub_main.png");

    // Taken before the menu opens, so the check below measures the pink that the menu adds and not
    // what the main view already had.
    const int pinkOnMain = count(pink);
    gui->ToggleCustomize();
    runFor(0.5);  // past the camera's static
    EXPECT_GT(count(pink), pinkOnMain + 400) << "the customize menu's pink frame";
    EXPECT_LT(count(mint), mintOnMain) << "the menu covers the main buttons";
    keep("hub_customize.png");
}

}  // namespace
}  // namespace velkor
