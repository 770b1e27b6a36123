// The mission table: its shape, its codes and spot checks of rows against the game design.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/progression/QuestTable.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor {
namespace {

using test::MissionTest;

// Lookups elsewhere take id - 1 as the index, so a gap or a swapped pair of rows would return the
// wrong mission without any error.
TEST(QuestTable, HasEveryMissionInIdOrderWith55OneRun) {
    const auto rows = QuestTable();
    ASSERT_EQ(rows.size(), 104u);
    int oneRun = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
        // A target of 0 would already be met by the 0 that every new mission starts with, so the
        // mission would count as completed before it was played.
        EXPECT_GT(rows[i].quantity, 0) << "mission " << rows[i].id;
        EXPECT_FALSE(rows[i].title.empty()) << "mission " << rows[i].id;
        if (rows[i].oneRun) ++oneRun;
    }
    EXPECT_EQ(oneRun, 55);
    // The remaining 49 missions add up across runs, and 55 + 49 gives the full 104. Switching the
    // flag on a row changes how its reports are counted.
    EXPECT_EQ(static_cast<int>(rows.size()) - oneRun, 49);
}

// The code list seen from the other side: which missions each statistic feeds. A row with a
// mistyped code or a code on the wrong mission breaks the match.
TEST(QuestTable, CodesFeedExactlyTheirMissions) {
    // Each mission id stands in exactly one of these lists, since a mission has one task and thus
    // one code. The ids are in ascending order because the lists are later compared element by
    // element.
    const std::map<std::string, std::vector<int>> usedBy = {
        {"distance", {1, 22, 60, 73, 89}},
        {"distancehardcore", {35, 69, 94}},
        {"score", {5, 17, 46, 58, 67, 102}},
        {"scorehardcore", {27, 50, 80, 103}},
        {"pixel", {4, 37, 74, 90}},
        {"pixelhardcore", {31, 53, 96}},
        {"enemy", {2, 8, 33, 63, 100}},
        {"zeded", {14, 68}},
        {"hammer", {20, 76}},
        {"hack", {26, 82}},
        {"mike", {32, 87}},
        {"drone", {43, 93}},
        {"middrone", {49, 99}},
        {"superdrone", {56, 101}},
        {"jump", {21, 81}},
        {"shot", {6, 30}},
        {"dash", {10, 66, 95}},
        {"powerup", {7, 18, 52, 71}},
        {"freeze", {38, 64}},
        {"shield", {28, 75}},
        {"magnet", {45, 85}},
        {"triple", {55, 92}},
        {"nokilldistance", {29, 86}},
        {"nopowerupdistance", {12, 79}},
        {"nopowerupscore", {40, 59, 91}},
        {"lifetimescore", {57, 104}},
        {"timesplayed", {3}},
        {"hardcoretimesplayed", {23, 42}},
        {"lavafloorstart", {15, 70}},
        {"lavafloorend", {47, 88}},
        {"friendsave", {16, 77}},
        {"bensave", {24}},
        {"mikeysave", {36}},
        {"joysave", {44}},
        {"frienduse", {13, 25}},
        {"benuse", {51}},
        {"mikeyuse", {61}},
        {"joyuse", {72}},
        {"killswithfriends", {19, 65, 97}},
        {"killswithkitt", {48, 83}},
        {"killswithdash", {41, 84}},
        {"kitt", {9, 39, 78}},
        {"accuracy", {34, 62, 98}},
        {"bonus", {11, 54}},
    };
    ASSERT_EQ(usedBy.size(), 44u);

    // A set drops repeats, so 44 entries both in the code list and in the set mean that no code
    // occurs twice.
    std::set<std::string> codes;
    for (auto code : QuestCodes()) codes.insert(std::string(code));
    EXPECT_EQ(QuestCodes().size(), 44u);
    EXPECT_EQ(codes.size(), 44u) << "a code is listed twice";

    // The same mapping is rebuilt from the rows. Walking the table in id order gives ascending
    // lists, as the comparison expects.
    std::map<std::string, std::vector<int>> fromTable;
    for (const QuestRow& row : QuestTable()) fromTable[std::string(row.code)].push_back(row.id);
    for (const auto& [code, ids] : fromTable)
        EXPECT_TRUE(codes.count(code)) << "mission code \"" << code << "\" is not reported";
    // A difference on either side fails here: a missing or extra code, or a mission listed under
    // another statistic.
    EXPECT_EQ(fromTable, usedBy);
    // The loop before the comparison checks the codes used by the table, this one the expected
    // codes. With 44 distinct entries on both sides, the two sets are the same, so no reported
    // code is left without a mission.
    for (const auto& [code, ids] : usedBy) EXPECT_TRUE(codes.count(code)) << code;
}

