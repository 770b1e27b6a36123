// The dead menu's three stages on the real run scene: the stage-1 count and rage's short path,
// the mission bars and completed rows, the experience count, the level-up pop-ups, and the last
// stage's boost marks and reminders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/screens/DeadMenuCount.h"
#include "game/screens/Reminders.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Fixture for the menu that follows a death. DeadMenuAfter plays a short run to its end with
// chosen results; the tests then move real time forward with runFor and look at what each stage
// shows.
class DeadMenuTest : public ScreensTest {
  protected:
    // A run that ends with `score`, `money` and `distance`, and its dead menu just opened.
    void DeadMenuAfter(float scoreCount, int money, float distance) {
        Load();
        StartRun();
        // The results are written after StartRun, so starting the run cannot reset them, and
        // before the death, which compares them with the saved best.
        score().scoreCount = scoreCount;
        score().moneyCount = money;
        rec().distance = distance;
        DieAndOpenDeadMenu();
    }
    // Bars show their fill as a scale from 0 to 1: the mission bars along x, the level bar along
    // y.
    static float ScaleX(const engine::Ref<engine::GameObject>& o) {
        return o->transform().localScale().x;
    }
    static float ScaleY(const engine::Ref<engine::GameObject>& o) {
        return o->transform().localScale().y;
    }
};

TEST_F(DeadMenuTest, StageOneCountsUpOnRealTimeThenOffersShareAndNext) {
    // A best of 500 that the run's 1000 beats, which is what earns the "NEW!" mark once the count
    // is over.
    MakeRecord().highScore = 500;
    DeadMenuAfter(1000, 40, 300);
    // Game time stands still in this menu, so a count that used scaled time would never move.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Shown(gui().deadScreenStats));
    EXPECT_TRUE(Shown(gui().deadMenuHeader));
    EXPECT_TRUE(Shown(gui().deadPuns[static_cast<size_t>(gui().punSelector())]));
    EXPECT_EQ(TextOf(gui().highScoreText), "HIGH SCORE: 1000");  // raised at death
    // Half of the 2 s count: 1000 points at 500 a second gives 500. The check cuts the 7
    // characters of "SCORE: " before reading the number, and its margin of 10 points is 0.02 s of
    // counting.
    runFor(1.0);
    // Halfway through the 2 s, within a frame.
    EXPECT_NEAR(std::stof(TextOf(gui().finalScoreText).substr(7)), 500, 10);
    EXPECT_FALSE(Shown(gui().deadScreenShareButton));
    EXPECT_FALSE(Shown(gui().deadScreenNextButton));
    EXPECT_EQ(TextOf(gui().newHighScoreDeadMenuText), "");
    // Now 2.05 s in all, just past the end of the count, so the texts must hold the exact totals.
    runFor(1.05);
    EXPECT_EQ(TextOf(gui().finalScoreText), "SCORE: 1000");
    EXPECT_EQ(TextOf(gui().finalMoneyText), "PIXELS COLLECTED: 40");
    EXPECT_EQ(TextOf(gui().distanceRanText), "DISTANCE: 300 M");
    EXPECT_EQ(TextOf(gui().newHighScoreDeadMenuText), "NEW!");
    EXPECT_TRUE(Shown(gui().deadScreenShareButton));
    // Share comes with the end of the count and next a moment later: still hidden at 2.05 s, shown
    // by 2.3 s.
    EXPECT_FALSE(Shown(gui().deadScreenNextButton));
    runFor(0.25);
    EXPECT_TRUE(Shown(gui().deadScreenNextButton));
    EXPECT_FALSE(Shown(gui().deadScreenNextFinalButton));
}

