// The end of a run on the real run scene: what death banks and saves, the slowed death sequence,
// the dead menu 2 s of game time later, and the mission reports it sends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Cursor.h"
#include "game/run/MissionReports.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/ObjectPooler.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Counts the copies that are switched on, since the pool's list also holds the ones that are off.
// A null pool counts as 0 and null entries are skipped.
int ActiveCopies(const ObjectPooler* pool) {
    int n = 0;
    if (pool)
        for (const auto& copy : pool->pooledObjects)
            if (copy && copy->activeSelf()) ++n;
    return n;
}

// A test sets up a run with known counters, ends it through the manager or the hero, and checks
// the banked totals straight away, because banking happens inside that call. The dead menu and the
// mission reports come later and need runFor. The fixture's saves list gets one entry per save,
// false for an ordinary one and true for a forced one, so it shows both how many saves were made
// and in which order.
class EndOfRunTest : public ScreensTest {
  protected:
    // A started run in `mode` with known counters, set in the frame of death so nothing moves
    // them first. Halves are chosen to show the rounding (to even).
    void RunEndsWith(int mode) {
        // The record is made before Load so that the scene starts with these lifetime totals.
        GlobalGameController& r = MakeRecord();
        r.gameMode = mode;
        r.lifetimeScore = 1000;
        r.currentMoney = 300;
        r.floppyRestoreActive = true;
        Load();
        StartRun();
        score().scoreCount = 1234.5f;
        score().moneyCount = 17;
        score().noPowerupScoreCount = 0;
        rec().distance = 12.5f;
        // With the running distances at zero, the 40.5 and 41.5 below are the only streaks this
        // run has to offer.
        rec().distanceWithoutKillingEnemies = rec().distanceWithoutPixels =
            rec().distanceWithoutPowerups = 0;
        rec().thisRunDistanceWithoutKillingEnemies = 40.5f;
        rec().thisRunDistanceWithoutPowerups = 41.5f;
        rec().thisRunScoreWithoutPowerups = 7.5f;
        rec().thisRunShots = 5;
        // 4 hits from 5 shots give the accuracy of 80 expected by the tests.
        rec().thisRunEnemyHits = 4;
        rec().thisRunEnemiesKilled = 9;
        rec().thisRunCindysKilled = 3;
        rec().thisRunTimesJumped = 21;
        rec().thisRunLavaFloorsStarted = 2;
        rec().thisRunEnemiesKilledWithDash = 6;
    }
    // Keeps the order and any repeated code, which the map built by Values would lose.
    static std::vector<std::string> Codes(const std::vector<MissionReport>& reports) {
        std::vector<std::string> codes;
        for (const auto& r : reports) codes.push_back(r.code);
        return codes;
    }
    static std::map<std::string, int> Values(const std::vector<MissionReport>& reports) {
        std::map<std::string, int> v;
        for (const auto& r : reports) v[r.code] = r.value;
        return v;
    }
};