// Expected values written out by hand rather than read from the table, so a wrong row cannot
// confirm itself.
struct Row {
    int id;
    const char* title;
    const char* code;
    int quantity;
    bool oneRun;
};

// Rows checked against the built records, so the build is checked along with the data.
TEST_F(MissionTest, BuiltMissionsMatchTheirRows) {
    // Launching without saved progress matters for the checks below that current and temp start at
    // 0.
    Launch();
    const Row rows[] = {
        {1, "COMPLETE TUTORIAL", "distance", 1, false},
        {3, "PLAY 2 GAMES", "timesplayed", 2, false},
        {4, "COLLECT 100 PIXELS IN ONE RUN", "pixel", 100, true},
        {12, "RUN 400 METERS WITHOUT COLLECTING POWERUPS", "nopowerupdistance", 400, true},
        {34, "ACHIEVE ACCURACY OF 80% IN ONE RUN", "accuracy", 80, true},
        {46, "ACCUMULATE 175,000 SCORE", "score", 175000, false},
        {57, "GET A LIFETIME SCORE OF 3,000,000 POINTS", "lifetimescore", 3000000, true},
        {60, "RUN 1400 METERS IN ONE RUN", "distance", 1400, true},
        {72, "USE JOY'S POWERS 10 TIMES", "joyuse", 10, false},
        {97, "KILL 12 ENEMIES WITH FRIENDS' POWERS IN ONE RUN", "killswithfriends", 12, true},
        {101, "DESTROY 3 PRISMS", "superdrone", 3, false},
        {104, "GET A LIFETIME SCORE OF 7,000,000 POINTS", "lifetimescore", 7000000, true},
    };
    for (const Row& r : rows) {
        // Adds the mission number to any failure inside the loop, since the checks are the same
        // for each row.
        SCOPED_TRACE("mission " + std::to_string(r.id));
        const Quest& q = defs->quests.at(static_cast<std::size_t>(r.id - 1));
        EXPECT_EQ(q.id, r.id);
        EXPECT_EQ(q.name, "Mission " + std::to_string(r.id));
        EXPECT_TRUE(q.visible);
        EXPECT_EQ(q.oneRun, r.oneRun);
        // The task pointer and the size are asserted first, because the lines after them
        // dereference the array and take its first element.
        ASSERT_TRUE(q.tasks);
        ASSERT_EQ(q.tasks->size(), 1u);
        const Task& t = q.tasks->front();
        EXPECT_EQ(t.name, r.title);
        // The text key is made from the id and not from the title, so rewording a title leaves the
        // key unchanged.
        EXPECT_EQ(t.localizationKey, "obj_" + std::to_string(r.id));
        EXPECT_EQ(t.action, "collect");
        EXPECT_EQ(t.code, r.code);
        EXPECT_EQ(t.quantity, r.quantity);
        EXPECT_EQ(t.current, 0);
        EXPECT_EQ(t.temp, 0);
        ASSERT_TRUE(q.rewards);
        ASSERT_EQ(q.rewards->size(), 1u);
        EXPECT_EQ(q.rewards->front().type, "xp");
        EXPECT_EQ(q.rewards->front().value, 250);
    }
}

// The lock value is id - 3, so with n completed missions everything up to mission n + 3 is open.
// That leaves three missions to play at any time until the table runs out.
TEST_F(MissionTest, FirstThreeMissionsHaveNoLocksOthersWaitForIdMinusThree) {
    Launch();
    ASSERT_EQ(defs->quests.size(), 104u);
    for (const Quest& q : defs->quests) {
        SCOPED_TRACE("mission " + std::to_string(q.id));
        if (q.id <= 3) {
            // CheckAllLocks accepts a null list, so code that reads the locks directly must test
            // the pointer first, as this loop does.
            EXPECT_FALSE(q.locks) << "no lock array at all, not an empty one";
            continue;
        }
        ASSERT_TRUE(q.locks);
        ASSERT_EQ(q.locks->size(), 1u);
        EXPECT_EQ(q.locks->front().type, "questsdone");
        EXPECT_EQ(q.locks->front().value, q.id - 3);
    }
    // The two ends of the rule, written as plain numbers: mission 4 waits for one completed
    // mission and mission 104 for 101.
    EXPECT_EQ(defs->quests[3].locks->front().value, 1);
    EXPECT_EQ(defs->quests[103].locks->front().value, 101);
}

}  // namespace
}  // namespace velkor
