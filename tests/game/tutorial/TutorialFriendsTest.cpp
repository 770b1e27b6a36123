// The powerup page, the cage page and the friend page on the real scene: the cage settling and
// freeing the friend behind the meet card, the friend's power on real time, the dog shield and
// the grace after it, pauses in the middle of both, and the friend page's low runner.
#include <cstdint>
#include <vector>

#include "engine/core/Find.h"
#include "game/audio/GlobalSoundController.h"
#include "game/companions/DogController.h"
#include "game/companions/FriendController.h"
#include "game/companions/MeetFriendController.h"
#include "game/scenes/TutorialParts.h"
#include "game/tutorial/TutorialFriendsCageController.h"
#include "game/tutorial/TutorialLowrunController.h"
#include "game/tutorial/TutorialMiscController.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

using engine::Time;

// Fixture for the companion pages. The accessors look their objects up on every call, so nothing
// is held over when a test loads the scene again. The helpers build on each other: FreeTheFriend
// opens page 13 and lets the hero run into the cage, and ReachTheFriendPage waits for the meet
// card to go before it opens page 14. All of them need Load() first.
class TutorialFriendsTest : public TutorialTest {
  public:
    TutorialMiscController& misc() { return *rec().tutorialMiscController; }
    DogController& dog() { return *rec().theDogController; }
    TutorialFriendsCageController* Cage() {
        return engine::FindObjectOfType<TutorialFriendsCageController>();
    }
    FriendController* Friend() {
        // The cast gives null when the object is not a FriendController, so the cage test asserts
        // it before reading a position.
        return dynamic_cast<FriendController*>(misc().Friend(FriendPower::kRolling));
    }
    engine::GameObject& Card() { return *gui().meetFriendScreens.at(FriendPower::kRolling); }

    // Runs frames until `done` holds, at most `seconds` of real time; whether it held.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no tick. The
        // limit counts frames rather than game time, so a wait also ends while the time scale is
        // 0.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            tick();
        }
        // Catches a condition that became true in the very last frame.
        return done();
    }

    // The camera where it follows the hero, as after a run through the pages (the pages opened
    // by moving the hero leave it behind, catching up on slowed time).
    void FrameTheHero() {
        // Only x is moved, to 6.33 units ahead of the hero; height and depth stay as the camera
        // had them.
        engine::Vector3 c = cam().transform().position();
        cam().transform().SetPosition({heroPos().x + 6.33f, c.y, c.z});
    }

    // Opens the cage page and runs the hero into its cage.
    void FreeTheFriend() {
        OpenPage(13);
        TutorialFriendsCageController* cage = Cage();
        ASSERT_NE(cage, nullptr);
        const engine::Vector3 at = cage->transform().position();
        // The hero starts 1.5 units short of the cage and must get there by running, so the real
        // contact frees the friend. The cage going inactive is the sign that it happened.
        PlaceHero(at.x - 1.5f, at.y + 0.1f);
        ASSERT_TRUE(RunUntil([&] { return !cage->gameObject().activeSelf(); }, 60))
            << "the hero reached the cage";
    }

    // Frees the friend, waits for the card to leave and opens the friend page.
    void ReachTheFriendPage() {
        FreeTheFriend();
        // The card needs 0.5 + 1.5 + 0.35 = 2.35 s of real time, well inside the 4 s limit. Time
        // stands still while it is up, so page 14 is opened only afterwards.
        ASSERT_TRUE(RunUntil([&] { return !Card().activeSelf(); }, 4));
        OpenPage(14);
        FrameTheHero();
        // The friend has to survive the change of page, because the power tests start from here.
        ASSERT_TRUE(rec().friendActive);
    }
};

