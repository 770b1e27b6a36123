// The run HUD's notices on the real run scene, reached through the signals the run emits: each
// notice's hide on game time, the distance marks, the new best once per run, the bonus level's
// HUD, the powerup labels, the shake hint's gate, the friends' power names, the song name, the
// score-particle slots, the flying pixel icons and the share picture's lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/powerups/PowerupManager.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/screens/HudFixture.h"

namespace velkor::test {
namespace {

using G = GUIManager;

// Adds nothing to HudTest and gives these tests their own suite. gtest builds a fresh fixture for
// each TEST_F, not for each row of a loop, so the tests that need a clean run per row call
// restartRuntime and then Begin.
class HudNoticesTest : public HudTest {};

TEST_F(HudNoticesTest, EachNoticeHidesOnGameTimeAndWaitsWhileTheGameStandsStill) {
    struct Case {
        const char* name;
        std::function<void(HudNoticesTest&)> show;
        Field notice;
        // hiddenAt counts from the call as well, not from shownAt: a row of 2 and 5 stays up for
        // three seconds.
        double shownAt, hiddenAt;  // game seconds after the call
    };
    // Shared by two rows, because one signal drives both notices in turn: the first is up from 0
    // to 2 s, the second from 2 to 5 s.
    auto bonus = [](HudNoticesTest& t) { t.gm().onGUIBonusStart.Emit(); };
    const Case cases[] = {
        {"bonus level", bonus, &G::bonusLevelStartNotification, 0, 2},
        {"collect the pixels", bonus, &G::bonusLevelCollectPixels, 2, 5},
        {"lava floor", [](HudNoticesTest& t) { t.gm().onGUILavaFloorStart.Emit(); },
         &G::lavaFloorStartNotification, 0, 2},
        {"distance mark", [](HudNoticesTest& t) { t.rec().onShowDistanceMark.Emit(); },
         &G::distanceRanNotification, 0, 2.5},
        {"new best", [](HudNoticesTest& t) { t.score().onToggleNewHighscore.Emit(); },
         &G::newHighscoreText, 0, 3},
        {"no floppies", [](HudNoticesTest& t) { t.hero().onShowWatchFloppiesText.Emit(); },
         &G::watchYourFloppiesText, 0, 3},
        {"the car", [](HudNoticesTest& t) { t.misc().onShowKittText.Emit(); }, &G::kittText, 0,
         2.5},
        {"shake the phone",
         [](HudNoticesTest& t) {
             // The hint is gated on a ready friend, so the flag has to be set before the signal.
             // The other half of the gate, scheme 0, comes from Begin's default.
             t.rec().friendActive = true;
             t.enemyCues().onShakeYourPhoneText.Emit();
         },
         &G::shakePhoneText, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run per row, so no notice or pending hide from the row before can change what this
        // one sees. Begin must follow, as it loads the scene and starts the run.
        restartRuntime();
        Begin();
        EXPECT_FALSE(On(c.notice));
        c.show(*this);
        // A delayed notice is checked on both sides of its start: for 2 s, still off at 1.9 and on
        // at 2.1.
        if (c.shownAt > 0) {
            Play(c.shownAt - 0.1);
            EXPECT_FALSE(On(c.notice));
            Play(0.2);
        }
        EXPECT_TRUE(On(c.notice));
        // Stops shortly before the hide. A notice up from 0 to 2 s has played 1.7 s here, is still
        // on at 1.8 and gone at 2.0; the one from 2 to 5 s is at 4.8 here, on at 4.9 and gone at
        // 5.1.
        Play(c.hiddenAt - c.shownAt - 0.3);
        // Still time stops it: its hide is on game time.
        engine::Time::SetTimeScale(0);
        // Has to be Real, not Play: with the scale at 0 no game time passes, so Play's sum of
        // deltaTime would not grow and its loop would not end. Four seconds is longer than any
        // notice in the table stays up.
        Real(4);
        EXPECT_TRUE(On(c.notice));
        engine::Time::SetTimeScale(1);
        Play(0.1);
        EXPECT_TRUE(On(c.notice));
        Play(0.2);
        EXPECT_FALSE(On(c.notice));
    }
}

TEST_F(HudNoticesTest, OnlyTheDistanceMarksHideAdvancesItsCount) {
    Begin();
    // The count starts at 1 and the text is the count times 100, so it names the mark about to be
    // reached, not the number already shown.
    EXPECT_EQ(gui().currentDistanceNotificationCount(), 1);
    rec().onShowDistanceMark.Emit();
    EXPECT_EQ(TextOf(gui().distanceRanNotificationText), "100 M");
    Play(1);
    // A second mark before the first has hidden reads the same number.
    rec().onShowDistanceMark.Emit();
    EXPECT_EQ(TextOf(gui().distanceRanNotificationText), "100 M");
    // Now 2.6 s after the first mark and 1.6 s after the second, so just the first 2.5 s hide has
    // run.
    Play(1.6);
    EXPECT_FALSE(On(&G::distanceRanNotification)) << "the first hide hides both";
    EXPECT_EQ(gui().currentDistanceNotificationCount(), 2);
    // At 3.6 s the second mark's own hide, due at 3.5 s, runs too. The notice is already off, but
    // the count still goes up, so two marks make two steps.
    Play(1);
    EXPECT_EQ(gui().currentDistanceNotificationCount(), 3);

    // In the bonus level the mark is not shown, yet its hide still counts it.
    rec().bonusLevelActive = true;
    rec().onShowDistanceMark.Emit();
    EXPECT_FALSE(On(&G::distanceRanNotification));
    // The text is written even though the notice stays off, and it reads 300 because the two
    // earlier hides left the count at 3.
    EXPECT_EQ(TextOf(gui().distanceRanNotificationText), "300 M");
    Play(2.6);
    EXPECT_EQ(gui().currentDistanceNotificationCount(), 4);
    rec().bonusLevelActive = false;
    rec().onShowDistanceMark.Emit();
    EXPECT_TRUE(On(&G::distanceRanNotification));
    EXPECT_EQ(TextOf(gui().distanceRanNotificationText), "400 M");
}

TEST_F(HudNoticesTest, TheNewBestShowsOncePerRun) {
    // The score passing a best of 1 shows it, for 3 s.
    GlobalGameController& r = MakeRecord();
    // Set before Begin, which loads the scene and starts the run, so the run begins with this best
    // to beat.
    r.highScore = 1;
    Begin();
    Play(0.5);
    // No signal was emitted by hand: half a second of running is enough for the score to pass 1
    // and raise the notice by itself.
    EXPECT_TRUE(gui().newHighscoreActive);
    EXPECT_TRUE(On(&G::newHighscoreText));
    Play(3);
    EXPECT_FALSE(On(&G::newHighscoreText));
    // Asked again later in the run: nothing shows.
    score().onToggleNewHighscore.Emit();
    EXPECT_FALSE(On(&G::newHighscoreText));
    // Longer than the notice's 3 s, so a late show or a leftover timer from the second request
    // would have had time to act.
    Play(3.5);
    EXPECT_FALSE(On(&G::newHighscoreText));

    // A second call while it shows hides it early.
    restartRuntime();
    Begin();
    score().onToggleNewHighscore.Emit();
    Play(1);
    // The signal is a toggle: the first call shows the text, and this one, at 1 s of its 3, takes
    // it down at once.
    score().onToggleNewHighscore.Emit();
    EXPECT_FALSE(On(&G::newHighscoreText));
}

TEST_F(HudNoticesTest, TheBonusLevelHidesTheHudAndItsEndBringsThePipsBackOnlyOutsideRage) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        restartRuntime();
        Begin(mode);
        // Three notices are raised first, so the loop below sees the bonus start take them down
        // and not just find them off.
        rec().onShowDistanceMark.Emit();
        hero().onShowWatchFloppiesText.Emit();
        misc().onShowKittText.Emit();
        gm().onGUIBonusStart.Emit();
        for (Field f : {&G::currentScore, &G::shotsIndicator, &G::distanceRanNotification,
                        &G::powerupLengthBar, &G::watchYourFloppiesText, &G::kittText,
                        &G::shakePhoneText})
            EXPECT_FALSE(On(f));
        EXPECT_TRUE(On(&G::bonusLevelStartNotification));
        gm().onGUIBonusEnd.Emit();
        EXPECT_TRUE(On(&G::currentScore));
        EXPECT_TRUE(On(&G::powerupLengthBar));
        // Mode 0 gets the shots indicator back and mode 2 does not, while the score and the
        // powerup bar return in both.
        EXPECT_EQ(On(&G::shotsIndicator), mode != 2);
    }
}

TEST_F(HudNoticesTest, EachPowerupShowsItsLabelAndEitherOffSignalHidesThemAll) {
    Begin();
    PowerupManager& powerups = *rec().thePowerupManager;
    // The order is the contract: the index here is the kind sent with onGUIPowerupOn.
    const Field labels[] = {&G::freezeEnemiesText, &G::dogShieldText, &G::moneyMagnetText,
                            &G::tripleBulletsText};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        powerups.onGUIPowerupOn.Emit(k);
        EXPECT_TRUE(On(labels[k]));
        // Two objects have an off signal of the same name. Kinds 0 and 2 end through the powerup
        // manager's, kinds 1 and 3 through the game manager's, so both connections are exercised.
        if (k % 2 == 0)
            powerups.onGUIPowerupsOff.Emit();
        else
            gm().onGUIPowerupsOff.Emit();
        for (Field f : labels) EXPECT_FALSE(On(f));
    }
    powerups.onGUIPowerupOn.Emit(4);  // no such kind: nothing shows
    for (Field f : labels) EXPECT_FALSE(On(f));
}