TEST_F(EndOfRunTest, ReportsPerModeInTheirOrderWithRoundedValues) {
    const std::vector<std::string> shared1 = {"zeded",  "hammer",     "hack", "mike",
                                              "drone",  "middrone",   "superdrone",
                                              "enemy",  "jump",       "shot", "powerup"};
    const std::vector<std::string> shared2 = {
        "freeze",        "shield",         "magnet",           "triple",  "nokilldistance",
        "nopowerupdistance", "lifetimescore", "timesplayed"};
    const std::vector<std::string> shared3 = {
        "lavafloorstart", "lavafloorend", "friendsave",       "bensave",       "mikeysave",
        "joysave",        "frienduse",    "benuse",           "mikeyuse",      "joyuse",
        "dash",           "kitt",         "accuracy",         "killswithfriends",
        "killswithkitt",  "killswithdash", "nopowerupscore"};
    // Builds the expected order for a mode. Normal has 2 + 11 + 1 + 8 + 17 = 39 codes; hardcore
    // adds hardcoretimesplayed and a played bonus level adds bonus, which gives 41 with both.
    auto sequence = [&](int mode, bool bonus) {
        std::vector<std::string> s;
        s.push_back(mode == 0 ? "pixel" : "pixelhardcore");
        s.push_back(mode == 0 ? "score" : "scorehardcore");
        s.insert(s.end(), shared1.begin(), shared1.end());
        s.push_back(mode == 0 ? "distance" : "distancehardcore");
        s.insert(s.end(), shared2.begin(), shared2.end());
        if (mode == 1) s.push_back("hardcoretimesplayed");
        s.insert(s.end(), shared3.begin(), shared3.end());
        if (bonus) s.push_back("bonus");
        return s;
    };
    struct Case {
        int mode;
        bool bonus;
        size_t count;
    };
    for (Case c : {Case{0, false, 39}, Case{0, true, 40}, Case{1, false, 40}, Case{1, true, 41},
                   Case{2, false, 0}, Case{2, true, 0}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.bonus ? " with bonus" : ""));
        restartRuntime();
        // The list belongs to the fixture and outlives the restarted runtime, so it is emptied by
        // hand.
        saves.clear();
        RunEndsWith(c.mode);
        if (c.bonus) {
            // The bonus level by its own rule: kills, distance and the gap since the last event.
            rec().thisRunEnemiesKilled = 40;
            rec().timeSinceStart = tuning().manager.minTimeBetweenSpecialEvents + 1;
            // The distance, like the time before it, is put 1 past its limit, so the next tick
            // starts the bonus level.
            hero().transform().SetPosition({gm().distanceToBonus() + 1, heroPos().y, 0});
            tick();
            ASSERT_TRUE(gm().bonusLevelStarted());
            // The counters are set back to the known values, since the kills were raised for the
            // bonus and the tick may have moved the score and distances.
            rec().thisRunEnemiesKilled = 9;
            score().scoreCount = 1234.5f;
            rec().distance = 12.5f;
            rec().distanceWithoutKillingEnemies = rec().distanceWithoutPixels =
                rec().distanceWithoutPowerups = 0;
        }
        gm().PlayerDead();
        // At half speed, 2 s of game time take 4 s; the extra 0.05 steps past the moment the menu
        // opens.
        runFor(4.05);
        ASSERT_TRUE(gm().deadMenuOn);
        const auto& reports = gm().missionReports();
        EXPECT_EQ(reports.size(), c.count);
        // Rage sends no reports, so there is no order or value to check.
        if (c.mode == 2) continue;
        EXPECT_EQ(Codes(reports), sequence(c.mode, c.bonus));
        auto v = Values(reports);
        const char* pixel = c.mode == 0 ? "pixel" : "pixelhardcore";
        const char* scoreCode = c.mode == 0 ? "score" : "scorehardcore";
        const char* distance = c.mode == 0 ? "distance" : "distancehardcore";
        EXPECT_EQ(v[pixel], 17);
        EXPECT_EQ(v[scoreCode], 1234);  // 1234.5 to even
        EXPECT_EQ(v[distance], 12);     // 12.5 to even
        // 40.5 goes to 40, but 41.5 goes to 42 and 7.5 to 8, so neither cutting off nor rounding
        // every half up would pass.
        EXPECT_EQ(v["nokilldistance"], 40);
        EXPECT_EQ(v["nopowerupdistance"], 42);
        EXPECT_EQ(v["nopowerupscore"], 8);
        EXPECT_EQ(v["lifetimescore"], 1000 + 1234);  // after this run's banking
        EXPECT_EQ(v["enemy"], 9);
        EXPECT_EQ(v["zeded"], 3);
        EXPECT_EQ(v["jump"], 21);
        EXPECT_EQ(v["shot"], 5);
        EXPECT_EQ(v["lavafloorstart"], 2);
        EXPECT_EQ(v["killswithdash"], 6);
        EXPECT_EQ(v["accuracy"], 80);
        EXPECT_EQ(v["timesplayed"], 1);
        // Looking up a code the map lacks also yields 0, so it is the order check above that
        // proves this one was sent.
        EXPECT_EQ(v["hammer"], 0);  // zeros are sent like any count
    }
}

