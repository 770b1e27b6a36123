// Scene binding, the per-run reset, the per-frame step and the stretches of the record.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"
#include "tests/game/state/SceneDoubles.h"

using engine::GameObject;
using velkor::GlobalGameController;
using G = velkor::GlobalGameController;

namespace {

// Drives the run record through scene loads, run starts, resets and single frames, and checks its
// public fields after each step. The fixture loads a small scene whose hero, score and start point
// are bound to the record, and collects the signals the record sends. StartRun calls StartGame and
// then ResetGame, which leaves gameStarted off, so a test that needs a moving clock or distance
// turns it on afterwards. Tests then place the hero, tick and read the result. The start x is not
// zero, so a distance that forgot to subtract it would come out 5 too large.
constexpr float kStartX = 5;

// The parts of a run scene the record reads, wired as the run scene's builder wires them.
velkor::ScoreManager* BuildRunParts(GlobalGameController& g, float startX) {
    // These objects belong to the scene being loaded, so the references set here last as long as
    // that scene does. The y of 1 on the start point lets a test tell the whole vector from a bare
    // x.
    GameObject* hero = GameObject::Create("Hero");
    g.heroTransform = &hero->transform();
    auto* score = GameObject::Create("Score")->AddComponent<velkor::ScoreManager>();
    g.theScoreManager = score;
    GameObject* start = GameObject::Create("StartPoint");
    start->transform().SetPosition({startX, 1, 0});
    g.startPointObject = start;
    return score;
}

// Counts distance marks and records sign positions through slots tied to a listener object in the
// run scene. Loading another scene takes that listener away. LoadRun does not clear marks or
// signs, so a test that loads or starts more than once must reset them itself or count from the
// earlier total.
class RunBookkeepingTest : public velkor::test::RecordTest {
  protected:
    // Scene 1: a run scene; scene 2: the tutorial; scene 3: empty.
    G& LoadRun() {
        // The scene builders run when their scene is loaded, not here, and reach the record
        // through GlobalGameController::control. LoadRecord must therefore have set up the record
        // before LoadSceneNow.
        G& g = LoadRecord({
            {"Run", [] { BuildRunParts(*GlobalGameController::control, kStartX); }},
            {"Tutorial", [] { BuildRunParts(*GlobalGameController::control, -3); }},
            {"Empty", [] {}},
        });
        runtime().LoadSceneNow(1);
        // Created after the load so that it lives in the run scene. Created earlier, it would
        // belong to the scene that is being replaced.
        listener = GameObject::Create("RunScreens");
        g.onShowDistanceMark.Connect(*listener, [this] { ++marks; });
        g.onPlaceLastRunSign.Connect(*listener, [this](float x) { signs.push_back(x); });
        return g;
    }
    G& StartRun() {
        // StartGame comes first because it takes the start point and turns the tutorial off, and
        // ResetGame applies upgrades outside the tutorial. ResetGame also clears gameStarted and
        // overwrites the coin distances, so tests set those fields after this returns.
        G& g = LoadRun();
        g.StartGame();
        g.ResetGame();
        return g;
    }
    // Takes a world x, not a distance: kStartX + 40 puts the hero 40 from the start. Find returns
    // the hero of the loaded scene, so a run or tutorial scene must be loaded.
    void HeroTo(float x) { GameObject::Find("Hero")->transform().SetPosition({x, 0, 0}); }
    int Marks() const { return marks; }

