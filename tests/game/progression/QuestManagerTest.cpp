// Mission progress: sorting at start-up, end-of-run reports, rewards, unlocking and the reset.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor {
namespace {

using test::MissionTest;

// Each value is exactly the target of its mission. The completed count is not part of it, so tests
// pass that to Launch separately.
const std::map<std::string, int> kFirstThreeDone = {
    {"quest1task1", 1}, {"quest2task1", 5}, {"quest3task1", 2}};

// Missions 1 to 3 carry no locks and mission 4 needs one completed mission, so a start without
// progress fills exactly the three slots.
TEST_F(MissionTest, FreshStartHasTheFirstThreeActive) {
    Launch();
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(manager->unactiveQuests), Range(4, 104));
    EXPECT_TRUE(manager->completedQuests.empty());
    EXPECT_EQ(Ids(manager->currentQuestsToShow), (std::vector<int>{1, 2, 3}));
}

// The manager exists first and the load flag is already up, so the missing table is all that holds
// it back. Creation order of the two objects must not matter.
TEST_F(MissionTest, ManagerWaitsForTheTable) {
    MakeState();
    MakeManager();
    state->questDataLoaded = true;
    tick(3);
    EXPECT_FALSE(manager->questsInitialized);
    EXPECT_TRUE(manager->activeQuests.empty());
    MakeDefinitions();
    tick(2);
    EXPECT_TRUE(manager->questsInitialized);
    EXPECT_EQ(manager->activeQuests.size(), 3u);
}

// Completion comes from comparing stored progress with the target, not from questsDone, so a
// mission can be completed while its lock is still shut. Mission n needs n - 3 completed ones, so
// a count of 4 opens missions up to 7.
TEST_F(MissionTest, StartUpDerivesCompletionFromStoredProgress) {
    auto saved = kFirstThreeDone;
    saved["quest2task1"] = 9;       // above the target still counts as done
    saved["quest40task1"] = 12000;  // done although still locked
    Launch(saved, 4);
    EXPECT_EQ(Ids(manager->completedQuests), (std::vector<int>{1, 2, 3, 40}));
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{4, 5, 6}))
        << "four done unlock up to mission 7, but only three may be active";
    EXPECT_TRUE(manager->IsQuestUnactive(7));
    // Mission 40 went straight to the completed list and must not be left in the locked one too,
    // where it could be activated again.
    EXPECT_FALSE(manager->IsQuestUnactive(40));
}

// For a one-run mission a report replaces temp, and current and questData change only when that
// single report reaches the target.
TEST_F(MissionTest, OneRunMissionThatFallsShortKeepsNothing) {
    Launch(kFirstThreeDone, 3);  // mission 4: 100 pixels in one run
    manager->CheckActionForTask("collect", "pixel", 99);
    EXPECT_EQ(TaskOf(4).current, 0);
    EXPECT_EQ(TaskOf(4).temp, 99) << "the bar shows this run's amount";
    EXPECT_EQ(state->questData.at("quest4task1"), 0);
    EXPECT_TRUE(manager->IsQuestActive(4));

    // 99 and 60 would pass the target of 100 if runs were added together.
    manager->CheckActionForTask("collect", "pixel", 60);
    EXPECT_EQ(TaskOf(4).current, 0) << "short runs do not add up";
    EXPECT_EQ(TaskOf(4).temp, 60);

    manager->CheckActionForTask("collect", "pixel", 100);
    EXPECT_EQ(TaskOf(4).current, 100);
    EXPECT_EQ(TaskOf(4).temp, 100);
    EXPECT_TRUE(manager->IsQuestCompleted(4));
    EXPECT_EQ(state->questData.at("quest4task1"), 100);
}

