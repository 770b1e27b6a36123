// Building the mission table: waiting for the load, merging saved progress, shared task data.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor {
namespace {

using test::MissionTest;

// No manager is created here, so the table has to build from the state alone. Five ticks without
// the load flag must leave both the table and questData untouched, since building early would
// merge progress that has not arrived yet.
TEST_F(MissionTest, TableWaitsForTheLoadThenIsBuiltWithinOneFrame) {
    MakeState();
    MakeDefinitions();
    tick(5);
    EXPECT_FALSE(defs->questsCreated);
    EXPECT_TRUE(defs->quests.empty());
    EXPECT_TRUE(state->questData.empty());

    // The flag is the only thing that changes: questData is still empty, so an empty save builds
    // the table just as a filled one does.
    state->questDataLoaded = true;
    tick();
    EXPECT_TRUE(defs->questsCreated);
    ASSERT_EQ(defs->quests.size(), 104u);
    EXPECT_EQ(defs->quests.back().id, 104);
    // 104 missions sit at indices 0 to 103, so questNum ends one below the last id.
    EXPECT_EQ(defs->questNum, 103) << "the index stops on the last mission";
}

// The build adds the missing keys itself, which is why other tests can read questData with at()
// for missions that were never played.
TEST_F(MissionTest, NoSaveLeavesA0KeyForEveryMission) {
    Launch();
    ASSERT_EQ(state->questData.size(), 104u);
    for (int id = 1; id <= 104; ++id) {
        auto it = state->questData.find("quest" + std::to_string(id) + "task1");
        ASSERT_NE(it, state->questData.end()) << id;
        EXPECT_EQ(it->second, 0) << id;
    }
}

TEST_F(MissionTest, SavedProgressIsMergedAndForeignKeysAreLeftAlone) {
    // Three of these keys belong to table missions. The other three name a mission past the end, a
    // second task that mission 1 lacks, and something that is no mission key at all.
    Launch({{"quest12task1", 150},
            {"quest2task1", 9},  // above its target of 5: kept as it is
            {"quest104task1", 6999999},
            {"quest105task1", 7},
            {"quest1task2", 4},
            {"coins", 3}});
    EXPECT_EQ(TaskOf(12).current, 150);
    EXPECT_EQ(TaskOf(2).current, 9);
    EXPECT_EQ(TaskOf(104).current, 6999999);
    EXPECT_EQ(TaskOf(1).current, 0);
    EXPECT_EQ(state->questData.at("quest105task1"), 7);
    EXPECT_EQ(state->questData.at("quest1task2"), 4);
    EXPECT_EQ(state->questData.at("coins"), 3);
    EXPECT_EQ(state->questData.at("quest2task1"), 9);
    // The three matching keys are already among the 104, so only the three foreign ones add to the
    // size.
    EXPECT_EQ(state->questData.size(), 104u + 3u);
    // The task index counts from 0 but the key counts from 1, so task 0 is written as task1.
    EXPECT_EQ(QuestTaskKey(12, 0), "quest12task1");
}

// Copying a Quest copies the pointer to its tasks but the name by value. Progress written through
// one copy therefore shows in the table, the active list and the snapshot, while a renamed copy
// stays local.
TEST_F(MissionTest, CopiesOfAMissionShareItsProgress) {
    Launch();
    Quest copy = manager->GetQuestByID(2);
    copy.tasks->front().current = 4;
    copy.name = "renamed";
    EXPECT_EQ(TaskOf(2).current, 4);
    EXPECT_EQ(manager->activeQuests[1].tasks->front().current, 4);
    EXPECT_EQ(manager->currentQuestsToShow[1].tasks->front().current, 4);
    EXPECT_EQ(defs->quests[1].name, "Mission 2") << "only the arrays are shared";
}

TEST_F(MissionTest, RebuildMakesNewArraysFromTheStoredProgress) {
    Launch();
    Quest before = defs->quests[4];
    // Stored progress and task arrays are made to disagree, to show which one the rebuild reads:
    // 321 from questData wins over 77.
    before.tasks->front().current = 77;  // not written to questData
    state->questData["quest5task1"] = 321;
    defs->ReCreateQuests();
    EXPECT_TRUE(defs->questsCreated) << "the load flag is up, so the rebuild finishes at once";
    EXPECT_EQ(TaskOf(5).current, 321);
    EXPECT_EQ(before.tasks->front().current, 77) << "old copies keep the old arrays";
    // The old copy still holds its array, so the new one cannot have been given the same address.
    EXPECT_NE(before.tasks.get(), defs->quests[4].tasks.get());
}

TEST_F(MissionTest, LaterDuplicatesDestroyThemselves) {
    Launch();
    QuestDefinitions* first = defs;
    QuestManager* firstManager = manager;
    // The extra objects get names of their own so that Find can tell them from the kept ones
    // afterwards.
    auto* extraDefs = engine::GameObject::Create("QuestDefinitions2");
    extraDefs->AddComponent<QuestDefinitions>();
    auto* extraManager = engine::GameObject::Create("QuestManager2");
    extraManager->AddComponent<QuestManager>();
    tick(2);
    EXPECT_EQ(QuestDefinitions::instance.get(), first);
    EXPECT_EQ(QuestManager::instance.get(), firstManager);
    EXPECT_FALSE(engine::GameObject::Find("QuestDefinitions2"));
    EXPECT_FALSE(engine::GameObject::Find("QuestManager2"));
    EXPECT_EQ(manager->activeQuests.size(), 3u) << "the kept manager was not sorted twice";
    EXPECT_EQ(first->gameObject().scene(), &engine::SceneManager::PersistentScene());
}

}  // namespace
}  // namespace velkor