    GameObject* listener = nullptr;
    int marks = 0;
    std::vector<float> signs;
};

TEST_F(RunBookkeepingTest, StartGameTakesTheStartPointAndSetsTheMarkers) {
    G& g = LoadRun();
    // Turned on beforehand so that the check below proves StartGame switches it off.
    g.tutorialActive = true;
    g.StartGame();

    EXPECT_EQ(g.startPoint, engine::Vector3(kStartX, 1, 0));
    for (engine::Vector3 marker : {g.lastKilledEnemyXPos, g.lastPixelXPos, g.lastPowerupXPos})
        EXPECT_EQ(marker, g.startPoint);
    EXPECT_FALSE(g.tutorialActive);

    // The references follow the scene: once it unloads they read as empty.
    runtime().LoadSceneNow(3);
    EXPECT_FALSE(g.heroTransform);
    EXPECT_FALSE(g.theScoreManager);
    EXPECT_FALSE(g.startPointObject);
}

TEST_F(RunBookkeepingTest, LastRunSignIsPlacedAtTheModesDistanceUsedAsWorldX) {
    struct Case {
        int mode;
        float normal, hardcore, rage;
        std::vector<float> signs;
    };
    // Mode 0 uses the normal distance, mode 1 hardcore and mode 2 rage. A distance of 0 places no
    // sign, and neither does a mode outside these three. The three distances differ within a row,
    // so reading the wrong one shows in the x.
    const Case cases[] = {
        {0, 250, 10, 20, {250}},  // start point at x 5 is not added
        {1, 250, 10, 20, {10}},  {2, 250, 10, 20, {20}}, {0, 0, 10, 20, {}}, {3, 250, 10, 20, {}},
    };
    // Loaded once, outside the loop, so that one listener is connected and a StartGame call adds
    // at most one entry to signs.
    G& g = LoadRun();
    for (const Case& c : cases) {
        signs.clear();
        g.gameMode = c.mode;
        g.lastRunDistance = c.normal;
        g.hcLastRunDistance = c.hardcore;
        g.rmLastRunDistance = c.rage;
        g.StartGame();
        EXPECT_EQ(signs, c.signs) << "mode " << c.mode << " normal " << c.normal;
    }
}

TEST_F(RunBookkeepingTest, SceneWithoutAStartPointCountsFromZero) {
    G& g = LoadRun();
    // The empty scene replaces the run scene, so the start point reference is gone by the time
    // StartGame reads it. The result is a zero vector and a warning.
    runtime().LoadSceneNow(3);
    g.lastRunDistance = 300;
    g.StartGame();
    EXPECT_EQ(g.startPoint, engine::Vector3());
    EXPECT_TRUE(log().Contains("No StartPoint", engine::LogLevel::Warning));
}

TEST_F(RunBookkeepingTest, TutorialStartSetsNoMarkers) {
    G& g = LoadRun();
    runtime().LoadSceneNow(2);
    g.lastRunDistance = 300;
    // A value far from both start points, 5 and -3, so any write to the marker would be seen.
    g.lastKilledEnemyXPos = {42, 0, 0};
    g.TutorialStart();

    EXPECT_EQ(g.startPoint, engine::Vector3(-3, 1, 0));
    EXPECT_EQ(g.lastKilledEnemyXPos, engine::Vector3(42, 0, 0)) << "no markers in the tutorial";
    EXPECT_TRUE(signs.empty());
    EXPECT_TRUE(g.tutorialActive);
}

// Every field the reset clears, so a forgotten line shows up by name.
const std::pair<const char*, bool G::*> kResetFlags[] = {
    {"flyingEnemyActive", &G::flyingEnemyActive},
    {"flyingMidEnemyActive", &G::flyingMidEnemyActive},
    {"flyingBigEnemyActive", &G::flyingBigEnemyActive},
    {"tripleBulletsActive", &G::tripleBulletsActive},
    {"dogShieldActive", &G::dogShieldActive},
    {"moneyMagnetActive", &G::moneyMagnetActive},
    {"gameStarted", &G::gameStarted},
    {"gamePaused", &G::gamePaused},
    {"enemiesAppeared", &G::enemiesAppeared},
    {"freezeEnemiesActive", &G::freezeEnemiesActive},
    {"friendActive", &G::friendActive},
    {"bonusLevelActive", &G::bonusLevelActive},
    {"playerDead", &G::playerDead},
    {"shockwaveActive", &G::shockwaveActive},
    {"lavaFloorActive", &G::lavaFloorActive},
};
// Same scheme for the float fields, which need their own table because a member pointer carries
// the member's type. Only fields that reset to exactly 0 belong here; targetDistanceToShowMark and
// lastPowerupPickupTimestamp restart at 100 and -19, so Dirty and ExpectCleared handle them by
// name.
const std::pair<const char*, float G::*> kResetFloats[] = {
    {"timeSinceStart", &G::timeSinceStart},
    {"lastFlyingDeathTimestamp", &G::lastFlyingDeathTimestamp},
    {"lastFlyingBigDeathTimestamp", &G::lastFlyingBigDeathTimestamp},
    {"lastFlyingMidDeathTimestamp", &G::lastFlyingMidDeathTimestamp},
    {"lastFlyingAnyDeathTimestamp", &G::lastFlyingAnyDeathTimestamp},
    {"lastFriendEndTimestamp", &G::lastFriendEndTimestamp},
    {"lastWiresTimestamp", &G::lastWiresTimestamp},
    {"bonusEndTimestamp", &G::bonusEndTimestamp},
    {"distance", &G::distance},
    {"distanceWithoutKillingEnemies", &G::distanceWithoutKillingEnemies},
    {"distanceWithoutPixels", &G::distanceWithoutPixels},
    {"distanceWithoutPowerups", &G::distanceWithoutPowerups},
    {"thisRunDistanceWithoutKillingEnemies", &G::thisRunDistanceWithoutKillingEnemies},
    {"thisRunDistanceWithoutPixels", &G::thisRunDistanceWithoutPixels},
    {"thisRunDistanceWithoutPowerups", &G::thisRunDistanceWithoutPowerups},
    {"thisRunScoreWithoutPowerups", &G::thisRunScoreWithoutPowerups},
};
// Mostly per-run counters, plus currentCoinType, which also restarts at 0. A new integer field
// that the reset clears needs a row here to be both dirtied and checked.
const std::pair<const char*, int G::*> kResetInts[] = {
    {"thisRunEnemiesKilled", &G::thisRunEnemiesKilled},
    {"currentCoinType", &G::currentCoinType},
    {"thisRunPowerupsCollected", &G::thisRunPowerupsCollected},
    {"thisRunTimesJumped", &G::thisRunTimesJumped},
    {"thisRunTimesDashed", &G::thisRunTimesDashed},
    {"thisRunShots", &G::thisRunShots},
    {"thisRunEnemyHits", &G::thisRunEnemyHits},
    {"thisRunCindysKilled", &G::thisRunCindysKilled},
    {"thisRunHammersKilled", &G::thisRunHammersKilled},
    {"thisRunHacksKilled", &G::thisRunHacksKilled},
    {"thisRunMikesKilled", &G::thisRunMikesKilled},
    {"thisRunDronesKilled", &G::thisRunDronesKilled},
    {"thisRunMidDronesKilled", &G::thisRunMidDronesKilled},
    {"thisRunSuperDronesKilled", &G::thisRunSuperDronesKilled},
    {"thisRunFreezeEnemiesCollected", &G::thisRunFreezeEnemiesCollected},
    {"thisRunDogShieldsCollected", &G::thisRunDogShieldsCollected},
    {"thisRunMoneyMagnetsCollected", &G::thisRunMoneyMagnetsCollected},
    {"thisRunTripleBulletsCollected", &G::thisRunTripleBulletsCollected},
    {"thisRunLavaFloorsStarted", &G::thisRunLavaFloorsStarted},
    {"thisRunLavaFloorsSurvived", &G::thisRunLavaFloorsSurvived},
    {"thisRunFriendsSaved", &G::thisRunFriendsSaved},
    {"thisRunFriendShockwaveSaved", &G::thisRunFriendShockwaveSaved},
    {"thisRunFriendShooterSaved", &G::thisRunFriendShooterSaved},
    {"thisRunFriendRunnerSaved", &G::thisRunFriendRunnerSaved},
    {"thisRunFriendsPowersUsed", &G::thisRunFriendsPowersUsed},
    {"thisRunFriendShockwavePowerUsed", &G::thisRunFriendShockwavePowerUsed},
    {"thisRunFriendShooterPowerUsed", &G::thisRunFriendShooterPowerUsed},
    {"thisRunFriendRunnerPowerUsed", &G::thisRunFriendRunnerPowerUsed},
    {"thisRunTimesMetKitt", &G::thisRunTimesMetKitt},
    {"thisRunEnemiesKilledWithFriendsPowers", &G::thisRunEnemiesKilledWithFriendsPowers},
    {"thisRunEnemiesKilledWithKitt", &G::thisRunEnemiesKilledWithKitt},
    {"thisRunEnemiesKilledWithDash", &G::thisRunEnemiesKilledWithDash},
};

// Gives the fields values that differ from their reset values, so a field the reset skips fails
// its check in ExpectCleared. Both functions walk the same tables, which keeps what is dirtied and
// what is checked in step.
void Dirty(G& g) {
    for (auto& [name, m] : kResetFlags) g.*m = true;
    for (auto& [name, m] : kResetFloats) g.*m = 7.5f;
    for (auto& [name, m] : kResetInts) g.*m = 7;
    g.targetDistanceToShowMark = 900;
    g.lastPowerupPickupTimestamp = 33;
    g.currentEnvironment = 3;
}

// Leaves currentEnvironment out although Dirty sets it, because its value after a reset depends on
// the current event; callers check it themselves.
void ExpectCleared(const G& g) {
    for (auto& [name, m] : kResetFlags) EXPECT_FALSE(g.*m) << name;
    for (auto& [name, m] : kResetFloats) EXPECT_EQ(g.*m, 0.0f) << name;
    for (auto& [name, m] : kResetInts) EXPECT_EQ(g.*m, 0) << name;
    EXPECT_EQ(g.targetDistanceToShowMark, 100.0f);
    EXPECT_EQ(g.lastPowerupPickupTimestamp, -19.0f);
}

TEST_F(RunBookkeepingTest, ResetGameClearsTheRunAndAppliesUpgradesAndEnemyMetKeys) {
    G& g = LoadRecord();
    // Two keys exist before the reset and the other five do not, which covers both reading a
    // stored value and filling in a missing one.
    engine::Settings::SetInt("HammerMet", 1);
    engine::Settings::SetInt("PrismMet", 2);
    Dirty(g);
    g.currentMoney = 1234;
    g.zededMet = 5;
    // The upgrade level is a zero-based index into these tables: freeze level 1 gives 20, triple
    // bullets level 5 gives 60, double coins level 4 gives 600 and triple coins level 0 gives
    // 2000. Entries within a table are distinct, so an index off by one changes the result.
    g.powerupLengths = {10, 20, 30, 40, 50, 60};
    g.doubleCoinsDistances = {1000, 900, 800, 700, 600, 500};
    g.tripleCoinsDistances = {2000, 1800, 1600, 1400, 1200, 1000};
    g.freezeEnemiesLevel = 1;
    g.dogShieldLevel = 2;
    g.moneyMagnetLevel = 3;
    g.tripleBulletsLevel = 5;
    g.doubleCoinsLevel = 4;
    g.tripleCoinsLevel = 0;

    g.ResetGame();

    ExpectCleared(g);
    EXPECT_EQ(g.currentEnvironment, 0);
    EXPECT_EQ(g.currentMoney, 1234) << "saved progress is not part of the run";
    EXPECT_EQ(g.freezeEnemiesLength, 20);
    EXPECT_EQ(g.dogShieldLength, 30);
    EXPECT_EQ(g.moneyMagnetLength, 40);
    EXPECT_EQ(g.tripleBulletsLength, 60);
    EXPECT_EQ(g.distanceToDoubleCoins, 600);
    EXPECT_EQ(g.distanceToTripleCoins, 2000);

    EXPECT_EQ(g.zededMet, 0) << "a missing key resets its mirror";
    EXPECT_EQ(g.hammerMet, 1);
    // This mirror is fed by the PrismMet key, set to 2 above; the field and its key do not share a
    // name.
    EXPECT_EQ(g.superdroneMet, 2);
    // Missing keys are stored as 0, and the settings reach the disk.
    engine::Settings::Reload();
    for (const char* key : {"ZededMet", "HammerMet", "HackMet", "MikeMet", "CyberghostMet",
                            "EvilZudizMet", "PrismMet"})
        EXPECT_TRUE(engine::Settings::HasKey(key)) << key;
    // The default of -1 separates a key that is missing from one stored as 0.
    EXPECT_EQ(engine::Settings::GetInt("HammerMet", -1), 1);
    EXPECT_EQ(engine::Settings::GetInt("MikeMet", -1), 0);
}

TEST_F(RunBookkeepingTest, ResetInTheTutorialKeepsUpgradesMirrorsAndSettings) {
    G& g = LoadRecord();
    Dirty(g);
    // Set after Dirty and before the reset, since this flag decides whether upgrades and met keys
    // are touched. The run fields are cleared either way.
    g.tutorialActive = true;
    g.freezeEnemiesLength = 3;
    g.distanceToDoubleCoins = 444;
    g.hackMet = 1;
    g.freezeEnemiesLevel = 99;  // would be logged if it were read

    g.ResetGame();

    ExpectCleared(g);
    EXPECT_EQ(g.freezeEnemiesLength, 3);
    EXPECT_EQ(g.distanceToDoubleCoins, 444);
    EXPECT_EQ(g.hackMet, 1);
    EXPECT_FALSE(engine::Settings::HasKey("HackMet"));
    EXPECT_FALSE(log().Contains("freezeEnemiesLevel"));
}

TEST_F(RunBookkeepingTest, ResetPicksTheEnvironmentFromTheEvent) {
    G& g = LoadRecord();
    for (auto [event, env] : {std::pair<const char*, int>{"halloween", 2}, {"", 0}, {"xmas", 0}}) {
        // Starts from an environment none of the cases expects, so a result of 0 has to be written
        // by the reset rather than left over. An event without its own environment, such as xmas,
        // falls back to 0.
        g.currentEnvironment = 4;
        g.currentEvent = event;
        g.ResetGame();
        EXPECT_EQ(g.currentEnvironment, env) << event;
    }
}

TEST_F(RunBookkeepingTest, HostileUpgradeLevelsAreClampedAndLogged) {
    // Registers the error that the empty table at the end of this test will cause, before anything
    // can log it.
    ExpectLoggedError("tripleCoinsDistances is empty");
    G& g = LoadRecord();
    g.powerupLengths = {10, 20, 30, 40, 50, 60};
    struct Case {
        int level;
        float length;
        bool logged;
    };
    // Six lengths make 0 to 5 the valid levels. Level -1 is raised to 0 and gives 10, level 6 is
    // lowered to 5 and gives 60, and both are logged. Level 5 is the last valid one and must stay
    // silent. The integer limits go through the same clamping.
    const Case cases[] = {
        {-1, 10, true}, {5, 60, false}, {6, 60, true}, {INT_MAX, 60, true}, {INT_MIN, 10, true}};
    for (const Case& c : cases) {
        // Without this, the warning from level -1 would still be in the log when level 5 is
        // checked for silence.
        log().Clear();
        g.moneyMagnetLevel = c.level;
        g.ResetGame();
        EXPECT_EQ(g.moneyMagnetLength, c.length) << "level " << c.level;
        EXPECT_EQ(log().Contains("moneyMagnetLevel", engine::LogLevel::Warning), c.logged)
            << "level " << c.level;
    }

    log().Clear();
    // An empty table has no entry to clamp to, so even level 0 yields a distance of 0, and the
    // message is an error instead of a warning.
    g.tripleCoinsDistances.clear();
    g.tripleCoinsLevel = 0;
    g.ResetGame();
    EXPECT_EQ(g.distanceToTripleCoins, 0);
    EXPECT_TRUE(log().Contains("tripleCoinsDistances", engine::LogLevel::Error));
}

TEST_F(RunBookkeepingTest, RunClockAdvancesOnlyInAStartedRunOutsideBonusAndPause) {
    struct Case {
        const char* what;
        bool started;
        bool bonus;
        float timeScale;
        bool advances;
    };
    const Case cases[] = {
        {"running", true, false, 1, true},     {"half speed", true, false, 0.5f, true},
        {"paused", true, false, 0, false},     {"before start", false, false, 1, false},
        {"bonus level", true, true, 1, false},
    };
    for (const Case& c : cases) {
        G& g = StartRun();
        // Set after StartRun, because the reset inside it clears both flags.
        g.gameStarted = c.started;
        g.bonusLevelActive = c.bonus;
        engine::Time::SetTimeScale(c.timeScale);
        tick(30);
        // Thirty ticks make half a second at normal speed, so half speed should give 0.25. The
        // comparison allows a small tolerance because the clock is a sum of float steps.
        float expected = c.advances ? 0.5f * c.timeScale : 0.0f;
        EXPECT_NEAR(g.timeSinceStart, expected, 1e-4) << c.what;
        // The time scale is static engine state, so it is put back before the runtime restarts and
        // the next case begins.
        engine::Time::SetTimeScale(1);
        restartRuntime();
    }
}

TEST_F(RunBookkeepingTest, DistanceGrowsInTheBonusLevelWhileTheClockStands) {
    G& g = StartRun();
    g.gameStarted = true;
    g.bonusLevelActive = true;
    HeroTo(kStartX + 40);
    // Five frames on one spot still give 40, since distance is measured from the start point and
    // not added up per frame. The later move to 70 gives 70 for the same reason.
    tick(5);
    EXPECT_EQ(g.timeSinceStart, 0);
    EXPECT_EQ(g.distance, 40);
    EXPECT_EQ(g.distanceWithoutPixels, 40);
    HeroTo(kStartX + 70);
    tick();
    EXPECT_EQ(g.distance, 70);
}

TEST_F(RunBookkeepingTest, DistanceStaysBeforeTheStart) {
    G& g = StartRun();
    HeroTo(kStartX + 40);
    tick();
    EXPECT_EQ(g.distance, 0);
}

TEST_F(RunBookkeepingTest, CoinTypeFollowsTheDistancesAndNeverGoesDown) {
    struct Case {
        const char* what;
        int doubleBought, tripleBought;
        float toDouble, toTriple;
        std::vector<std::pair<float, int>> steps;  // distance, coin type after the frame
    };
    // Reaching a threshold exactly is enough: 499 gives type 0 and 500 gives type 1. A tier that
    // was not bought is passed over, so owning only triple stays at 0 at 600 and jumps to 2 at
    // 1000. When triple is nearer, reaching double at 1000 must not lower 2 to 1.
    const Case cases[] = {
        {"both owned", 1, 1, 500, 1000, {{499, 0}, {500, 1}, {999, 1}, {1000, 2}}},
        {"triple nearer than double", 1, 1, 1000, 500, {{499, 0}, {500, 2}, {1000, 2}}},
        {"none owned", 0, 0, 500, 1000, {{2000, 0}}},
        {"only triple owned", 0, 1, 500, 1000, {{600, 0}, {1000, 2}}},
        {"hero falls back", 1, 1, 500, 1000, {{1000, 2}, {600, 2}, {100, 2}}},
        {"double, then back", 1, 0, 500, 1000, {{700, 1}, {100, 1}}},
    };
    for (const Case& c : cases) {
        G& g = StartRun();
        g.gameStarted = true;
        g.doubleCoinsBought = c.doubleBought;
        g.tripleCoinsBought = c.tripleBought;
        // Written after StartRun, whose reset would otherwise replace them with the distances from
        // the upgrade tables.
        g.distanceToDoubleCoins = c.toDouble;
        g.distanceToTripleCoins = c.toTriple;
        for (auto [distance, type] : c.steps) {
            HeroTo(kStartX + distance);
            tick();
            EXPECT_EQ(g.currentCoinType, type) << c.what << " at " << distance;
        }
        // Falling back leaves the coin type alone; the reset is what returns it to 0.
        g.ResetGame();
        EXPECT_EQ(g.currentCoinType, 0);
        restartRuntime();
    }
}

TEST_F(RunBookkeepingTest, CoinTypeIsCheckedOutsideAStartedRunToo) {
    G& g = StartRun();
    g.doubleCoinsBought = 1;
    g.distanceToDoubleCoins = 500;
    g.distanceToTripleCoins = 1000;
    // gameStarted is still off, so the frame does not recompute this value and 600 survives until
    // the coin check, which lies between 500 and 1000 and gives type 1.
    g.distance = 600;  // left over from the last run
    tick();
    EXPECT_EQ(g.currentCoinType, 1);
}

TEST_F(RunBookkeepingTest, DistanceMarksCatchUpOnePerFrame) {
    G& g = StartRun();
    g.gameStarted = true;
    HeroTo(kStartX + 99);
    tick();
    EXPECT_EQ(Marks(), 0);
    HeroTo(kStartX + 100);
    tick();
    EXPECT_EQ(Marks(), 1) << "exactly 100 shows the first mark";
    EXPECT_EQ(g.targetDistanceToShowMark, 200);

    HeroTo(kStartX + 450);
    // At 450 the next targets are 200, 300 and 400, and a frame passes one of them. The running
    // total therefore goes 2, 3, 4 and then stays at 4, because the target is now 500.
    std::vector<int> perFrame;
    for (int i = 0; i < 5; ++i) {
        tick();
        perFrame.push_back(Marks());
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 4, 4, 4}));
    EXPECT_EQ(g.targetDistanceToShowMark, 500);

    g.ResetGame();
    EXPECT_EQ(g.targetDistanceToShowMark, 100);
}