// Here each report is added to current and stored at once, even when the mission stays unfinished:
// 3, then 3 + 0, then 3 + 1.
TEST_F(MissionTest, CumulativeMissionAddsUpAcrossRunsAndCapsAtItsTarget) {
    Launch();  // mission 2: kill 5 enemies
    manager->CheckActionForTask("collect", "enemy", 3);
    EXPECT_EQ(TaskOf(2).current, 3);
    EXPECT_EQ(state->questData.at("quest2task1"), 3);
    manager->CheckActionForTask("collect", "enemy", 0);
    EXPECT_EQ(TaskOf(2).current, 3) << "a zero report keeps cumulative progress";
    manager->CheckActionForTask("collect", "enemy", 1);
    EXPECT_EQ(TaskOf(2).current, 4);
    EXPECT_TRUE(manager->IsQuestActive(2));

    // With temp at 4, a report of 7 would bring both fields to 11. Each is capped at the target of
    // 5, and so is the stored value.
    TaskOf(2).temp = TaskOf(2).current;  // as the run screen sets it when a run starts
    manager->CheckActionForTask("collect", "enemy", 7);
    EXPECT_EQ(TaskOf(2).current, 5);
    EXPECT_EQ(TaskOf(2).temp, 5);
    EXPECT_EQ(state->questData.at("quest2task1"), 5);
    EXPECT_TRUE(manager->IsQuestCompleted(2));
}

// Mission 3 needs two games, so the first report pays nothing and the second pays the 250
// experience and raises questsDone.
TEST_F(MissionTest, CompletingPaysExperienceAndCountsTheMission) {
    Launch();
    manager->CheckActionForTask("collect", "timesplayed", 1);
    EXPECT_EQ(state->currentXp, 0);
    manager->CheckActionForTask("collect", "timesplayed", 1);
    EXPECT_EQ(state->currentXp, 250);
    EXPECT_EQ(state->questsDone, 1);
    EXPECT_EQ(Ids(manager->completedQuests), (std::vector<int>{3}));
    // Mission 4 is eligible by now, but completing a mission does not refill its slot. That is
    // left to CheckUnactiveQuests.
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{1, 2}));

    manager->CheckActionForTask("collect", "timesplayed", 1);
    EXPECT_EQ(state->currentXp, 250) << "a completed mission hears no more reports";
}

// Missions 2 and 8 both count enemies; the first completing must not make the walk skip the
// second, and the one after them must be left alone.
TEST_F(MissionTest, OneReportCompletesTwoMissionsInListOrder) {
    Launch();
    // Mission 8 is still locked after a fresh start, so the active list is set by hand. Putting 2
    // and 8 side by side matters: removing the first moves the second into its place during the
    // walk.
    manager->activeQuests = {manager->GetQuestByID(2), manager->GetQuestByID(8),
                             manager->GetQuestByID(3)};
    // Two rewards of 250 add up to exactly this threshold, so a single payment would leave the
    // level unchanged, and nothing is left over after the level-up.
    state->xpToLevelUp = 500;
    manager->CheckActionForTask("collect", "enemy", 40);
    EXPECT_EQ(Ids(manager->completedQuests), (std::vector<int>{2, 8}));
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{3}));
    EXPECT_EQ(state->questsDone, 2);
    EXPECT_EQ(state->currentLevel, 2) << "both rewards were paid, reaching the threshold";
    EXPECT_EQ(state->currentXp, 0);
    EXPECT_EQ(TaskOf(3).current, 0);
}

// Each report below misses for a different reason: a locked mission, a capital letter in the code,
// another action, and a code that no mission uses. None of them may change progress or raise an
// error.
TEST_F(MissionTest, ReportsReachOnlyActiveMissionsWithTheSameActionAndCode) {
    Launch();
    manager->CheckActionForTask("collect", "pixel", 500);  // mission 4 is still locked
    manager->CheckActionForTask("collect", "Enemy", 5);
    manager->CheckActionForTask("kill", "enemy", 5);
    manager->CheckActionForTask("collect", "nosuchcode", 5);
    EXPECT_EQ(TaskOf(4).current, 0);
    EXPECT_EQ(TaskOf(2).current, 0);
    EXPECT_EQ(state->questsDone, 0);
    // Amounts reported for a locked mission are not kept for later, so its stored value stays 0 as
    // well.
    EXPECT_EQ(state->questData.at("quest4task1"), 0);
}