TEST_F(HudNoticesTest, TheShakeHintComesOnlyWithAReadyFriendCalledByShaking) {
    struct Case {
        bool friendReady;
        int friendsScheme;
        bool shown;
    };
    // The first row meets both conditions; each of the others breaks just one, so either condition
    // failing is enough to block the hint.
    for (Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.friendReady << " " << c.friendsScheme);
        restartRuntime();
        Begin(0, c.friendsScheme);
        rec().friendActive = c.friendReady;
        enemyCues().onShakeYourPhoneText.Emit();
        EXPECT_EQ(On(&G::shakePhoneText), c.shown);
        // Begin clears the list before the run starts, so the exact match also shows that starting
        // the run recorded no cue, and that a blocked hint is silent as well as unseen.
        EXPECT_EQ(cues, c.shown ? std::vector<std::string>{"ShakeYourPhone"}
                                : std::vector<std::string>{});
    }
}

TEST_F(HudNoticesTest, AFriendsPowerNameShowsAndHidesByKind) {
    Begin();
    ASSERT_EQ(gui().friendsPowersNames.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        misc().onFriendPowerVfxText.Emit(k, engine::Vector3{});
        // Checks the other two names as well, so a kind that lit the wrong name, or more than one,
        // would fail.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(gui().friendsPowersNames[static_cast<size_t>(other)]->activeSelf(), other == k);
        misc().onDisableFriendPowerVfxText.Emit(k);
        EXPECT_FALSE(gui().friendsPowersNames[static_cast<size_t>(k)]->activeSelf());
    }
    // Kinds past the list change nothing.
    misc().onFriendPowerVfxText.Emit(3, engine::Vector3{});
    // Tries the hide from below the range, as the line above tried the show from one past the end;
    // an index used without a check would read outside the list.
    misc().onDisableFriendPowerVfxText.Emit(-1);
    for (const auto& name : gui().friendsPowersNames) EXPECT_FALSE(name->activeSelf());
}