TEST_F(RunBookkeepingTest, MarksAdvanceEvenWithoutRunScreens) {
    G& g = StartRun();
    // Unloading the run scene removes the listener, while the record lives on and keeps ticking.
    // With no started run, distance is set by hand; 150 is past the first target of 100, which
    // moves to 200.
    runtime().LoadSceneNow(3);
    g.distance = 150;
    tick();
    EXPECT_EQ(g.targetDistanceToShowMark, 200);
}

// Ties together the method that ends a stretch and the three fields it works on: the length still
// open, the best length of this run and the position the open length is measured from. Member
// pointers let one test body cover the three kinds.
struct Stretch {
    const char* name;
    void (G::*close)();
    float G::*open;
    float G::*best;
    engine::Vector3 G::*marker;
};
const Stretch kStretches[] = {
    {"kills", &G::ResetDistanceWithoutKillingEnemies, &G::distanceWithoutKillingEnemies,
     &G::thisRunDistanceWithoutKillingEnemies, &G::lastKilledEnemyXPos},
    {"pixels", &G::ResetDistanceWithoutPixels, &G::distanceWithoutPixels,
     &G::thisRunDistanceWithoutPixels, &G::lastPixelXPos},
    {"powerups", &G::ResetScoreAndDistanceWithoutPowerups, &G::distanceWithoutPowerups,
     &G::thisRunDistanceWithoutPowerups, &G::lastPowerupXPos},
};