// Signed overflow is undefined in C++, so every sum fed by a report or a reward has to stop at
// INT_MAX or at the target.
TEST_F(MissionTest, HugeReportsSaturateInsteadOfWrappingAround) {
    Launch();
    manager->CheckActionForTask("collect", "enemy", 3);
    // Both current and temp are now 3, so adding INT_MAX to either would overflow unless the sum
    // is limited first.
    TaskOf(2).temp = 3;
    manager->CheckActionForTask("collect", "enemy", INT_MAX);
    EXPECT_EQ(TaskOf(2).current, 5);
    EXPECT_EQ(TaskOf(2).temp, 5);
    EXPECT_TRUE(manager->IsQuestCompleted(2));

    // The count has no room left and the experience has room for 100, while completing mission 3
    // adds 1 and 250. Both must stay at INT_MAX.
    state->questsDone = INT_MAX;
    state->currentXp = INT_MAX - 100;
    manager->CheckActionForTask("collect", "timesplayed", INT_MAX);
    EXPECT_EQ(state->questsDone, INT_MAX);
    EXPECT_EQ(state->currentXp, INT_MAX);
    EXPECT_TRUE(manager->IsQuestCompleted(3));
}

// This code reports the running total, not an addition to it. The mission is therefore marked as
// one-run: the two reports are not summed, the lower one leaves current at 0, and the higher one
// is stored as the target of 3,000,000.
TEST_F(MissionTest, LifetimeScoreMissionCompletesOnceTheTotalIsReached) {
    Launch();
    // Mission 57 would normally wait for 54 completed ones, so it is made active directly.
    manager->activeQuests = {manager->GetQuestByID(57)};
    manager->CheckActionForTask("collect", "lifetimescore", 2999999);
    EXPECT_EQ(TaskOf(57).current, 0);
    manager->CheckActionForTask("collect", "lifetimescore", 3100000);
    EXPECT_EQ(TaskOf(57).current, 3000000);
    EXPECT_TRUE(manager->IsQuestCompleted(57));
}

TEST_F(MissionTest, UnlockingFillsFreeSlotsWithTheNextMissionsInOrder) {
    Launch(kFirstThreeDone, 3);
    ASSERT_EQ(Ids(manager->activeQuests), (std::vector<int>{4, 5, 6}));
    // Each of these three reports meets the target of one active mission exactly, which empties
    // the active list and takes the count from 3 to 6.
    manager->CheckActionForTask("collect", "pixel", 100);
    manager->CheckActionForTask("collect", "score", 5000);
    manager->CheckActionForTask("collect", "shot", 35);
    ASSERT_TRUE(manager->activeQuests.empty());
    EXPECT_EQ(state->questsDone, 6);

    // Six completed missions open everything up to mission 9, which is just enough for the three
    // free slots.
    manager->CheckUnactiveQuests();
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{7, 8, 9}));
    // Repeated calls change nothing: the slots are full, and mission 10 needs a seventh completed
    // mission.
    manager->CheckUnactiveQuests();
    manager->CheckUnactiveQuests();
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Ids(manager->unactiveQuests), Range(10, 104));
}

// A count of 10 opens missions up to 13, so here the limit of three active missions is what holds
// the rest back, not their locks.
TEST_F(MissionTest, EligibleMissionsWaitWhileThreeAreActive) {
    Launch(kFirstThreeDone, 10);
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{4, 5, 6}));
    manager->CheckActionForTask("collect", "score", 5000);
    manager->CheckUnactiveQuests();
    // Mission 5 leaves its place and mission 7 is added at the end, so the list keeps the order of
    // activation. Mission 8 stays at the front of the locked list for the next free slot.
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{4, 6, 7}));
    EXPECT_EQ(manager->unactiveQuests.front().id, 8);
}