TEST_F(DeadMenuTest, RageGoesFromTheCountStraightToTheLastStage) {
    GlobalGameController& r = MakeRecord();
    // Mode 2 is rage, which has its own best, rmHighScore. With 5000 there, a score of 1000 must
    // not be marked as new.
    r.gameMode = 2;
    r.rmHighScore = 5000;
    DeadMenuAfter(1000, 40, 300);
    EXPECT_FALSE(Shown(gui().deadScreenMoneyText));
    EXPECT_TRUE(Shown(gui().deadScreenRageIndicator));
    // By 2.3 s the normal path has shown both share and next, so finding them hidden here means
    // rage leaves them out, not that they are late.
    runFor(2.3);
    EXPECT_EQ(TextOf(gui().newHighScoreDeadMenuText), "");  // below the rage best
    EXPECT_FALSE(Shown(gui().deadScreenShareButton));
    EXPECT_FALSE(Shown(gui().deadScreenNextButton));
    // The tap also shows that the final button is the one on offer in stage one; the mission stage
    // is never opened.
    Tap(gui().deadScreenNextFinalButton);
    EXPECT_FALSE(Shown(gui().deadScreenStats));
    EXPECT_FALSE(Shown(gui().deadMenuHeader));
    EXPECT_TRUE(Shown(gui().deadScreenFinal));
    EXPECT_TRUE(Shown(gui().deadMenuRageGMText));
    EXPECT_FALSE(Shown(gui().deadMenuNormalGMText));
}

TEST_F(DeadMenuTest, MissionBarsGrowFromTheRunsStartAndMarkCompletedRows) {
    MakeMissions({{"quest2task1", 3}});  // kill 5 enemies: 3 before this run
    Load();
    StartRun();
    rec().distance = 20;  // "complete tutorial" needs 1
    // One kill on top of the 3 saved ones makes 4 of 5, so this mission moves without being
    // completed.
    rec().thisRunEnemiesKilled = 1;
    DieAndOpenDeadMenu();
    runFor(2.1);
    // Read before the next stage opens, to compare with the pixels that stage displays.
    int pixels = rec().currentMoney;
    // The handler is called directly, so the test need not wait for the next button, which is
    // still hidden at 2.1 s.
    gui().GUIDeadNext();
    EXPECT_TRUE(Shown(gui().deadScreenObjectives));
    EXPECT_FALSE(Shown(gui().deadScreenStats));
    EXPECT_FALSE(Shown(gui().noMoreQuests));
    EXPECT_EQ(TextOf(gui().deadScreenPixelsText), "PIXELS: " + std::to_string(pixels));
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Shown(gui().questDisplayBars[i]));
    EXPECT_EQ(TextOf(gui().currentLvl), "1");
    EXPECT_FLOAT_EQ(ScaleY(gui().lvlProgressBar), 0);

    // Halfway through the mission bars' 2 s. The second bar has gone from 3 to about 3.5 of 5, a
    // scale of 0.7.
    runFor(1.0);
    // Mission 2 grows from 3 toward 4 of 5: halfway it shows about 3.5.
    EXPECT_NEAR(ScaleX(gui().questProgressBarsDead[1]), 0.7f, 0.02f);
    EXPECT_EQ(TextOf(gui().questTextsDead[1]), "KILL 5 ENEMIES");
    runFor(1.05);
    // The first mission needs 1 and the run covered 20. The text turns to done and the bar stops
    // at full length, not at 20 times it.
    EXPECT_EQ(TextOf(gui().questProgressTextsDead[0]), "DONE! +250 XP");
    EXPECT_TRUE(Shown(gui().questCompletedDisplayBars[0]));
    EXPECT_TRUE(Shown(gui().radImages[0]));
    EXPECT_FLOAT_EQ(ScaleX(gui().questProgressBarsDead[0]), 1);
    EXPECT_EQ(TextOf(gui().questProgressTextsDead[1]), "4/5");
    EXPECT_FLOAT_EQ(ScaleX(gui().questProgressBarsDead[1]), 0.8f);
    EXPECT_FALSE(Shown(gui().questCompletedDisplayBars[1]));
    EXPECT_EQ(TextOf(gui().questProgressTextsDead[2]), "1/2");
    // One mission done: 250 experience, counted in 1 s.
    EXPECT_TRUE(gui().countXp());
    // The length follows from the gain at 250 experience a second: 250 / 250 = 1 s.
    EXPECT_FLOAT_EQ(gui().moneyCountdownTime(), 1);
    // The way on stays hidden while experience is still being counted, so the player cannot leave
    // halfway.
    EXPECT_FALSE(Shown(gui().deadScreenNextFinalButton));
    runFor(0.5);
    // Half of the 1 s count: 125 of the 1000 a level needs is 0.125 of the bar.
    EXPECT_NEAR(ScaleY(gui().lvlProgressBar), 0.125f, 0.02f);
    runFor(0.55);
    // 250 of 1000. The level is not full, which is why no level-up pop-up follows and the next
    // button is offered directly.
    EXPECT_FLOAT_EQ(ScaleY(gui().lvlProgressBar), 0.25f);
    EXPECT_TRUE(Shown(gui().deadScreenNextFinalButton));
    EXPECT_FALSE(Shown(gui().lvlUpMenu));
}

