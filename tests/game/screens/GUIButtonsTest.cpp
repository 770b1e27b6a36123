// The run buttons on the real run scene: every handler forwards before its sound, the warning
// only on the two confirmations, the start button's pulse after its sound; and taps on the pause
// and dead-menu buttons reaching what they are for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "game/screens/GUIButtons.h"
#include "game/state/GlobalSceneController.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Rumble that notes what the interface sounds were doing when it came.
class RumbleProbe : public engine::RumbleOutput {
  public:
    // The probe is called from inside Rumble, so it sees the state at the very moment of the
    // pulse. What it captures by reference must outlive this output.
    explicit RumbleProbe(std::function<void()> probe) : probe_(std::move(probe)) {}
    // Reports a device that can rumble, so the pulse is sent here whatever the machine running the
    // test has.
    bool Available() override { return true; }
    void Rumble(const engine::RumblePulse&) override { probe_(); }

  private:
    std::function<void()> probe_;
};

// Fixture for the run scene's buttons. MakeServices prepares the record before the scene is
// loaded, Under finds buttons by their path, and ToLastStage goes through the whole dead menu by
// tapping.
class GUIButtonsTest : public ScreensTest {
  protected:
    GlobalGameController& MakeServices() {
        GlobalGameController& r = MakeRecord();
        // Created only when there is none yet, so a second call does not add another one. The
        // home, upgrades and customize buttons leave their destination in it.
        if (!GlobalSceneController::scenes)
            engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
        // Keeps reminders away: the tutorial counts as shown, and both counters are far above the
        // number of plays. A reminder opening on the last stage would cover the buttons to be
        // tapped.
        r.cheatTutorialShown = true;
        r.lastBoostsReminder = 1000;
        r.lastUpgradesReminder = 1000;
        // The start button's pulse is expected later, so vibration has to be on.
        r.vibrationEnabled = 1;
        return r;
    }
    // Looked up on each call because a restarted runtime has a new one. Use it only after Load,
    // since the result is not checked for null.
    GUIButtons& buttons() { return *engine::FindObjectOfType<GUIButtons>(); }
    // The dead menu's last stage, its restart button lit.
    void ToLastStage() {
        Load();
        StartRun();
        DieAndOpenDeadMenu();
        // Past the 2 s count and the short wait before the next button, which a tap needs to find
        // on screen.
        runFor(2.6);
        Tap(gui().deadScreenNextButton);
        // No missions are set up here, so the second stage offers its final button at once and
        // there is no experience count to wait for.
        runFor(1.0);
        Tap(gui().deadScreenNextFinalButton);
        runFor(1.6);
        ASSERT_TRUE(Shown(gui().deadScreenFinalRestartButton));
    }
    engine::Ref<engine::GameObject> Under(const engine::Ref<engine::GameObject>& root,
                                          const std::string& path) {
        // The path is relative to the root. A wrong path is recorded as a failure with its text,
        // and the caller gets null.
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    static std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(GUIButtonsTest, EveryHandlerForwardsThenPlaysItsSound) {
    MakeServices();
    Load();
    GUIButtons& b = buttons();
    ASSERT_TRUE(b.uiSelect && b.uiError);
    ASSERT_TRUE(b.uiSelect->clip() && b.uiError->clip());
    auto& haptics = engine::Runtime::Current().Service<engine::Haptics>();

    // With no target to reach, forwarding logs: what the sounds were doing at that moment shows
    // whether the forwarding came first.
    struct Moment {
        // The flag tells a moment that never came from one at which both sounds were silent.
        bool logged = false;
        bool selectPlaying = false;
        bool errorPlaying = false;
    } atForward, atPulse;
    // Each record overwrites the last, so what stays is the state at the latest message of a
    // press. The sink holds references to locals of this test and has to be removed before they
    // go.
    int sink = engine::Log::AddSink([&](const engine::LogRecord&) {
        atForward = {true, b.uiSelect->isPlaying(), b.uiError->isPlaying()};
    });
    haptics.SetOutput(std::make_unique<RumbleProbe>([&] {
        atPulse = {true, b.uiSelect->isPlaying(), b.uiError->isPlaying()};
    }));
    // Both targets are kept aside and then cleared in the record, so that a handler finds nothing
    // to forward to and logs instead. They are put back once the table is done.
    engine::Ref<GameManager> run = rec().theGameManager;
    engine::Ref<GUIManager> screens = rec().theGUIManager;
    rec().theGameManager.reset();
    rec().theGUIManager.reset();

    int warnings = 0;
    for (const GUIButtons::Row& row : GUIButtons::Table()) {
        SCOPED_TRACE(row.name);
        // Two unequal truth values mean exactly one of them is set: a row forwards either to the
        // run or to the screens, never to both or neither.
        EXPECT_NE(row.run == nullptr, row.screens == nullptr);
        // Sounds left over from the previous row would look as if they had started too early, so
        // both are stopped before each press.
        b.uiSelect->Stop();
        b.uiError->Stop();
        haptics.ClearRecorded();
        atForward = {};
        atPulse = {};

        b.Press(row.handler);

        // Without a message there was no forwarding to time, and the two checks that follow would
        // pass on their default values.
        ASSERT_TRUE(atForward.logged);
        EXPECT_FALSE(atForward.selectPlaying);
        EXPECT_FALSE(atForward.errorPlaying);
        const bool warning = row.sound == UISound::Warning;
        warnings += warning ? 1 : 0;
        // One sound or the other, never both: a warning replaces the select sound.
        EXPECT_EQ(b.uiError->isPlaying(), warning);
        EXPECT_EQ(b.uiSelect->isPlaying(), !warning);
        const bool pulse = row.sound == UISound::SelectThenPulse;
        // Ties the pulse to the start button in both directions: that row must have it and no
        // other row may.
        EXPECT_EQ(row.handler == GUIButtons::Handler::PopUpStartMenuStartButton, pulse);
        ASSERT_EQ(haptics.recorded().size(), pulse ? 1u : 0u);
        if (pulse) {
            EXPECT_EQ(haptics.recorded().front().cue, engine::HapticCue::Selection);
            // The select sound was already playing when the pulse came, which proves the order of
            // the two.
            EXPECT_TRUE(atPulse.selectPlaying);
        }
    }
    EXPECT_EQ(warnings, 2);
    // The table is indexed by the handler's number, so its rows must stay in the order of the
    // enum. A row moved on its own would give a button another one's action and sound.
    EXPECT_EQ(GUIButtons::Table()[static_cast<size_t>(GUIButtons::Handler::PauseMenuRestartButton)].sound,
              UISound::Warning);
    EXPECT_EQ(GUIButtons::Table()[static_cast<size_t>(GUIButtons::Handler::PauseMenuGoToApartmentButton)]
                  .sound,
              UISound::Warning);

    // A pop-up closed by name, with the select sound.
    rec().theGUIManager = screens;
    // A real GUIManager is needed again here, as the pop-up has to be open before it can be closed
    // by name.
    gui().OpenPopUp(gui().cheatsTutorial.get());
    b.uiSelect->Stop();
    b.HideGenericPopUp(gui().cheatsTutorial.get());
    EXPECT_FALSE(Shown(gui().cheatsTutorial));
    EXPECT_TRUE(b.uiSelect->isPlaying());
    rec().theGameManager = run;
    // The sink and the rumble probe both refer to locals of this test, so they are taken out
    // before it returns.
    engine::Log::RemoveSink(sink);
    haptics.SetOutput(nullptr);
}

TEST_F(GUIButtonsTest, ThePauseMenusButtonsReachTheirHandlers) {
    // The checks get the fixture as a parameter because they are written as lambdas that capture
    // nothing.
    struct Case {
        const char* what;
        std::vector<const char*> taps;  // button paths from the canvas, in order
        std::function<void(GUIButtonsTest&)> check;
    };
    const Case cases[] = {
        {"pause", {"PauseButton"}, [](GUIButtonsTest& t) {
             EXPECT_TRUE(t.rec().gamePaused);
             EXPECT_TRUE(Shown(t.gui().pauseMenu));
         }},
        {"resume", {"PauseButton", "PauseMenu/ResumeButton"}, [](GUIButtonsTest& t) {
             EXPECT_TRUE(Shown(t.gui().resumeMenu));
             // Resuming first shows a countdown; the game is running again only when 3.5 s have
             // passed.
             t.runFor(3.5);
             EXPECT_FALSE(t.rec().gamePaused);
         }},
        {"restart, then back", {"PauseButton", "PauseMenu/RestartButton", "RestartMenu/NoButton"},
         [](GUIButtonsTest& t) {
             EXPECT_FALSE(Shown(t.gui().restartMenu));
             EXPECT_TRUE(Shown(t.gui().pauseMenu));
         }},
        {"restart", {"PauseButton", "PauseMenu/RestartButton", "RestartMenu/YesButton"},
         [](GUIButtonsTest& t) {
             // The boost was switched on before the scene loaded, so finding it off shows that
             // confirming a restart gives it up.
             EXPECT_FALSE(t.rec().tripleJumpActive);
             EXPECT_TRUE(t.gm().beforeStart);
             EXPECT_TRUE(Shown(t.gui().startMenu));
         }},
        {"home, then back", {"PauseButton", "PauseMenu/QuitToMenuButton", "SafehouseMenu/NoButton"},
         [](GUIButtonsTest& t) {
             EXPECT_FALSE(Shown(t.gui().safehouseMenu));
             EXPECT_TRUE(Shown(t.gui().pauseMenu));
         }},
        {"home", {"PauseButton", "PauseMenu/QuitToMenuButton", "SafehouseMenu/YesButton"},
         [](GUIButtonsTest& t) {
             EXPECT_FALSE(t.rec().tripleJumpActive);
             EXPECT_EQ(SceneName(), "LoadingScene");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        // Set before Load, so the run starts with the boost already active.
        MakeServices().tripleJumpActive = true;
        Load();
        // Taken after Load, because a new scene brings its own canvas.
        engine::Ref<engine::GameObject> canvas = &rec().theCanvas->gameObject();
        Tap(Under(canvas, "StartMenu/StartButton"));
        runFor(0.6);
        // The pause button is of use only in a running game, so a start that failed ends the test
        // here rather than in a confusing later check.
        ASSERT_TRUE(rec().gameStarted);
        for (const char* path : c.taps) {
            Tap(Under(canvas, path));
            tick(20);  // the pop-ups' blocker fades on real time
        }
        c.check(*this);
    }
}

TEST_F(GUIButtonsTest, TheDeadMenusButtonsReachTheirHandlers) {
    struct Case {
        const char* what;
        // A path that starts with a slash is taken from the canvas instead, for pop-ups that lie
        // outside this panel.
        std::vector<const char*> taps;  // from the last stage's panel
        std::function<void(GUIButtonsTest&)> check;
    };
    const Case cases[] = {
        {"mode", {"DeadScreenFinal/NextRun/ChangeModeButton"},
         [](GUIButtonsTest& t) { EXPECT_EQ(t.rec().gameMode, 1); }},
        {"world", {"DeadScreenFinal/NextRun/ChangeWorldButton"},
         [](GUIButtonsTest& t) { EXPECT_EQ(t.rec().gameLevel, 1); }},
        {"restart", {"FinalRestartButton"}, [](GUIButtonsTest& t) {
             EXPECT_TRUE(t.gm().beforeStart);
             EXPECT_FALSE(t.rec().playerDead);
         }},
        {"home", {"DeadScreenFinal/GoToApartmentButton"}, [](GUIButtonsTest&) {
             EXPECT_TRUE(GlobalSceneController::scenes->goToApartment1);
             // Home and upgrades both lead to the loading scene, so the scene's name cannot tell
             // them apart; these flags can.
             EXPECT_FALSE(GlobalSceneController::scenes->goToUpgrades);
             EXPECT_EQ(SceneName(), "LoadingScene");
         }},
        {"upgrades", {"DeadScreenFinal/GoToUpgradesButton"}, [](GUIButtonsTest&) {
             EXPECT_TRUE(GlobalSceneController::scenes->goToUpgrades);
             EXPECT_EQ(SceneName(), "LoadingScene");
         }},
        {"customize", {"DeadScreenFinal/CustomizeButton"}, [](GUIButtonsTest&) {
             EXPECT_TRUE(GlobalSceneController::scenes->goToCustomize);
         }},
        {"boosts menu, then back", {"DeadScreenFinal/Boosts/AllBoostsButton",
                                    "/DeadScreenAllBoostsScreen/BackButton"},
         [](GUIButtonsTest& t) { EXPECT_FALSE(Shown(t.gui().deadScreenAllBoostsScreen)); }},
        {"boosts menu, triple jump", {"DeadScreenFinal/Boosts/AllBoostsButton",
                                      "/DeadScreenAllBoostsScreen/BuyTRIPLE JUMP"},
         [](GUIButtonsTest& t) {
             EXPECT_TRUE(t.rec().tripleJumpActive);
             // The exact balance, 350, shows that the boost was paid for once. The random boost
             // below costs 500 and leaves 500.
             EXPECT_EQ(t.rec().currentMoney, 1000 - 650);
             EXPECT_TRUE(Shown(t.gui().boostBoughtMenu));
         }},
        {"boosts menu, random, continue",
         {"DeadScreenFinal/Boosts/AllBoostsButton", "/DeadScreenAllBoostsScreen/BuyRandom",
          "/BoostBoughtMenu/ContinueButton"},
         [](GUIButtonsTest& t) {
             EXPECT_EQ(t.rec().currentMoney, 1000 - 500);
             EXPECT_TRUE(t.gui().activePopUpMenus().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        GlobalGameController& r = MakeServices();
        // Level 10 is past 6 and 8, where a new mode and a new world are announced, so the mode
        // and world buttons have something to change to.
        r.currentLevel = 10;
        r.currentMoney = 1000;
        ToLastStage();
        engine::Ref<engine::GameObject> canvas = &rec().theCanvas->gameObject();
        // The stage's panel is found as the parent of its restart button, so the paths in the
        // table begin at that button's siblings.
        engine::Ref<engine::GameObject> panel = gui().deadScreenFinalRestartButton->transform().parent()
                                                    ? &gui().deadScreenFinalRestartButton->transform()
                                                           .parent()
                                                           ->gameObject()
                                                    : nullptr;
        for (const char* path : c.taps) {
            std::string p = path;
            // "/BoostBoughtMenu/ContinueButton" loses its slash and is searched from the canvas,
            // while "FinalRestartButton" is searched from the panel.
            Tap(p[0] == '/' ? Under(canvas, p.substr(1)) : Under(panel, p));
            tick(20);
        }
        c.check(*this);
    }
}

TEST_F(GUIButtonsTest, StageOnesButtonsShareAndGoOn) {
    MakeServices();
    Load();
    StartRun();
    // A half point, to check the rounding: 321.5 must be shared as 322, not cut to 321.
    score().scoreCount = 321.5f;
    DieAndOpenDeadMenu();
    runFor(2.6);
    std::vector<std::string> shared;
    // Connected before the tap, so the text cannot be missed. The list is held by reference and
    // must live as long as the connection is used.
    gm().onShareScore.Connect(gui(), [&shared](std::string text) { shared.push_back(text); });
    Tap(gui().deadScreenShareButton);
    ASSERT_EQ(shared.size(), 1u);
    // Only the beginning of the text is compared; what comes after the tag is left open.
    EXPECT_EQ(shared[0].rfind("I scored 322 points in #Velkor! ", 0), 0u) << shared[0];
    // The picture is taken with the buttons hidden; they are back once it is shared.
    runFor(0.3);
    // The tap also proves that the hidden buttons have come back, since it needs the next button
    // on screen to reach the missions stage.
    Tap(gui().deadScreenNextButton);
    EXPECT_TRUE(Shown(gui().deadScreenObjectives));
}

}  // namespace
}  // namespace velkor::test