TEST_F(EndOfRunTest, NormalAndHardcoreBankTheRun) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        restartRuntime();
        saves.clear();
        RunEndsWith(mode);
        // A total that is not zero shows that the run's 5 shots are added to it and do not replace
        // it.
        rec().totalShots = 100;
        // An older best below 40.5, which this run must replace.
        rec().maxDistanceWithoutKillingEnemies = 10;
        gm().PlayerDead();
        GlobalGameController& r = rec();
        EXPECT_EQ(r.currentMoney, 300 + 17);
        EXPECT_EQ(r.lifetimeScore, 1000 + 1234);
        EXPECT_FLOAT_EQ(r.totalDistanceRan, 12.5f);
        EXPECT_FLOAT_EQ(r.totalPixelsCollected, 17);
        EXPECT_EQ(r.totalShots, 105);
        EXPECT_EQ(r.totalEnemyHits, 4);
        EXPECT_EQ(r.totalEnemiesKilled, 9);
        EXPECT_EQ(r.totalCindysKilled, 3);
        EXPECT_EQ(r.totalTimesJumped, 21);
        EXPECT_EQ(r.totalLavaFloorsStarted, 2);
        EXPECT_EQ(r.totalEnemiesKilledWithDash, 6);
        EXPECT_FLOAT_EQ(r.maxDistanceWithoutKillingEnemies, 40.5f);
        EXPECT_FLOAT_EQ(r.maxDistanceWithoutPowerups, 41.5f);
        EXPECT_FLOAT_EQ(mode == 0 ? r.maxRunDistance : r.hcMaxRunDistance, 12.5f);
        // The other mode's best must stay untouched.
        EXPECT_FLOAT_EQ(mode == 0 ? r.hcMaxRunDistance : r.maxRunDistance, 0);
        EXPECT_FLOAT_EQ(mode == 0 ? r.lastRunDistance : r.hcLastRunDistance, 12.5f);
        EXPECT_FLOAT_EQ(mode == 0 ? r.highScore : r.hcHighScore, 1234.5f);
        EXPECT_FLOAT_EQ(gm().shootingAccuracy(), 80);
        EXPECT_FALSE(r.floppyRestoreActive);  // a boost lasts one run
        EXPECT_FLOAT_EQ(gm().distanceRan, 12.5f);
    }
}

TEST_F(EndOfRunTest, RageKeepsOnlyItsBestAndItsLastDistance) {
    RunEndsWith(2);
    SaveData before = rec().BuildSaveData();
    gm().PlayerDead();
    SaveData after = rec().BuildSaveData();
    EXPECT_FLOAT_EQ(after.rmHighScore, 1234.5f);
    EXPECT_FLOAT_EQ(after.rmLastRunDistance, 12.5f);
    // Everything else the save holds is as it was: pixels, totals, streaks, the bought boost.
    after.rmHighScore = before.rmHighScore;
    after.rmLastRunDistance = before.rmLastRunDistance;
    // With the two rage fields put back, the bytes match only if nothing else in the save changed,
    // so no list of fields has to be kept here.
    EXPECT_EQ(after.ToBytes(), before.ToBytes());
    EXPECT_TRUE(rec().floppyRestoreActive);
    runFor(4.05);
    EXPECT_TRUE(gm().missionReports().empty());
    EXPECT_EQ(saves, std::vector<bool>{false});  // no forced save without reports
}

TEST_F(EndOfRunTest, AccuracyIsHitsPerShotAndMayPassAHundred) {
    struct Case {
        int shots, hits;
        float accuracy;
    };
    // Without shots the accuracy is 0 even when hits were counted, which keeps the division away
    // from zero. 7 hits from 5 shots give 140, with no cap at 100.
    for (Case c : {Case{0, 0, 0}, Case{0, 3, 0}, Case{5, 4, 80}, Case{5, 7, 140}, Case{3, 1, 33.333336f}}) {
        SCOPED_TRACE(std::to_string(c.hits) + " of " + std::to_string(c.shots));
        // A run can end only once, so each case needs a new one.
        restartRuntime();
        RunEndsWith(0);
        rec().thisRunShots = c.shots;
        rec().thisRunEnemyHits = c.hits;
        gm().PlayerDead();
        EXPECT_FLOAT_EQ(gm().shootingAccuracy(), c.accuracy);
    }
}