TEST_F(HudNoticesTest, TheSongNameIsTheTracksTitleAndNothingOutOfRange) {
    Begin();
    const std::vector<std::string>& names = gui().songNames;
    // With a single title, the first and last rows would be the same case.
    ASSERT_GE(names.size(), 2u);
    const int last = static_cast<int>(names.size()) - 1;
    struct Case {
        int song;
        std::string shown;
    };
    for (const Case& c : {Case{0, names.front()}, Case{last, names.back()}, Case{-1, ""},
                          Case{last + 1, ""}}) {
        SCOPED_TRACE(c.song);
        // Puts a real title in first, so an empty text afterwards must come from the second call
        // clearing it and not from a label that was blank all along.
        gui().SetSongName(0);
        gui().SetSongName(c.song);
        EXPECT_EQ(TextOf(gui().songNameText), c.shown);
    }
}

TEST_F(HudNoticesTest, ScoreParticlesTakeTheFirstFreeSlotAndFreeItWhenTheyEnd) {
    Begin();
    engine::GameObject* slot[] = {gui().scoreParticles0.get(), gui().scoreParticles1.get(),
                                  gui().scoreParticles2.get()};
    auto firing = [this] {
        return std::vector<bool>{gui().scoreParticles0Firing, gui().scoreParticles1Firing,
                                 gui().scoreParticles2Firing};
    };
    auto shown = [&] {
        return std::vector<bool>{slot[0]->activeSelf(), slot[1]->activeSelf(),
                                 slot[2]->activeSelf()};
    };
    score().onFireScoreParticles.Emit();
    EXPECT_EQ(firing(), (std::vector<bool>{true, false, false}));
    score().onFireScoreParticles.Emit();
    score().onFireScoreParticles.Emit();
    score().onFireScoreParticles.Emit();  // all three busy: nothing more
    EXPECT_EQ(firing(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));

    // A slot that ends is taken again before the others come free.
    slot[1]->SetActive(false);
    // The flag drops as soon as the object is switched off, with no frame in between, so the slot
    // can be taken again at once.
    EXPECT_EQ(firing(), (std::vector<bool>{true, false, true}));
    score().onFireScoreParticles.Emit();
    EXPECT_EQ(firing(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(slot[1]->activeSelf());

    // Each burst ends by itself on game time.
    Play(0.6);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(firing(), (std::vector<bool>{false, false, false}));
    // With all three free again, the search starts from slot 0, not from the one after the last
    // used.
    score().onFireScoreParticles.Emit();
    EXPECT_EQ(firing(), (std::vector<bool>{true, false, false}));
}

TEST_F(HudNoticesTest, APixelPickupSendsAnIconOfItsKindUnlessTheBonusLevelEndsInDeath) {
    Begin();
    const auto& pools = gui().theFlyingPixelPools;
    ASSERT_EQ(pools.size(), 3u);
    auto flying = [&] {
        std::vector<int> n;
        for (const auto& p : pools) n.push_back(Active(p.get()));
        return n;
    };
    // The counts at rest are taken as the baseline, so the checks do not assume that the pools
    // start with nothing active.
    const std::vector<int> none = flying();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Read again for each kind, because earlier icons are still in flight: with a baseline of
        // zeros, kind 1 goes from {1, 0, 0} to {1, 1, 0}.
        std::vector<int> before = flying(), after = before;
        ++after[static_cast<size_t>(k)];
        score().onStartFlyingPixelsVfx.Emit(k);
        EXPECT_EQ(flying(), after);
    }
    Play(3);  // the icons have arrived
    EXPECT_EQ(flying(), none);
    score().onStartFlyingPixelsVfx.Emit(3);  // no such pool
    EXPECT_EQ(flying(), none);
    rec().bonusLevelActive = true;
    // Both flags are needed to block the icon. No frame runs between setting them and the signal,
    // so the run has no chance to react to them first.
    rec().playerDead = true;
    score().onStartFlyingPixelsVfx.Emit(0);
    EXPECT_EQ(flying(), none);
    rec().playerDead = false;
    score().onStartFlyingPixelsVfx.Emit(0);
    EXPECT_EQ(flying()[0], none[0] + 1) << "the bonus level alone still sends it";
}

TEST_F(HudNoticesTest, TheSharePictureHidesItsListAndShowsTheOtherUntilItIsDone) {
    Begin();
    const auto& hide = gui().stuffToDisableForScreenshot;
    const auto& show = gui().stuffToEnableForScreenshot;
    ASSERT_FALSE(hide.empty());
    ASSERT_FALSE(show.empty());
    // Everything on the hide list is switched on first, so each object has a visible change to
    // make when the picture is prepared.
    for (const auto& o : hide) o->SetActive(true);
    for (const auto& o : show) EXPECT_FALSE(o->activeSelf());
    gui().PrepareForScreenshot();
    for (const auto& o : hide) EXPECT_FALSE(o->activeSelf()) << o->name();
    for (const auto& o : show) EXPECT_TRUE(o->activeSelf()) << o->name();
    // Undoes the preparation: the two lists swap back, so the HUD is not left in its picture
    // state.
    gui().ScreenshotDone();
    for (const auto& o : hide) EXPECT_TRUE(o->activeSelf()) << o->name();
    for (const auto& o : show) EXPECT_FALSE(o->activeSelf()) << o->name();
}

}  // namespace
}  // namespace velkor::test
