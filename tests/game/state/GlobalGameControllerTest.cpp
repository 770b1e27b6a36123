// Creation, the singleton rule, initial values, level-up and rounding of the game-state record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "game/audio/GlobalSoundController.h"
#include "game/progression/QuestManager.h"
#include "game/scenes/StartScene.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/InitializationController.h"
#include "tests/game/state/SceneDoubles.h"

using engine::GameObject;
using velkor::GlobalGameController;

namespace {

// Adds nothing to its base; it only gives these tests their own suite name. LoadRecord, runtime
// and tick come from RecordTest.
class GlobalGameControllerTest : public velkor::test::RecordTest {};

TEST_F(GlobalGameControllerTest, NewRecordStartsWithTheInitialValues) {
    GlobalGameController& g = LoadRecord();
    // Turns flags, integers and floats into one type so a single table can hold them all. The
    // expected values are small whole numbers, which a double holds exactly, so EXPECT_EQ needs no
    // tolerance.
    auto D = [](auto v) { return static_cast<double>(v); };
    struct Case {
        const char* field;
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"saveBusy", D(g.saveBusy), 0},
        {"currentLevel", D(g.currentLevel), 1},
        {"currentMoney", D(g.currentMoney), 0},
        {"lifetimeScore", D(g.lifetimeScore), 0},
        {"showRateGamePrompt", D(g.showRateGamePrompt), 1},
        {"tutorialPassed", D(g.tutorialPassed), 0},
        {"gameStarted", D(g.gameStarted), 0},
        {"thisRunEnemiesKilledWithDash", D(g.thisRunEnemiesKilledWithDash), 0},
        {"timeSinceStart", D(g.timeSinceStart), 0},
        {"lastPowerupPickupTimestamp", D(g.lastPowerupPickupTimestamp), 0},
        {"currentCoinType", D(g.currentCoinType), 0},
        {"justLaunched", D(g.justLaunched), 1},
        {"targetDistanceToShowMark", D(g.targetDistanceToShowMark), 100},
        {"vibrationEnabled", D(g.vibrationEnabled), 0},
        {"cloudSaveMinWaitTime", D(g.cloudSaveMinWaitTime), 30},
        {"lastSaveTimeStamp", D(g.lastSaveTimeStamp), 0},
        {"tutorialActive", D(g.tutorialActive), 0},
        // Readiness flags: all down until the load raises them.
        {"questDataLoaded", D(g.questDataLoaded), 0},
        {"skinDataLoaded", D(g.skinDataLoaded), 0},
        {"skinsSetUp", D(g.skinsSetUp), 0},
        {"fullyInitialized", D(g.fullyInitialized), 0},
        {"darorevizavHighscoresLoadedOK", D(g.darorevizavHighscoresLoadedOK), 0},
    };
    // The rows share one assertion, so the field name is streamed to tell which of them failed.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;

    EXPECT_EQ(g.platform, "android");
    EXPECT_EQ(g.deviceId, engine::Device::UniqueIdentifier());
    // The comparison above would also pass if both ids were empty, so emptiness is ruled out
    // separately.
    EXPECT_FALSE(g.deviceId.empty());
    EXPECT_TRUE(g.questData.empty());
    EXPECT_TRUE(g.skinData.empty());
    EXPECT_TRUE(g.darorevizavHighScores.empty());
    EXPECT_EQ(g.currentEvent, "");
    EXPECT_FALSE(g.thePlayer);
    EXPECT_FALSE(g.coinPool);
}

TEST_F(GlobalGameControllerTest, LaterDuplicateDestroysItselfAndLeavesTheFirstUntouched) {
    // The extra "Again" scene is the one loaded as index 1 below. Its builder writes 999 into the
    // second controller, so if that one took over, the money would read 999 and not 77.
    GlobalGameController& first =
        LoadRecord({{"Again", [] {
                         auto* g = GameObject::Create("Duplicate");
                         g->AddComponent<GlobalGameController>()->currentMoney = 999;
                     }}});
    // Both values differ from the initial ones, so a reset of the first record would show as well
    // as a replacement.
    first.currentMoney = 77;
    first.questData["quest1task0"] = 3;

    runtime().LoadSceneNow(1);
    tick();

    // Fatal on purpose: if the record were gone, `first` would dangle and the reads after this
    // would be invalid.
    ASSERT_TRUE(GlobalGameController::control);
    EXPECT_EQ(GlobalGameController::control.get(), &first) << "the first record survives loads";
    EXPECT_EQ(first.currentMoney, 77);
    EXPECT_EQ(first.questData.at("quest1task0"), 3) << "the duplicate's creation clears nothing";
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    // The lookup by name shows only that one object is gone; counting the components shows that no
    // second controller lives on under another name.
    EXPECT_EQ(engine::FindObjectsOfType<GlobalGameController>().size(), 1u);
}

TEST_F(GlobalGameControllerTest, TheFirstScenesBuilderHandsTheRecordItsServices) {
    // Uses the game's own scene builder instead of a test scene, so the wiring checked here is the
    // one the game gets.
    engine::SceneManager::SetBuildTable({{"StartScene", [] { velkor::BuildStartScene(); }}});
    runtime().LoadSceneNow(0);
    GlobalGameController& g = *GlobalGameController::control;
    ASSERT_TRUE(g.gPGHandler);
    EXPECT_EQ(g.gPGHandler->name(), "GPGHandler");
    ASSERT_TRUE(g.initializationController);
    // This controller must sit on the record's own object, while the handler and the quest service
    // are found on objects with names of their own.
    EXPECT_EQ(&g.initializationController->gameObject(), &g.gameObject());
    ASSERT_TRUE(g.questService);
    EXPECT_EQ(g.questService->name(), "QuestManager");
    EXPECT_TRUE(velkor::GlobalSoundController::sound);
}