TEST_F(TutorialFriendsTest, TheCageSettlesIntoAKinematicTriggerHalfASecondAfterLanding) {
    Load();
    TutorialFriendsCageController* cage = Cage();
    ASSERT_NE(cage, nullptr);
    // Every enable settles it again, lifted or not.
    cage->gameObject().SetActive(false);
    // Lifted 2 units while inactive, so that enabling it starts a real fall.
    engine::Vector3 at = cage->transform().position();
    cage->transform().SetPosition({at.x, at.y + 2, at.z});
    cage->gameObject().SetActive(true);
    // While it falls the cage must be solid and dynamic: a trigger would pass through the floor
    // instead of landing on it.
    EXPECT_FALSE(cage->box()->isTrigger());
    EXPECT_EQ(cage->body()->bodyType(), engine::RigidbodyType2D::Dynamic);

    // One frame gives gravity time to act. Without it the body would still be at rest, and the
    // wait for zero velocity below would pass at once, before any fall.
    tick();
    ASSERT_LT(cage->body()->velocity().y, 0) << "it falls";
    ASSERT_TRUE(RunUntil([&] { return cage->body()->velocity().y == 0; }, 3)) << "it landed";
    // The two runs bracket the half second: 0.4 s after landing it is still solid, and at 0.4 +
    // 0.3 = 0.7 s it has become a trigger.
    runFor(0.4);
    EXPECT_FALSE(cage->box()->isTrigger()) << "not yet half a second on the ground";
    runFor(0.3);
    EXPECT_TRUE(cage->box()->isTrigger());
    EXPECT_EQ(cage->body()->bodyType(), engine::RigidbodyType2D::Kinematic);
    // A trigger is no longer held up by the floor, so the switch to kinematic must come with it or
    // the cage would sink.
    EXPECT_GT(cage->transform().position().y, TutorialTuning{}.floorTop - 0.1f) << "on the floor";
}

TEST_F(TutorialFriendsTest, TheCageCompletesItsPageAndTimeStandsUntilTheCardHasLeft) {
    Load();
    FreeTheFriend();
    EXPECT_TRUE(tm().allowNextStep) << "page 13 is done at once";
    EXPECT_EQ(misc().friendSelector, FriendPower::kRolling);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(gui().meetFriendScreens[FriendPower::kRolling]));
    EXPECT_TRUE(Shown(gui().touchBlockerForFriendScreens));
    EXPECT_TRUE(rec().friendActive);
    ASSERT_NE(Friend(), nullptr);
    EXPECT_NEAR(Friend()->transform().position().x, heroPos().x - 1, 0.05f)
        << "the friend joins 1 unit behind the hero";

    runFor(1.0);
    TakePicture("tutorial_meet_friend.png");
    runFor(1.0);  // the card's 0.5 + 1.5 + 0.35 s of real time are not over yet
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Card().activeSelf());
    // About 0.35 s of the card's 2.35 s are left after the two runs of 1 s, so a limit of 1 s is
    // enough.
    ASSERT_TRUE(RunUntil([&] { return !Card().activeSelf(); }, 1));
    tick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(gui().touchBlockerForFriendScreens));
    EXPECT_TRUE(hero().shieldActive) << "the card's end gives the grace shield";

    // The same distance after a second of running shows that the friend keeps pace, and was not
    // merely placed there once.
    runFor(1.0);
    EXPECT_NEAR(Friend()->transform().position().x, heroPos().x - 1, 0.05f)
        << "and runs on 1 unit behind it";
    EXPECT_EQ(rec().thisRunFriendsSaved, 0) << "nothing is counted";
}

TEST_F(TutorialFriendsTest, TheFriendPowerCompletesTheFriendPageOnlyAfterItsRealTime) {
    Load();
    ReachTheFriendPage();
    // The page runs at a tenth of the speed. Using the power takes that to 0 and its end takes it
    // to 1, so the three values tell the stages apart.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
    hero().ActivateFriend();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // The friend is used up at the moment of activation, before the effect has been shown.
    EXPECT_FALSE(rec().friendActive);
    EXPECT_FALSE(Shown(gui().friendsTutorials[0])) << "the friend hints go";

    // The friend rises 2 units at 3 a real second, then the effect shows for 2.17 s.
    ASSERT_TRUE(RunUntil([&] { return Shown(gui().friendsPowersNames[FriendPower::kRolling]); },
                         1.5));
    runFor(0.5);
    TakePicture("tutorial_friend_power.png");
    // With the 0.5 s above this makes 2.0 s since the name appeared, just short of 2.17 s.
    runFor(1.5);
    EXPECT_FALSE(tm().allowNextStep) << "still within the power's 2.17 s";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // 2.3 s in all, past the end of the effect. These waits are real time, since the game's clock
    // is stopped throughout.
    runFor(0.3);
    EXPECT_TRUE(tm().allowNextStep) << "the friend page is done";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(gui().friendsPowersNames[FriendPower::kRolling]));
    EXPECT_EQ(Friend()->gameObject().tag(), "dogshield") << "it rolls off";
}

TEST_F(TutorialFriendsTest, TheFriendPowerWithoutAFriendDoesNothing) {
    Load();
    // Page 14 is opened directly, without the cage, so no friend has been freed. Had the power
    // started, the time scale would have dropped from 0.1 to 0 and the hint would have gone.
    OpenPage(14);
    misc().SpawnFriendPower();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_FALSE(misc().spawningFriend);
    EXPECT_TRUE(Shown(gui().friendsTutorials[0])) << "the page stays as it was";
}