TEST_F(EndOfRunTest, DeathSlowsTimeAndTheDeadMenuOpensTwoGameSecondsLater) {
    RunEndsWith(0);
    ExplosionGenerator& fx = *rec().theExplosionGenerator;
    // Hidden first, so that the check at the end shows the death sequence brings it back.
    engine::Runtime::Current().Service<engine::Cursor>().SetVisible(false);
    hero().PlayerDead();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(rec().gameStarted);  // the run goes on at half speed
    EXPECT_TRUE(Shown(gui().deadText));
    EXPECT_FALSE(Shown(gui().currentScore));
    EXPECT_EQ(saves, std::vector<bool>{false});  // banked and saved at once, not forced

    runFor(3.9);  // 1.95 s of game time
    EXPECT_FALSE(gm().deadMenuOn);
    // The black hole is out during the slowed part and must be put away when the menu opens.
    EXPECT_EQ(ActiveCopies(fx.blackHolePool.get()), 1);
    // Now 4.05 s have passed, or 2.025 s of game time, just over the 2 s limit.
    runFor(0.15);
    EXPECT_TRUE(gm().deadMenuOn);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(rec().gameStarted);
    PlayerController& deadHero = *rec().thePlayer;  // inactive now: no find reaches it
    EXPECT_FALSE(deadHero.gameObject().activeSelf());
    EXPECT_EQ(deadHero.moveSpeed, 0);
    EXPECT_EQ(ActiveCopies(fx.blackHolePool.get()), 0);
    EXPECT_EQ(ActiveCopies(fx.defaultExplosionPool.get()), 0);
    EXPECT_EQ(ActiveCopies(rec().coinPool.get()), 0);
    EXPECT_TRUE(engine::Runtime::Current().Service<engine::Cursor>().visible());
    EXPECT_TRUE(Shown(gui().deadMenu));
    EXPECT_FALSE(Shown(gui().deadText));
    EXPECT_EQ(saves, (std::vector<bool>{false, true}));  // the reports' save goes to the cloud
}

TEST_F(EndOfRunTest, TwoDeathsInOneFrameEndTheRunOnce) {
    MakeMissions();
    RunEndsWith(0);
    // Read before the death, as the base for the plays + 1 at the end.
    int plays = quests().activeQuests[2].tasks->front().current;  // "play 2 games"
    hero().PlayerDead();
    gm().PlayerDead();  // the lava in the same frame
    // Banking twice would give 334 here and 3468 for the lifetime score.
    EXPECT_EQ(rec().currentMoney, 300 + 17);
    EXPECT_EQ(rec().lifetimeScore, 1000 + 1234);
    EXPECT_EQ(saves, std::vector<bool>{false});
    runFor(4.05);
    // More time after the menu has opened, so that a second end sequence would show up as another
    // save.
    runFor(4);
    EXPECT_EQ(saves, (std::vector<bool>{false, true}));
    EXPECT_EQ(gm().missionReports().size(), 39u);
    EXPECT_EQ(quests().currentQuestsToShow[2].tasks->front().current, plays + 1);
}

TEST_F(EndOfRunTest, MissionsReceiveTheRunsReports) {
    MakeMissions({{"quest2task1", 3}});  // kill 5 enemies: 3 so far
    RunEndsWith(0);
    // Replaces the fixture's 9 kills: 3 already stored plus 2 reach the mission's 5 exactly.
    rec().thisRunEnemiesKilled = 2;
    gm().PlayerDead();
    runFor(4.05);
    // Mission 2 completed with this run's two kills; the dead menu's snapshot still lists it.
    EXPECT_TRUE(quests().IsQuestCompleted(2));
    EXPECT_EQ(rec().questData["quest2task1"], 5);
    EXPECT_EQ(quests().currentQuestsToShow[1].id, 2);
    // Only a lower bound, so XP from anything else the same reports complete does not fail the
    // test.
    EXPECT_GE(rec().currentXp, 250);
}

}  // namespace
}  // namespace velkor::test