TEST_F(DeadMenuTest, WithoutListedMissionsStageTwoOffersTheNextStageAtOnce) {
    DeadMenuAfter(10, 0, 5);  // no mission service in this scene
    runFor(2.1);
    gui().GUIDeadNext();
    EXPECT_TRUE(Shown(gui().noMoreQuests));
    EXPECT_TRUE(Shown(gui().deadScreenNextFinalButton));
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Shown(gui().questDisplayBars[i]));
    // With nothing listed there is no mission count to run, so the flag that drives it must stay
    // off.
    EXPECT_FALSE(gui().updateQuestsDead());
}

TEST_F(DeadMenuTest, ExperienceCountLengthAndBar) {
    struct Sample {
        float p, bar;
    };
    // An `after` smaller than `before` stands for a level-up, since experience starts again from 0
    // at each level. `seconds` is the expected length of the count.
    struct Case {
        const char* name;
        int before, after;
        float seconds;
        std::vector<Sample> samples;
    };
    const int full = 1000;
    const Case cases[] = {
        {"no level-up", 250, 750, 2, {{0, 0.25f}, {0.5f, 0.5f}, {0.99f, 0.745f}}},
        // 250 to fill the old level in 3/4 of the count, then 250 of the new one.
        {"level-up", 750, 250, 2, {{0.3f, 0.85f}, {0.7f, 0.98333f}, {0.8f, 0.05f}, {0.99f, 0.24f}}},
        {"start at 0", 0, 500, 2, {{0, 0}, {0.5f, 0.25f}}},
        // The level rose exactly at the threshold: the bar fills the whole count, empty after.
        {"nothing left over", 750, 0, 1, {{0, 0.75f}, {0.5f, 0.875f}, {0.99f, 0.9975f}}},
        {"under 250", 100, 349, 0, {}},
        {"nothing gained", 400, 400, 0, {}},
    };
    // The level-up case traced: from 750 to 250 is 250 + 250 = 500 gained, or 2 s. The old level's
    // 250 take the first 0.75 of the count, so at 0.3 the bar is at 750 + 250 * 0.3 / 0.75 = 850,
    // or 0.85. At 0.8 the new level has 250 * 0.05 / 0.25 = 50, or 0.05.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gains under 250 give no count at all: from 100 to 349 is 249, so 0 s, while 250 gives a
        // full second.
        EXPECT_FLOAT_EQ(XpCountSeconds(XpGained(c.before, c.after, full), 250), c.seconds);
        // A single count goes through a case's samples in rising order, as it would from frame to
        // frame, and each case starts with a fresh one.
        XpCount count;
        for (Sample s : c.samples) {
            count.Advance(s.p, c.before, c.after, full);
            // The count holds experience points; BarLength turns them into a share of the level,
            // 850 of 1000 into 0.85.
            float bar = BarLength(count.lvlCountProgress, static_cast<float>(full));
            EXPECT_NEAR(bar, s.bar, 1e-4f) << "p " << s.p;
        }
    }
    // A start at 0 that still ends below it (a level-up from nothing) and a threshold of 0:
    // whole bars, never NaN.
    for (auto [before, after, threshold] : {std::array{0, 0, 1000}, std::array{0, 0, 0}}) {
        // These two cases check only that the numbers stay finite. With a threshold of 0, a plain
        // division for the bar would give NaN or infinity, which would then end up in an object's
        // scale.
        XpCount count;
        for (float p : {0.0f, 0.5f, 0.99f}) {
            count.Advance(p, before, after, threshold);
            float bar = BarLength(count.lvlCountProgress, static_cast<float>(threshold));
            EXPECT_TRUE(std::isfinite(count.lvlCountProgress));
            EXPECT_TRUE(std::isfinite(bar));
        }
    }
    // A rate of 0 gives no count instead of a division by zero.
    EXPECT_EQ(XpCountSeconds(500, 0), 0);
}