TEST_F(GlobalGameControllerTest, ControlEmptiesWhenTheRecordIsDestroyed) {
    GlobalGameController& g = LoadRecord();
    engine::Destroy(&g.gameObject());
    // Read without a tick in between: control must be empty as soon as Destroy has returned, not a
    // frame later.
    EXPECT_FALSE(GlobalGameController::control);
}

// One row of the level-up table: the first three values go into the record, and levelsUp selects
// which set of expectations applies.
struct LevelCase {
    int xpBefore;
    int threshold;
    int money;
    bool levelsUp;
};

class LevelUpTest : public velkor::test::RecordTest,
                    public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUpTest, RaisesALevelOnlyOnExactEquality) {
    GlobalGameController& g = LoadRecord();
    // Stands in for the real writer, so the test can count the saves CheckForNewLvl asks for and
    // see whether the last one was forced.
    auto writer = std::make_shared<velkor::test::CountingSaveWriter>();
    g.saveWriter = writer;
    // References and not copies, so they show what the writer recorded during the call further
    // down. The local shared_ptr keeps the writer alive for them.
    const int& saves = writer->saves;
    const bool& forced = writer->lastForced;
    const LevelCase c = GetParam();
    g.currentXp = c.xpBefore;
    g.xpToLevelUp = c.threshold;
    g.pixelRewardForLvlUp = 500;
    g.currentMoney = c.money;
    g.currentLevel = 4;

    g.CheckForNewLvl();

    if (c.levelsUp) {
        EXPECT_EQ(g.currentLevel, 5);
        EXPECT_EQ(g.currentXp, 0);
        // Added in 64 bits because the int sum would overflow, which is undefined. 1200 gives
        // 1700; INT32_MAX - 1 plus 500 passes the limit and is cut to 2147483647.
        int64_t expectedMoney = std::min<int64_t>(int64_t{c.money} + 500, INT32_MAX);
        EXPECT_EQ(g.currentMoney, expectedMoney);
        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(forced) << "a level-up save does not force the cloud upload";
    } else {
        // A miss must have no side effect at all: no level, no xp reset, no reward and no save.
        EXPECT_EQ(g.currentLevel, 4);
        EXPECT_EQ(g.currentXp, c.xpBefore);
        EXPECT_EQ(g.currentMoney, c.money);
        EXPECT_EQ(saves, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, LevelUpTest,
                         ::testing::Values(LevelCase{10, 10, 0, true},
                                           LevelCase{11, 10, 0, false},  // 9 -> 11 skipped past
                                           LevelCase{9, 10, 0, false},
                                           LevelCase{1000, 1000, 1200, true},
                                           // A hostile save's money must not overflow.
                                           LevelCase{10, 10, INT32_MAX - 1, true}));

// Since a level needs exact equality, the threshold the record starts with must be a multiple of
// 250. One of 1000 would be met by the fourth reward; one of 1100 would be jumped from 1000 to
// 1250 and never met.
TEST_F(GlobalGameControllerTest, AuthoredThresholdIsReachedByWholeMissionRewards) {
    GlobalGameController& g = LoadRecord();
    constexpr int kMissionXp = 250;  // every mission's reward
    ASSERT_GT(g.xpToLevelUp, 0);
    int rewards = 0;
    // The cap of 1000 rewards ends the loop when the threshold is never hit, so the test fails
    // with a message instead of hanging.
    while (g.currentLevel == 1 && rewards < 1000) {
        g.currentXp += kMissionXp;
        g.CheckForNewLvl();
        ++rewards;
    }
    EXPECT_EQ(g.currentLevel, 2) << "xpToLevelUp " << g.xpToLevelUp << " is never hit exactly";
    EXPECT_EQ(g.currentXp, 0);
}

// LoadRecord leaves fullyInitialized down, so the save has to wait. The three frames give a
// premature write the chance to show up as a file.
TEST_F(GlobalGameControllerTest, SaveBeforeTheLoadEndsWaitsAndWritesNothingYet) {
    GlobalGameController& g = LoadRecord();
    g.SaveGame(false);
    tick(3);
    EXPECT_FALSE(engine::Files::Exists(dataDir() + "/SaveData.dat"));
}

// ConvertToInt64 is static and needs no record, so this test runs without a fixture.
TEST(ConvertToInt64, RoundsToNearestWithHalvesToEvenAndSaturates) {
    struct Case {
        float in;
        int64_t out;
    };
    // 2.5 goes to 2 and 3.5 to 4, each to its even neighbour, where rounding halves up would give
    // 3 for the first. 1e20 lies beyond the int64_t range of about 9.22e18 and saturates; a plain
    // cast of it, or of NaN, would be undefined.
    const Case cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {0.49f, 0},
        {1234567.0f, 1234567},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), INT64_MAX},
        {-std::numeric_limits<float>::infinity(), INT64_MIN},
        {1e20f, INT64_MAX},
        {-1e20f, INT64_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalGameController::ConvertToInt64(c.in), c.out) << "input " << c.in;
}

}  // namespace