TEST_F(RunBookkeepingTest, ClosingAStretchKeepsTheBestAndRestartsAtTheHero) {
    for (const Stretch& s : kStretches) {
        G& g = StartRun();
        g.gameStarted = true;
        HeroTo(kStartX + 50);
        tick();
        // The marker begins at the start point, x 5, and the hero stands at 55, hence 50. Closing
        // moves the marker to 55, so the hero at 65 below opens a new stretch of 10.
        EXPECT_EQ(g.*s.open, 50) << s.name;

        (g.*s.close)();
        EXPECT_EQ(g.*s.best, 50) << s.name;
        EXPECT_EQ(g.*s.open, 0) << s.name;
        // x from the hero, y and z from the record's own object.
        EXPECT_EQ(g.*s.marker, engine::Vector3(kStartX + 50, 2, 3)) << s.name;

        HeroTo(kStartX + 60);
        tick();
        EXPECT_EQ(g.*s.open, 10) << s.name;
        (g.*s.close)();
        EXPECT_EQ(g.*s.best, 50) << s.name << ": a shorter stretch keeps the best";
        restartRuntime();
    }
}

TEST_F(RunBookkeepingTest, PowerupStretchKeepsTheBestScoreAndZeroesTheCount) {
    G& g = StartRun();
    // The count lives on the scene's ScoreManager, not on the record, so this pointer is good
    // while the run scene stays loaded. Closing with 120 and then 80 keeps 120 as the best, and
    // the count goes back to 0 both times.
    velkor::ScoreManager* score = g.theScoreManager.get();
    score->noPowerupScoreCount = 120;
    g.ResetScoreAndDistanceWithoutPowerups();
    EXPECT_EQ(g.thisRunScoreWithoutPowerups, 120);
    EXPECT_EQ(score->noPowerupScoreCount, 0);
    score->noPowerupScoreCount = 80;
    g.ResetScoreAndDistanceWithoutPowerups();
    EXPECT_EQ(g.thisRunScoreWithoutPowerups, 120);
    EXPECT_EQ(score->noPowerupScoreCount, 0);
}

}  // namespace