TEST_F(DeadMenuTest, LevelUpPopUpsByTheNewLevel) {
    using G = GUIManager;
    using Field = engine::Ref<engine::GameObject> G::*;
    // The expected objects are named by member pointers because the runtime is restarted for each
    // case. Each pointer is applied to the GUIManager of the scene just loaded, where a stored
    // object would belong to the previous one.
    struct Case {
        int level;
        Field opened;
        std::vector<Field> buttons, noButtons;
    };
    const Case cases[] = {
        {2, &G::lvlUpMenu, {&G::lvlUpMenuGoHomeButton},
         {&G::lvlUpMenuContinueButton, &G::lvlUpMenuContinueToNewPixelsButton}},
        {3, &G::lvlUpMenu, {&G::lvlUpMenuContinueButton, &G::lvlUpMenuGoHomeButton},
         {&G::lvlUpMenuContinueToNewPixelsButton}},
        {6, &G::newGameModeMenu, {}, {}},
        {8, &G::newGameWorldMenu, {}, {}},
        {9, &G::lvlUpMenu, {&G::lvlUpMenuContinueToNewPixelsButton},
         {&G::lvlUpMenuContinueButton, &G::lvlUpMenuGoHomeButton}},
        {12, &G::newGameModeMenu, {}, {}},
        {15, &G::lvlUpMenu, {&G::lvlUpMenuContinueToNewPixelsButton}, {&G::lvlUpMenuGoHomeButton}},
        {40, &G::lvlUpMenu, {&G::lvlUpMenuContinueButton}, {}},  // past the authored unlocks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Pop-ups, the record and the scene from the last case must not carry over, so each case
        // begins with a new runtime and an empty list of saves.
        restartRuntime();
        saves.clear();
        GlobalGameController& r = MakeRecord();
        // One level below the target with 750 experience: the 250 from the completed mission make
        // 1000, enough to rise by one level, as the assertion on currentLevel confirms.
        r.currentLevel = c.level - 1;
        r.currentXp = 750;
        MakeMissions();
        Load();
        StartRun();
        rec().distance = 20;  // completes "complete tutorial": +250, a level-up
        DieAndOpenDeadMenu();
        runFor(2.1);
        gui().GUIDeadNext();
        // 2.1 s covers the 2 s of the mission bars and 1.1 s the 1 s experience count. The pop-up
        // appears only after both.
        runFor(2.1 + 1.1);
        ASSERT_EQ(rec().currentLevel, c.level);
        EXPECT_EQ(gui().activePopUpMenus().size(), 1u);
        EXPECT_TRUE(Shown(gui().*c.opened));
        EXPECT_TRUE(Shown(gui().touchBlocker));
        EXPECT_EQ(TextOf(gui().currentLvl), std::to_string(c.level));
        for (Field f : c.buttons) EXPECT_TRUE(Shown(gui().*f)) << (gui().*f)->name();
        for (Field f : c.noButtons) EXPECT_FALSE(Shown(gui().*f)) << (gui().*f)->name();
        // The list of unlocks begins at level 2, so level 2 is index 0 and level 9 is index 7.
        // Level 40 gives 38, and the size check skips indexes past the end.
        size_t unlock = static_cast<size_t>(c.level - 2);
        if (unlock < gui().stuffToUnlock.size()) {
            EXPECT_TRUE(gui().stuffToUnlock[unlock]->activeSelf());  // on the level-up pop-up
        }
        if (c.level == 2) {
            // At level 2 the home button is the only way on, and it sits in the middle.
            EXPECT_EQ(gui().lvlUpMenuGoHomeButton->transform().localPosition().x, 0);
        }

        if (c.level == 6 || c.level == 12) {
            engine::Text* name = gui().lvlUpNewGameModeName->GetComponent<engine::Text>();
            EXPECT_EQ(name->text, c.level == 6 ? "HARDCORE" : "RAGE");
            // The colours are in the order of the announced modes: 0 for hardcore at level 6, 1
            // for rage at level 12.
            EXPECT_EQ(name->color, gui().gameModeTypeColors[c.level == 6 ? 0 : 1]);
            // The mode pop-up comes first and hands over to the ordinary level-up pop-up, closing
            // itself as it does.
            gui().OpenLvlUpMenuAfterNewGameMode();
            EXPECT_FALSE(Shown(gui().newGameModeMenu));
            EXPECT_TRUE(Shown(gui().lvlUpMenu));
        }
        if (c.level == 8) {
            gui().OpenLvlUpMenuAfterNewGameWorld();
            EXPECT_TRUE(Shown(gui().lvlUpMenu));
        }
        if (c.level == 9 || c.level == 15) {
            // Here the order is reversed: the level-up pop-up leads to the new pixels and then
            // opens again. The same panel serves both levels, with double pixels marked at 9 and
            // triple at 15.
            Tap(gui().lvlUpMenuContinueToNewPixelsButton);
            EXPECT_TRUE(Shown(gui().newPixelsUnlockedMenu));
            EXPECT_FALSE(Shown(gui().lvlUpMenu));
            EXPECT_EQ(Shown(gui().doublePixelsUnlocked), c.level == 9);
            EXPECT_EQ(Shown(gui().triplePixelsUnlocked), c.level == 15);
            gui().OpenLvlUpMenuAfterNewPixels();
            EXPECT_TRUE(Shown(gui().lvlUpMenu));
            EXPECT_FALSE(Shown(gui().newPixelsUnlockedMenu));
        }
        // The chain keeps one pop-up up at a time, and the blocker behind it.
        EXPECT_EQ(gui().activePopUpMenus().size(), 1u);
        EXPECT_TRUE(Shown(gui().touchBlocker));
    }
}

