// The mission overlay's lines for a mission state and after its reset, its switch, and the
// animation pool that grows by one inactive copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/progression/QuestViewerDefault.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {
namespace {

// Drops the positions, so tests that only care about the wording can compare whole lists of lines.
std::vector<std::string> Texts(const std::vector<QuestOverlayLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

// Adds nothing to the mission fixture but gives these tests a suite name of their own.
class QuestViewerTest : public MissionTest {};

TEST_F(QuestViewerTest, LinesListTheCountsThenEachActiveMissionAndItsTasks) {
    Launch();
    // Written through the shared task array, so the overlay has to show the live value and not one
    // stored when the lists were sorted.
    manager->activeQuests.at(0).tasks->at(0).current = 3;
    const std::vector<QuestOverlayLine> lines = QuestOverlayLines(*manager);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "active: " + std::to_string(manager->activeQuests.size()));
    EXPECT_EQ(lines[1].text, "unactive: " + std::to_string(manager->unactiveQuests.size()));
    EXPECT_EQ(lines[2].text, "completed: " + std::to_string(manager->completedQuests.size()));
    EXPECT_EQ(lines[2].rect.y, 65);
    // Mission k at 85 k + 105, its task t at 125 + 85 k + 20 t.
    const Quest& second = manager->activeQuests.at(1);
    const Task& task = second.tasks->at(0);
    // Skips the three counts, the name of the first mission and its task lines: 3 + 1 + 1 = 5 with
    // one task for each mission.
    const size_t i = 3 + 1 + manager->activeQuests[0].tasks->size();
    ASSERT_LT(i + 1, lines.size());
    EXPECT_EQ(lines[i].text, second.name);
    // With k = 1 the name stands at 85 + 105 = 190, and its first task 20 lower at 125 + 85 = 210.
    EXPECT_EQ(lines[i].rect.y, 190);
    EXPECT_EQ(lines[i + 1].text, "   " + task.name + "   " + std::to_string(task.current) + "/" +
                                     std::to_string(task.quantity));
    EXPECT_EQ(lines[i + 1].rect.y, 210);
    EXPECT_EQ(lines[4].text.substr(lines[4].text.rfind("   ") + 3),
              "3/" + std::to_string(manager->activeQuests[0].tasks->at(0).quantity));
}

// Only the active list is emptied, so the other two counts must still be printed with their real
// sizes.
TEST_F(QuestViewerTest, WithNoActiveMissionsOnlyTheCountsShow) {
    Launch();
    manager->activeQuests.clear();
    EXPECT_EQ(Texts(QuestOverlayLines(*manager)),
              (std::vector<std::string>{
                  "active: 0", "unactive: " + std::to_string(manager->unactiveQuests.size()),
                  "completed: " + std::to_string(manager->completedQuests.size())}));
}

TEST_F(QuestViewerTest, TheResetZeroesLevelAndMissionsAndIsOnlyDrawnWhenShown) {
    // Mission 1 is past its target of 1 and mission 2 stands at 1 of 5, so there is both a
    // completed mission and partial progress for the reset to clear.
    Launch({{"quest1task1", 5}, {"quest2task1", 1}});
    engine::Settings::SetInt("PlayerLevel", 7);
    engine::Settings::SetInt("PlayerXP", 900);
    auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<QuestViewerDefault>();
    overlay->quests = manager;
    EXPECT_FALSE(overlay->shown()) << "hidden until the test panel opens it";
    overlay->ResetSavedData();
    // The default of -1 tells a stored 0 apart from a key that was removed.
    EXPECT_EQ(engine::Settings::GetInt("PlayerLevel", -1), 0);
    EXPECT_EQ(engine::Settings::GetInt("PlayerXP", -1), 0);
    const std::vector<std::string> t = Texts(QuestOverlayLines(*manager));
    ASSERT_GE(t.size(), 3u);
    // All 104 missions are sorted again: three active and 101 locked.
    EXPECT_EQ(t[0], "active: 3");
    EXPECT_EQ(t[1], "unactive: 101");
    EXPECT_EQ(t[2], "completed: 0");
    for (const std::string& line : t) {
        // Task lines are the ones that begin with three spaces, which leaves out the counts and
        // the mission names.
        if (line.rfind("   ", 0) == 0) {
            EXPECT_EQ(line.substr(line.rfind('/') - 1, 2), "0/") << line;
        }
    }
    overlay->Show();
    tick();  // drawn once without complaint
    EXPECT_TRUE(overlay->shown());
    overlay->Hide();
    EXPECT_FALSE(overlay->shown());
}

// A copy counts as free while it is inactive. The pool keeps no other record of what it handed
// out, so a caller has to activate a copy before asking for the next one.
TEST_F(QuestViewerTest, APoolWhoseCopiesAreAllActiveGrowsByOneInactiveCopy) {
    auto* owner = engine::GameObject::Create("AnimPool");
    auto* pool = owner->AddComponent<QuestAnimPooler>();
    // The pool makes its copies through this function, both for the first filling and when it
    // grows.
    pool->pooledObject = [] { return engine::GameObject::Create("MissionAnim"); };
    pool->pooledAmount = 2;
    // The pool is filled during the first tick, so the amount and the function have to be set
    // before it.
    tick();
    ASSERT_EQ(pool->pooledObjects.size(), 2u);
    for (const auto& r : pool->pooledObjects) {
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->transform().parent(), &owner->transform());
    }
    engine::GameObject* a = pool->GetPooledObject();
    EXPECT_EQ(a, pool->pooledObjects[0].get());
    EXPECT_EQ(pool->GetPooledObject(), a) << "nothing taken until the caller activates it";
    a->SetActive(true);
    // With both copies active, the next request finds none free and has to create a third.
    pool->pooledObjects[1]->SetActive(true);
    engine::GameObject* grown = pool->GetPooledObject();
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(grown, pool->pooledObjects[2].get());
    // The new copy is handed out in the same condition as the first two, inactive and under the
    // owner, so callers need not know that the pool grew.
    EXPECT_FALSE(grown->activeSelf());
    EXPECT_EQ(grown->transform().parent(), &owner->transform());
    EXPECT_EQ(grown->transform().localPosition().x, 0);
    grown->SetActive(true);
    // The third copy is active now too, so one more request adds a fourth: growth is by one copy
    // at a time, not by doubling.
    pool->GetPooledObject();
    EXPECT_EQ(pool->pooledObjects.size(), 4u);
}

}  // namespace
}  // namespace velkor::test
