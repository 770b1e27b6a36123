// A new player's first visit, once for each control scheme, from a fresh save: the first scene,
// its logo show, the intro comic, the hub, play, the tutorial played through by the scheme's own
// input, the run it hands on to, the dead menu, the hub, and a second play that goes straight to
// a run. Nothing but the mouse and the shake key moves the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/hub/AptGUIManager.h"
#include "game/run/GameManager.h"
#include "game/screens/GUIManager.h"
#include "tests/game/tutorial/SchemePlayer.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

// Sees each save request (with the tutorial's state then) and hands it on to the real routine,
// so the save file is written as without it.
class SeenSaves : public SaveWriter {
  public:
    std::vector<int> tutorialPassed;
    void Save(GlobalGameController& r, bool forceCloud) override {
        tutorialPassed.push_back(r.tutorialPassed);
        std::shared_ptr<SaveWriter> self = r.saveWriter;
        r.saveWriter.reset();
        r.SaveGame(forceCloud);
        r.saveWriter = self;
    }
};

struct Scheme {
    int control;  // the chooser's card
    int friends;  // what that card sets for the friend's power
};

class TutorialPlaythroughTest : public TutorialTest, public ::testing::WithParamInterface<Scheme> {
  protected:
    SchemePlayer hands{[this](int n) { tick(n); }};

    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    bool ArriveAt(const std::string& scene, double seconds = 12) {
        for (int f = 0; f < seconds * 60 && Active() != scene; ++f) tick();
        return Active() == scene;
    }
    // Frames until `done`, at most `seconds` of real time.
    template <class Done>
    bool Until(Done&& done, double seconds) {
        for (int f = 0; f < seconds * 60 && !done(); ++f) tick();
        return done();
    }
    // As Until, in the tutorial: what comes on the hero's row is shot as a player would, at a
    // player's pace.
    template <class Done>
    bool PlayUntil(Done&& done, double seconds) {
        const double end = engine::Time::unscaledTime() + seconds;
        double lastShot = -1;
        while (!done() && engine::Time::unscaledTime() < end) {
            const double now = engine::Time::unscaledTime();
            if (now - lastShot > kShotPause && SomethingToShootAhead()) {
                lastShot = now;
                hands.Do(Hand::Shoot);
            } else {
                tick();
            }
        }
        return done();
    }
    static constexpr double kShotPause = 0.35;
    AptGUIManager& hub() { return *rec().theAptGUIManager; }
    GUIManager& screens() { return *rec().theGUIManager; }

    // The hub's play button, then the mode menu's play.
    void PressPlay() {
        ASSERT_TRUE(Until([&] { return SchemePlayer::Shown(hub().mainButtons.get()); }, 5));
        runFor(1);  // the menus slide in
        hands.TapPath(hub().mainButtons.get(), "PlayButton");
        runFor(0.5);
        hands.TapPath(hub().gameModesMenu.get(), "Play");
    }

    // The page's task, done as the player would.
    void PlayPage(int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        switch (page) {
            case 1:  // jump
                runFor(0.3);
                hands.Do(Hand::Up);
                EXPECT_TRUE(tm().allowNextStep);
                break;
            case 2:  // jump, and again in the air
                runFor(0.3);
                hands.Do(Hand::Up);
                runFor(0.25);
                hands.Do(Hand::Up);
                EXPECT_TRUE(tm().allowNextStep);
                break;
            case 3:  // drop from the top row
                runFor(0.3);
                hands.Do(Hand::Down);
                EXPECT_TRUE(tm().allowNextStep);
                break;
            case 4:  // shoot
                runFor(0.3);
                hands.Do(Hand::Shoot);
                EXPECT_TRUE(tm().allowNextStep);
                break;
            case 9:
            case 10:  // the dash pickups,
            case 11:  // the powerup
            case 13:  // and the friend's cage lie in the hero's way
            case 12:  // closes by itself
                break;
            case 14:  // the friend's power, by a shake or its button
                runFor(0.3);
                hands.Do(Hand::Friend);
                ASSERT_TRUE(Until([&] { return tm().allowNextStep; }, 6))
                    << "the friend's power did not complete the page";
                break;
            default:  // a page read, closed by its Next button
                runFor(0.3);
                hands.Tap(gui().nextButton.get(), "the Next button");
                if (page < TutorialGUIManager::kLastPage) {
                    EXPECT_TRUE(tm().allowNextStep);
                }
                break;
        }
    }
};