TEST_F(TutorialFriendsTest, TheDogShieldLastsSixSecondsOfGameTimeThenTheGrace) {
    Load();
    OpenPage(11);
    const TutorialTuning t;
    // One unit before the pickup, just above the floor, so the hero collects it by running on.
    PlaceHero(X(11) + t.friends.pickupLead - 1, t.floorTop + 0.05f);
    ASSERT_TRUE(RunUntil([&] { return rec().dogShieldActive; }, 20)) << "the pickup was reached";
    EXPECT_TRUE(tm().allowNextStep) << "page 11 is done";
    EXPECT_TRUE(dog().shieldActive());
    EXPECT_TRUE(hero().shieldActive);
    EXPECT_TRUE(Shown(gui().dogShieldText));
    EXPECT_TRUE(dog().target.get() == &hero().transform()) << "the dog runs with this hero";
    // The pickup works as in a run, but the run's counters must stay untouched.
    EXPECT_EQ(rec().thisRunDogShieldsCollected, 0);
    EXPECT_EQ(rec().thisRunPowerupsCollected, 0);

    // Measured on the game's clock: the next pages slow it.
    double game = 0;
    // The argument is a point on the clock since the pickup and not a duration: after
    // runGame(5.8), runGame(6.1) adds only 0.3 s. It ends on game time alone, so the time scale
    // must be above 0.
    auto runGame = [&](double until) {
        while (game < until) {
            tick();
            game += Time::deltaTime();
        }
    };
    runGame(5.8);
    EXPECT_TRUE(rec().dogShieldActive);
    EXPECT_TRUE(dog().shieldActive());
    runGame(6.1);
    EXPECT_FALSE(rec().dogShieldActive);
    EXPECT_FALSE(dog().shieldActive());
    EXPECT_FALSE(Shown(gui().dogShieldText));
    EXPECT_TRUE(hero().shieldActive) << "the grace follows";
    // The grace starts when the shield ends at 6 s and lasts 1.6 s, so it runs out at 7.6 s,
    // between the checks at 7.5 and 7.8.
    runGame(7.5);
    EXPECT_TRUE(hero().shieldActive);
    runGame(7.8);
    EXPECT_FALSE(hero().shieldActive) << "1.6 s after the shield's end";
}

// A pause taken while the card moves or the power shows, resumed before or after they end.
TEST_F(TutorialFriendsTest, APauseDuringTheCardOrThePowerLeavesPlayGoingOnAfterTheResume) {
    struct Case {
        const char* what;
        bool power;
        double pausedFor;  // real seconds paused
    } cases[] = {
        {"card ends while paused", false, 3.0},
        {"card resumed before its end", false, 0.3},
        {"power ends while paused", true, 3.5},
        {"power resumed before its end", true, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh scene, since the friend, the card and the page are used up by the
        // one before.
        Load();
        if (c.power) {
            ReachTheFriendPage();
            hero().ActivateFriend();
            // The friend is still rising here: 2 units at 3 a second take about 0.67 s. With the
            // 2.17 s effect some 2.64 s remain, which a pause of 3.5 s outlasts and one of 0.3 s
            // does not.
            runFor(0.2);
        } else {
            FreeTheFriend();
        }
        ASSERT_FLOAT_EQ(Time::timeScale(), 0);
        tm().PauseGame();
        runFor(c.pausedFor);
        // In the long cases the card or power has run out by now, and its end must not start time
        // under the pause.
        EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the pause holds";
        tm().BeforeResumeGame();
        ASSERT_TRUE(RunUntil([&] { return !rec().gamePaused; }, 2));
        // In the short cases the rest of the card or power still has to play, a little over 2 s,
        // hence the limit of 4 s.
        ASSERT_TRUE(RunUntil([&] { return Time::timeScale() == 1; }, 4)) << "play goes on";
        const float x = heroPos().x;
        runFor(0.5);
        // More than 2 units in half a second is over 4 units a second, so a hero left on slowed
        // time would fail.
        EXPECT_GT(heroPos().x, x + 2) << "the hero runs at full speed";
    }
}

TEST_F(TutorialFriendsTest, ADeathOnTheFriendPagePutsTheHeroAndTheLowRunnerBack) {
    Load();
    OpenPage(14);
    FrameTheHero();
    EXPECT_TRUE(Shown(misc().warningSign));
    TutorialLowrunController* mike = engine::FindObjectOfType<TutorialLowrunController>();
    ASSERT_NE(mike, nullptr) << "the page brought its low runner";
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(tm().bikeyMike); }, 2))
        << "it registers when first seen";
    EXPECT_EQ(tm().bikeyMike.get(), &mike->gameObject());

    // The low runner rides into the hero on the bottom row: a rewind, not an end.
    float lastX = heroPos().x;
    // The predicate keeps the last x and runs once a frame. The hero only moves forward by
    // running, so a drop of more than 1 unit between two frames means he was put back.
    ASSERT_TRUE(RunUntil(
        [&] {
            bool back = heroPos().x < lastX - 1;
            lastX = heroPos().x;
            return back;
        },
        30));
    EXPECT_NEAR(heroPos().x, X(14), 0.3f);
    // The low runner returns too, 16 units ahead of the page's start, so the hero meets it again
    // on the next try.
    EXPECT_NEAR(mike->transform().position().x, X(14) + 16, 0.3f);
    EXPECT_TRUE(mike->gameObject().activeSelf());
    EXPECT_EQ(gui().currentTutorialPage, 14);
    EXPECT_FALSE(Shown(gui().tutorialDead));
}