// Only locks of type questsdone are compared with the state. With no completed missions, the two
// other kinds pass whatever their value is, and adding one questsdone lock of 1 is enough to block
// the whole list.
TEST_F(MissionTest, LocksOfOtherKindsNeverBlock) {
    Launch();
    std::vector<QuestLock> locks = {{"level", 99}, {"quest", 50}};
    EXPECT_TRUE(manager->CheckAllLocks(&locks));
    locks.push_back({"questsdone", 1});
    EXPECT_FALSE(manager->CheckAllLocks(&locks));
    // Missions 1 to 3 have no lock array, so a null pointer has to count as unlocked.
    EXPECT_TRUE(manager->CheckAllLocks(nullptr));
}

// Pixels go to the money and xp to the experience. The gold and item entries change neither amount
// and do not stop the later xp entry from being paid. A null list pays nothing.
TEST_F(MissionTest, RewardsOfEachKind) {
    Launch();
    std::vector<QuestReward> rewards = {{"pixels", 40}, {"gold", 5}, {"item", 1}, {"xp", 10}};
    manager->AssignRewards(&rewards);
    EXPECT_EQ(state->currentMoney, 40);
    EXPECT_EQ(state->currentXp, 10);
    manager->AssignRewards(nullptr);
    EXPECT_EQ(state->currentMoney, 40);
}

TEST_F(MissionTest, MissionMovesFromLockedToActiveToCompleted) {
    Launch(kFirstThreeDone, 1);
    manager->activeQuests = {manager->GetQuestByID(4), manager->GetQuestByID(6),
                             manager->GetQuestByID(7)};
    // Mission 5 needs two completed missions and the count is set to two, so only the full active
    // list keeps it waiting.
    manager->unactiveQuests = {manager->GetQuestByID(5)};
    state->questsDone = 2;
    EXPECT_FALSE(manager->IsQuestActive(5));
    EXPECT_TRUE(manager->IsQuestUnactive(5));
    // Completing mission 4 frees a slot, but mission 5 becomes active only through the
    // CheckUnactiveQuests call after it.
    manager->CheckActionForTask("collect", "pixel", 100);
    manager->CheckUnactiveQuests();
    EXPECT_TRUE(manager->IsQuestActive(5));
    EXPECT_FALSE(manager->IsQuestUnactive(5));
    manager->CheckActionForTask("collect", "score", 5000);
    EXPECT_FALSE(manager->IsQuestActive(5));
    EXPECT_TRUE(manager->IsQuestCompleted(5));
}

TEST_F(MissionTest, UnknownIdLogsAnErrorAndGivesAnEmptyRecord) {
    ExpectLoggedError("No quest with id: ");
    Launch();
    // One id just below the table, one just above it and one negative. An id becomes an index by
    // subtracting 1, so all three would read outside the table without a check.
    for (int id : {0, 105, -3}) {
        Quest q = manager->GetQuestByID(id);
        EXPECT_EQ(q.id, 0);
        EXPECT_TRUE(q.name.empty());
        EXPECT_FALSE(q.visible);
        // The arrays of the empty record are null, so callers must test them before use.
        EXPECT_FALSE(q.tasks || q.locks || q.rewards);
        EXPECT_TRUE(
            log().Contains("No quest with id: " + std::to_string(id), engine::LogLevel::Error));
    }
    // A valid lookup still works after the failed ones.
    EXPECT_EQ(manager->GetQuestByID(7).name, "Mission 7");
}

// The snapshot is a separate list of Quest copies: completing a mission removes it from
// activeQuests but not from here.
TEST_F(MissionTest, SnapshotKeepsTheMissionsActiveAtRunStart) {
    Launch();
    manager->CheckActionForTask("collect", "timesplayed", 2);
    EXPECT_EQ(Ids(manager->currentQuestsToShow), (std::vector<int>{1, 2, 3}));
    // Mission 3 has already left the active list, yet its copy shows the final 2 because the task
    // array is shared.
    EXPECT_EQ(manager->currentQuestsToShow[2].tasks->front().current, 2);
    // The snapshot changes only when it is taken again, and it then drops the completed mission.
    manager->UpdateCurrentQuestsToShow();
    EXPECT_EQ(Ids(manager->currentQuestsToShow), (std::vector<int>{1, 2}));
}