TEST_F(DeadMenuTest, TheBackKeyOnALevelUpPopUpLeavesTheWayOn) {
    GlobalGameController& r = MakeRecord();
    // One level short of 6, whose pop-up announces a new mode and would normally be left through
    // its own button.
    r.currentLevel = 5;
    r.currentXp = 750;
    MakeMissions();
    Load();
    StartRun();
    rec().distance = 20;
    DieAndOpenDeadMenu();
    runFor(2.1);
    gui().GUIDeadNext();
    // 3.2 s again covers the mission bars and the experience count.
    runFor(3.2);
    ASSERT_TRUE(Shown(gui().newGameModeMenu));
    EXPECT_FALSE(Shown(gui().deadScreenNextFinalButton));
    PressCancel();
    EXPECT_FALSE(Shown(gui().newGameModeMenu));
    // Closing the pop-up with the back key must still bring the next button, or the player would
    // be stuck on this stage.
    EXPECT_TRUE(Shown(gui().deadScreenNextFinalButton));
    runFor(0.4);  // the blocker takes touches until it has faded
    Tap(gui().deadScreenNextFinalButton);
    EXPECT_TRUE(Shown(gui().deadScreenFinal));
}

TEST_F(DeadMenuTest, ReminderRulesAtTheirEdges) {
    GlobalGameController& r = MakeRecord();
    // The starting values sit right at the edges, so one changed value can flip a rule. Plays add
    // up over the modes, 6 + 2 + 2 = 10: that is 5 since the boosts reminder, where 4 is too few,
    // and 3 since the upgrades reminder, where 2 is too few. The 251 pixels are one above the 250
    // that do not qualify.
    auto reset = [&r] {
        r.timesPlayed = 6;
        r.hcTimesPlayed = 2;
        r.rmTimesPlayed = 2;
        r.lastBoostsReminder = 5;
        r.lastUpgradesReminder = 7;
        r.cheatTutorialShown = true;
        r.currentMoney = 251;
        r.currentLevel = 9;
        r.doubleCoinsBought = r.tripleCoinsBought = 0;
        // All four upgrades are at their last level, so no upgrade is wanted until a case lowers
        // one.
        r.dogShieldLevel = r.tripleBulletsLevel = r.freezeEnemiesLevel = r.moneyMagnetLevel = 5;
        // Prices are looked up by the present level: level 0 costs 150 and level 4 costs 5000, the
        // last entry. Level 5 has no entry.
        r.powerupCosts = {150, 400, 1000, 2500, 5000};
        // Affordable with 251 pixels, so what holds back the pixel reminder at the start is level
        // 9; the case that only raises it to 10 gets the reminder.
        r.doubleCoinsCost = 250;
    };
    struct Case {
        const char* name;
        std::function<void(GlobalGameController&)> change;
        // The expected answers, in the order in which the five rules are checked at the end of the
        // loop.
        bool tutorial, boosts, spaced, upgrade, pixel;
    };
    const Case cases[] = {
        {"as set", [](GlobalGameController&) {}, false, true, true, false, false},
        {"exactly 250 pixels", [](GlobalGameController& c) { c.currentMoney = 250; }, false, false,
         true, false, false},
        {"four plays since the boosts reminder",
         [](GlobalGameController& c) { c.lastBoostsReminder = 6; }, false, false, true, false, false},
        {"two plays since the upgrades reminder",
         [](GlobalGameController& c) { c.lastUpgradesReminder = 8; }, false, true, false, false,
         false},
        {"tutorial not yet shown", [](GlobalGameController& c) { c.cheatTutorialShown = false; },
         true, true, true, false, false},
        {"one play: no tutorial",
         [](GlobalGameController& c) {
             c.cheatTutorialShown = false;
             // One play in all is less than both stored counts, 5 and 7, so the boosts reminder
             // and the upgrades spacing turn false along with the tutorial.
             c.timesPlayed = 1;
             c.hcTimesPlayed = c.rmTimesPlayed = 0;
         },
         false, false, false, false, false},
        {"double pixels at level 10", [](GlobalGameController& c) { c.currentLevel = 10; }, false,
         true, true, false, true},
        {"double pixels bought, their upgrade affordable",
         [](GlobalGameController& c) {
             c.doubleCoinsBought = 1;
             c.doubleCoinsLevel = 0;
         },
         false, true, true, false, true},
        {"magnet at level 4, affordable",
         [](GlobalGameController& c) {
             c.moneyMagnetLevel = 4;
             // Exactly the price at level 4: 5000 is enough, and the next case shows that 4999 is
             // not.
             c.currentMoney = 5000;
         },
         false, true, true, true, false},
        {"magnet at level 4, 1 pixel short",
         [](GlobalGameController& c) {
             c.moneyMagnetLevel = 4;
             c.currentMoney = 4999;
         },
         false, true, true, false, false},
        // Levels come from the save: outside the price table nothing is affordable.
        {"a level below the table", [](GlobalGameController& c) { c.dogShieldLevel = -3; }, false,
         true, true, false, false},
        {"a short price table",
         [](GlobalGameController& c) {
             // Level 3 lies past the end of a table with two prices. However many pixels there
             // are, the answer must be no, without reading beyond the table.
             c.tripleBulletsLevel = 3;
             c.powerupCosts = {1, 1};
             c.currentMoney = 100000;
         },
         false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one record, so it is put back before each change; otherwise an earlier
        // case's values would leak into the next.
        reset();
        c.change(r);
        EXPECT_EQ(BoostsTutorialDue(r), c.tutorial);
        EXPECT_EQ(BoostsReminderDue(r), c.boosts);
        EXPECT_EQ(UpgradesReminderSpaced(r), c.spaced);
        EXPECT_EQ(UpgradeReminderWanted(r), c.upgrade);
        EXPECT_EQ(PixelReminderWanted(r), c.pixel);
    }
}

TEST_F(DeadMenuTest, AtMostOneReminderTheFirstThatQualifies) {
    // `opened` is a member pointer for the same reason as in the level-up test: every case loads a
    // new GUIManager.
    struct Case {
        const char* name;
        bool tutorialShown;
        int lastBoosts;
        engine::Ref<engine::GameObject> GUIManager::*opened;
        bool saved;
    };
    const Case cases[] = {
        {"the tutorial before all", false, 0, &GUIManager::cheatsTutorial, false},
        {"the boosts reminder before the upgrades", true, 0, &GUIManager::boostsReminderMenu, true},
        {"the upgrades when the boosts are not due", true, 100, &GUIManager::upgradesReminderMenu,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        saves.clear();
        GlobalGameController& r = MakeRecord();
        // With 10 plays and both counters at 0, more than one reminder qualifies in the first two
        // cases, so they test the priority. The third sets the boosts counter to 100, above the
        // play count, so that only the upgrades are left.
        r.timesPlayed = 9;  // 10 with this run
        r.cheatTutorialShown = c.tutorialShown;
        r.lastBoostsReminder = c.lastBoosts;
        r.lastUpgradesReminder = 0;
        r.currentMoney = 1000;  // every upgrade is affordable at level 0
        DeadMenuAfter(10, 0, 5);
        // Loading, playing and dying may save too, so just the saves made after this point are
        // counted.
        size_t before = saves.size();
        gui().GUIDeadFinal();
        // The reminder is not there yet at 0.25 s and must be open by 0.75 s.
        runFor(0.25);
        EXPECT_TRUE(gui().activePopUpMenus().empty());
        runFor(0.5);
        ASSERT_EQ(gui().activePopUpMenus().size(), 1u);
        EXPECT_TRUE(Shown(gui().*c.opened));
        // Whichever one opened, it uses up the only chance for this visit to the last stage.
        EXPECT_FALSE(gui().canShowAnotherReminder());
        // The spacing counters hold this play count, and are saved with the reminders.
        if (c.opened == &GUIManager::upgradesReminderMenu)
            EXPECT_EQ(rec().lastUpgradesReminder, 10);
        else
            EXPECT_EQ(rec().lastBoostsReminder, 10);
        // The tutorial also moves the boosts counter to 10, but unlike the two reminders it does
        // not save.
        EXPECT_EQ(saves.size() - before, c.saved ? 1u : 0u);
        if (c.saved) {
            EXPECT_FALSE(saves.back());
        }
        EXPECT_TRUE(Shown(gui().deadScreenFinal));
        // The chooser is the index of the one boost the stage puts forward, so the test follows it
        // instead of expecting a fixed boost.
        EXPECT_TRUE(Shown(gui().deadScreenBoosts[static_cast<size_t>(gui().deadScreenBoostChooser())]));
        runFor(0.5);
        EXPECT_TRUE(Shown(gui().deadScreenFinalRestartButton));
    }
}

TEST_F(DeadMenuTest, BoostMarksMenuAndTakenLabels) {
    GlobalGameController& r = MakeRecord();
    r.cheatTutorialShown = true;
    r.timesPlayed = 9;
    // 10 plays since the last boosts reminder and 300 pixels make it due, while a counter of 9 for
    // the upgrades leaves only one play and rules that reminder out.
    r.lastBoostsReminder = 0;
    r.currentMoney = 300;
    r.lastUpgradesReminder = 9;
    DeadMenuAfter(10, 0, 5);
    gui().GUIDeadFinal();
    runFor(0.4);
    ASSERT_TRUE(Shown(gui().boostsReminderMenu));
    EXPECT_TRUE(gui().boostsReminderMenuActive());

    // The boosts menu lists every boost while none is taken.
    gui().ToggleAllBoostsMenu();
    EXPECT_TRUE(Shown(gui().deadScreenAllBoostsScreen));
    EXPECT_TRUE(Shown(gui().bmDeadRandomButton));
    EXPECT_FALSE(Shown(gui().bmDeadTripleJumpActiveButton));

    // A boost taken (the run controller sets the flag): marks refreshed, the reminder closed.
    rec().tripleJumpActive = true;
    // The marks are read from the record's flags, so this call has to follow the change of flag;
    // the flag alone changes nothing on screen.
    gui().UpdateModifiers(true);
    gui().OpenBoostBoughtMenu();
    // Taking a boost closes both the reminder and the full list behind it, leaving just the pop-up
    // that confirms it.
    EXPECT_FALSE(Shown(gui().boostsReminderMenu));
    EXPECT_FALSE(gui().boostsReminderMenuActive());
    EXPECT_FALSE(Shown(gui().deadScreenAllBoostsScreen));
    EXPECT_TRUE(Shown(gui().boostBoughtMenu));
    EXPECT_TRUE(Shown(gui().bbTripleJump));
    EXPECT_TRUE(Shown(gui().deadTripleJumpActiveButton));
    // Index 1 is the triple jump. The last stage now puts forward the boost that was taken,
    // whatever the chooser had picked, and hides the other four.
    EXPECT_TRUE(Shown(gui().deadScreenBoosts[1]));
    EXPECT_FALSE(Shown(gui().deadMenuAllBoostsButton));
    for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_FALSE(Shown(gui().deadScreenBoosts[i]));
    gui().CloseBoostBoughtMenu();
    EXPECT_TRUE(gui().activePopUpMenus().empty());

    // The menu now shows only the taken boost's mark.
    gui().ToggleAllBoostsMenu();
    EXPECT_TRUE(Shown(gui().bmDeadTripleJumpActiveButton));
    EXPECT_FALSE(Shown(gui().bmDeadRandomButton));
    EXPECT_FALSE(Shown(gui().bmDeadFourFloppiesButton));

    // A second, different boost: both names on the taken pop-up.
    rec().tripleJumpActive = false;
    // The first flag is switched off on purpose, to tell apart what follows the flags and what is
    // remembered.
    rec().spawnMoreDashActive = true;
    gui().UpdateModifiers(true);
    gui().OpenBoostBoughtMenu();
    EXPECT_TRUE(Shown(gui().bbMoreDash));
    // The pop-up remembers the boosts taken so far, so the triple jump is still named although its
    // flag is off. The active mark below follows the flag and goes out.
    EXPECT_TRUE(Shown(gui().bbTripleJump));
    EXPECT_TRUE(Shown(gui().deadMoreDashActiveButton));
    EXPECT_FALSE(Shown(gui().deadTripleJumpActiveButton));

    // Not enough pixels: the error pop-up opens and closes through the stack.
    gui().CloseBoostBoughtMenu();
    // The first call opens the pop-up and the second closes it, which must also take it off the
    // list of active pop-ups.
    gui().ToggleNotEnoughMoney();
    EXPECT_TRUE(Shown(gui().notEnoughMoney));
    gui().ToggleNotEnoughMoney();
    EXPECT_FALSE(Shown(gui().notEnoughMoney));
    EXPECT_TRUE(gui().activePopUpMenus().empty());
}

}  // namespace
}  // namespace velkor::test