TEST_F(TutorialFriendsTest, TheRollingFriendKillsTheLowRunnerForNothing) {
    Load();
    ReachTheFriendPage();
    TutorialLowrunController* mike = engine::FindObjectOfType<TutorialLowrunController>();
    ASSERT_NE(mike, nullptr);
    // A snapshot of the counters as one vector, so a single comparison covers them all. It must be
    // taken before the power is used.
    auto counts = [this] {
        const GlobalGameController& c = rec();
        return std::vector<int64_t>{c.thisRunMikesKilled,
                                    c.thisRunEnemiesKilled,
                                    c.thisRunEnemyHits,
                                    c.thisRunEnemiesKilledWithFriendsPowers,
                                    c.thisRunFriendsPowersUsed,
                                    c.thisRunFriendRunnerSaved,
                                    c.lifetimeScore,
                                    static_cast<int64_t>(c.highScore)};
    };
    const std::vector<int64_t> before = counts();
    hero().ActivateFriend();
    // The limit covers the whole power, about 2.84 s, and then the roll up to the low runner.
    ASSERT_TRUE(RunUntil([&] { return !mike->gameObject().activeSelf(); }, 8))
        << "the rolling friend ran it over";
    EXPECT_EQ(counts(), before) << "no score, kill or power counted";
    EXPECT_FALSE(LoopFlag(&GlobalSoundController::bikeyMikeShouldPlay)) << "the bike is quiet";
}

TEST_F(TutorialFriendsTest, FriendPagesThatCouldNotBePlayedAreRefused) {
    Load();
    // The baseline: with no complaints about the good values, a message below can be put down to
    // the spoiled one.
    EXPECT_TRUE(CheckTutorialFriends(TutorialTuning{}.friends, &misc()).empty())
        << "the scene's own values pass";

    // Each case spoils one thing and names the text that must appear in the report. The spoilers
    // capture nothing, which lets the lambdas serve as plain function pointers.
    struct Case {
        const char* expected;
        void (*spoil)(TutorialFriendsTuning&);
        bool emptySequence;
    } cases[] = {
        {"TutorialPowerups.dogShieldLength", [](TutorialFriendsTuning& f) { f.dogShieldLength = 0; },
         false},
        {"BikeyMikePool.pooledAmount", [](TutorialFriendsTuning& f) { f.lowrunPoolSize = 0; },
         false},
        {"Friend_ben.tuning.rollingSpeed",
         [](TutorialFriendsTuning& f) { f.companions.rolling.rollingSpeed = 0; }, false},
        {"TutorialMiscController.friendPools", [](TutorialFriendsTuning&) {}, true},
        {"TutorialMiscController.bikeyMikePool", [](TutorialFriendsTuning&) {}, true},
        {"TutorialMiscController.friendVfxColors", [](TutorialFriendsTuning&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Fresh defaults for each case, so that no earlier spoiling carries over.
        TutorialFriendsTuning f;
        c.spoil(f);
        engine::GameObject* g = engine::GameObject::Create("EmptySequence");
        // A component just added has none of the scene's pools or colours. The tuning cases use
        // the scene's own instead, so only the changed number is wrong.
        const TutorialMiscController* sequence =
            c.emptySequence ? g->AddComponent<TutorialMiscController>() : &misc();
        bool mentioned = false;
        // One matching problem is enough, as an empty sequence gives rise to several at once.
        for (const std::string& p : CheckTutorialFriends(f, sequence))
            mentioned = mentioned || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(mentioned);
    }
}

}  // namespace
}  // namespace velkor::test