// The reset has to clear the old arrays, questData and the count before it rebuilds the table and
// sorts again. Sorting with old progress left in place would put missions 1 to 3 and 22 back among
// the completed.
TEST_F(MissionTest, ResetClearsProgressSavesAndSortsAgain) {
    auto saved = kFirstThreeDone;
    saved["quest5task1"] = 4000;
    saved["quest22task1"] = 2500;
    Launch(saved, 3);
    // A leftover save file on disk, which the reset must delete so that old progress cannot be
    // loaded from it.
    const std::string stale = engine::Files::PersistentDataPath() + "/SaveData3.dat";
    ASSERT_TRUE(engine::Files::WriteFileAtomic(stale, "old"));
    // This copy keeps the array from before the rebuild reachable, so the test can see whether
    // that array was cleared as well.
    Quest oldCopy = manager->GetQuestByID(22);

    manager->ResetAllQuests();
    // No tick runs between the reset and these checks, so callers may read the new lists straight
    // away.
    EXPECT_TRUE(manager->questsInitialized) << "both steps finish within the call";
    EXPECT_TRUE(defs->questsCreated);
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(manager->unactiveQuests), Range(4, 104));
    EXPECT_TRUE(manager->completedQuests.empty());
    EXPECT_EQ(Ids(manager->currentQuestsToShow), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(state->questsDone, 0);
    for (int id = 1; id <= 104; ++id) {
        EXPECT_EQ(state->questData.at("quest" + std::to_string(id) + "task1"), 0) << id;
        EXPECT_EQ(TaskOf(id).current, 0) << id;
    }
    EXPECT_EQ(oldCopy.tasks->front().current, 0) << "the old table was zeroed before the rebuild";
    // Exactly one save is requested, without forcing the cloud upload.
    EXPECT_EQ(saves, (std::vector<bool>{false}));
    EXPECT_FALSE(engine::Files::Exists(stale));
}

// Progress saved by one launch comes back on the next: completed missions stay completed.
TEST_F(MissionTest, ProgressCarriesIntoTheNextLaunch) {
    Launch();
    manager->CheckActionForTask("collect", "enemy", 7);
    manager->CheckActionForTask("collect", "timesplayed", 1);
    manager->CheckUnactiveQuests();
    // One completed mission opens mission 4, which takes the free slot behind 1 and 3.
    ASSERT_EQ(Ids(manager->activeQuests), (std::vector<int>{1, 3, 4}));
    // Progress and count are copied out by value before the restart, because Launch then builds a
    // new state object and points the fixture at it.
    const auto saved = state->questData;
    const int done = state->questsDone;

    restartRuntime();
    Launch(saved, done);
    EXPECT_EQ(Ids(manager->completedQuests), (std::vector<int>{2}));
    EXPECT_EQ(Ids(manager->activeQuests), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(TaskOf(2).current, 5);
    // Mission 3 comes back half done, at 1 of 2 games, and so stays active.
    EXPECT_EQ(TaskOf(3).current, 1);
}

}  // namespace
}  // namespace velkor

namespace velkor::test {
namespace {

// The save writes how many missions are completed: the manager's list once it is sorted, the
// record's own count before that (so an early save never writes 0).
TEST_F(MissionTest, TheSavedCompletedCountComesFromTheManagersList) {
    // Launch is not used here because it runs until the lists are sorted, and the first check
    // needs the time before that.
    MakeState();
    MakeDefinitions();
    MakeManager();
    state->questService = manager;  // as the first scene's builder does
    state->questsDone = 7;
    EXPECT_EQ(state->BuildSaveData().questsDone, 7) << "lists not sorted yet";
    // An older save without the count: progress says missions 1 to 3 are done.
    state->questData = {{"quest1task1", 1}, {"quest2task1", 5}, {"quest3task1", 2}};
    // The record's count is set to 0 while the progress shows three completed missions, so a saved
    // value of 3 can only come from the manager's list.
    state->questsDone = 0;
    state->questDataLoaded = true;
    tick(2);
    ASSERT_TRUE(manager->questsInitialized);
    EXPECT_EQ(state->BuildSaveData().questsDone, 3);
}

}  // namespace
}  // namespace velkor::test