TEST_P(TutorialPlaythroughTest, FromTheFirstSceneThroughTheTutorialToARunAndBackToTheHub) {
    const Scheme scheme = GetParam();
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    // The image effects would only slow the sanitised build down.
    engine::RenderSystem::Get().SetPostProcessingEnabled(false);
    ASSERT_TRUE(GlobalGameController::control);
    auto seen = std::make_shared<SeenSaves>();
    rec().saveWriter = seen;

    // The logo show plays out, the comic is skipped by its tap.
    ASSERT_TRUE(ArriveAt("IntroScene"));
    EXPECT_GE(engine::Time::time(), 7.9) << "the whole logo show is seen";
    ASSERT_TRUE(Until([] { return SchemePlayer::Shown(engine::GameObject::Find("TapToSkip")); }, 5));
    tick(2);  // laid out
    hands.Tap(engine::GameObject::Find("TapToSkip"), "TapToSkip");
    ASSERT_TRUE(ArriveAt("Apartment_1", 3));
    ASSERT_EQ(rec().tutorialPassed, 0) << "a fresh save";

    // No scheme stored yet: play opens the chooser, and its card starts the play.
    PressPlay();
    ASSERT_TRUE(Until([&] { return SchemePlayer::Shown(hub().controls.get()); }, 2));
    runFor(0.5);
    hands.TapPath(hub().controls.get(), "Scheme" + std::to_string(scheme.control));
    ASSERT_TRUE(ArriveAt("LoadingScene", 5));
    ASSERT_TRUE(ArriveAt("Tutorial_1"));
    ASSERT_EQ(rec().controlScheme, scheme.control);
    ASSERT_EQ(rec().friendsControlScheme, scheme.friends);

    // Every page opens by the hero's own running and its task is done by the scheme's input;
    // a page left undone, or a hero caught by an enemy, would rewind and never let the next
    // open in time.
    const size_t savesBefore = seen->tutorialPassed.size();
    for (int page = 0; page <= TutorialGUIManager::kLastPage; ++page) {
        ASSERT_TRUE(PlayUntil([&] { return gui().currentTutorialPage >= page; }, 30))
            << "page " << page << " did not open; at page " << gui().currentTutorialPage;
        ASSERT_EQ(gui().currentTutorialPage, page);
        PlayPage(page);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(ArriveAt("LoadingScene", 5));
    EXPECT_EQ(rec().tutorialPassed, 1);
    ASSERT_EQ(seen->tutorialPassed.size(), savesBefore + 1) << "the tutorial saves once";
    EXPECT_EQ(seen->tutorialPassed.back(), 1);

    // The run it hands on to: started by its button, ended by the world, home from the dead menu.
    ASSERT_TRUE(ArriveAt("Endless_1"));
    EXPECT_FALSE(rec().tutorialActive);
    runFor(1);
    hands.TapPath(&rec().theCanvas->gameObject(), "StartMenu/StartButton");
    ASSERT_TRUE(Until([&] { return rec().gameStarted; }, 2));
    ASSERT_TRUE(Until([&] { return rec().theGameManager->deadMenuOn; }, 240))
        << "the run never ended";
    hands.TapWhenShown(screens().deadScreenNextButton.get(), "the dead menu's next", 10);
    hands.TapWhenShown(screens().deadScreenNextFinalButton.get(), "the dead menu's last next", 10);
    hands.TapPath(&rec().theCanvas->gameObject(), "DeadMenu/DeadPanel/DeadScreenFinal/GoToApartmentButton");
    ASSERT_TRUE(ArriveAt("Apartment_1"));
    EXPECT_EQ(rec().timesPlayed, 1);

    // Passed once: the next play goes straight to a run.
    PressPlay();
    ASSERT_TRUE(ArriveAt("LoadingScene", 5));
    ASSERT_TRUE(ArriveAt("Endless_1"));
    EXPECT_EQ(rec().tutorialPassed, 1);
}

INSTANTIATE_TEST_SUITE_P(EachScheme, TutorialPlaythroughTest,
                         ::testing::Values(Scheme{0, 0}, Scheme{1, 0}, Scheme{2, 0},
                                           Scheme{3, 1}),
                         [](const ::testing::TestParamInfo<Scheme>& info) {
                             return "Scheme" + std::to_string(info.param.control) + "Friends" +
                                    std::to_string(info.param.friends);
                         });

}  // namespace
}  // namespace velkor::test
