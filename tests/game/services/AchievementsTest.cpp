// Achievements and boards against the local games service: each condition at its boundary, the
// order of the reports, their repetition, nothing sent while signed out, and the boards' values.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalGamesService.h"
#include "game/progression/QuestManager.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::LocalGamesService;
using Behaviour = engine::LocalGamesService::Behaviour;
using G = GlobalGameController;
using games::Achievement;

// Skin service with one number a test can vary. The other getters return fixed values and the
// setters do nothing, so an achievement test that uses it depends on the unlocked count alone. The
// handler reaches it through the static SkinService::current, which a test points here by hand and
// sets back to null when done.
class UnlockedSkins : public SkinService {
  public:
    int unlocked = 0;
    int unlockedSkinCount() const override { return unlocked; }
    bool skinsHalfInitialized() const override { return true; }
    int currentPlayerSkinId() const override { return 0; }
    int currentDogSkinId() const override { return 0; }
    int lastUsedPlayerSkinId() const override { return 0; }
    int lastUsedDogSkinId() const override { return 0; }
    void SetPlayerSkinById(int) override {}
    void SetDogSkinById(int) override {}
    void SetLastUsedPlayerSkinById(int) override {}
    void SetLastUsedDogSkinById(int) override {}
};

// Lets an expectation name an achievement by its enum value and still compare with the title that
// appears in the handler's log lines.
const char* Title(Achievement a) {
    return games::Info(a).title;
}

// The tests read a result in two places: the log, which shows the order and repetition of the
// answers, and the local service's own records, which show what was stored. make a record and
// handler with Make, change the record, call the handler, then tick once so that the answers
// arrive.
class AchievementsTest : public HeadlessTest {
  protected:
    LocalGamesService& service() { return runtime().Service<LocalGamesService>(); }

    // A record with nothing achieved and a signed-in handler; the log starts empty.
    void Make() {
        // A new folder comes before the handler exists, so no unlock or score kept by an earlier
        // case can be in the exact lists compared later.
        service().SetFolder(MakeTempDir("games"));
        rec = engine::GameObject::Create("GlobalGameController")->AddComponent<G>();
        handler = engine::GameObject::Create("GPGHandler")->AddComponent<GPGHandler>();
        tick(2);  // the silent sign-in is asked for and answered
        // A failed ASSERT leaves only Make, not the test that called it; the test would go on with
        // a handler that is signed out.
        ASSERT_TRUE(handler->isAuthenticated());
        log().Clear();
    }
    // The achievements the service confirmed since the last call, in the order of its answers.
    std::vector<std::string> Unlocked() {
        tick();  // the service answers at the start of the next frame
        std::vector<std::string> titles;
        // Example: "(Velkor) Good Start Unlock: True" has 32 characters; without the 9 of head and
        // the 13 of tail, the 10 of "Good Start" remain.
        const std::string head = "(Velkor) ", tail = " Unlock: True";
        for (const auto& r : log().records()) {
            const std::string& m = r.message;
            // The length test comes before the tail comparison because the sizes are unsigned: for
            // a message shorter than the tail, the subtraction would wrap round. It also demands
            // at least one character of title. Lines ending in "Unlock: False" and the leaderboard
            // lines do not match and are passed over.
            if (m.rfind(head, 0) == 0 && m.size() > head.size() + tail.size() &&
                m.compare(m.size() - tail.size(), tail.size(), tail) == 0)
                titles.push_back(m.substr(head.size(), m.size() - head.size() - tail.size()));
        }
        // Clearing here is what makes the next call return only new answers. It drops every other
        // line too, so a test that also wants to look at the log must do so before calling
        // Unlocked.
        log().Clear();
        return titles;
    }
    // Unlike Unlocked, this neither ticks nor clears: the caller advances the frame first, and
    // lines from earlier steps stay in the result until the log is cleared.
    std::vector<std::string> Lines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : log().records())
            if (r.message.rfind(prefix, 0) == 0) out.push_back(r.message);
        return out;
    }
    // A mission service whose completed list holds n missions.
    static void Missions(int n) {
        // The manager is made only when there is none yet, so repeated calls work on the same
        // instance.
        if (!QuestManager::instance)
            engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        // The list is replaced, not extended, so the argument is the final count whatever was
        // there before. Blank quests are enough, as the achievement test looks at how many there
        // are.
        QuestManager::instance->completedQuests.assign(n, Quest{});
    }

    // Both are plain pointers into the current runtime. After restartRuntime they must not be used
    // until Make has set them again.
    G* rec = nullptr;
    GPGHandler* handler = nullptr;
};

// Runs every condition twice, each time in a new runtime: once just below its boundary, where
// nothing may unlock, and once at it, where exactly one achievement must.
TEST_F(AchievementsTest, EachConditionUnlocksAtItsBoundaryAndNotBelow) {
    // The setter gets the fixture as well as the record, because some conditions live outside the
    // record: the missions case goes through the fixture's Missions.
    struct Case {
        const char* what;
        std::function<void(AchievementsTest&, G&, bool)> set;  // at the boundary or just below
        Achievement unlocks;
    };
    // Builds the setter for a whole-number field from a pointer to member. With 90 for
    // timesMetKitt it writes 90 at the boundary and 89 below it.
    auto field = [](int G::*f, int at) {
        return [f, at](AchievementsTest&, G& r, bool reach) { r.*f = reach ? at : at - 1; };
    };
    // For a float the value just below is the next representable one towards zero, not one less:
    // for 42195 that is 42194.99609375. A threshold set even slightly too low would therefore show
    // up.
    auto floatField = [](float G::*f, float at) {
        return [f, at](AchievementsTest&, G& r, bool reach) {
            r.*f = reach ? at : std::nextafter(at, 0.0f);
        };
    };
    // Each case meets one condition and leaves the others unmet, since the expected list holds a
    // single title. Workout has two entries because either the current run or the best run can
    // earn it.
    std::vector<Case> cases = {
        {"timesPlayed", field(&G::timesPlayed, 1), Achievement::GoodStart},
        {"totalFriendsSaved", field(&G::totalFriendsSaved, 1), Achievement::FriendRescue},
        {"completed missions",
         [](AchievementsTest& t, G&, bool reach) { t.Missions(reach ? 10 : 9); },
         Achievement::Ver10},
        {"timesReachedBonusLevel", field(&G::timesReachedBonusLevel, 1), Achievement::ViruvTime},
        {"totalLavaFloorsSurvived", field(&G::totalLavaFloorsSurvived, 1),
         Achievement::FloorIsLava},
        {"unlocked skins",
         [](AchievementsTest&, G&, bool reach) {
             // The object has to be made inside the setter, after Make, so that it belongs to the
             // runtime of this pass.
             auto* s = engine::GameObject::Create("Skins")->AddComponent<UnlockedSkins>();
             s->unlocked = reach ? 3 : 2;
             SkinService::current = s;
         },
         Achievement::Fashion80s},
        {"totalDistanceRan", floatField(&G::totalDistanceRan, 42195), Achievement::Marathon},
        {"timesMetKitt", field(&G::timesMetKitt, 90), Achievement::VooDooKnight},
        {"timesCheckedStats", field(&G::timesCheckedStats, 128), Achievement::StatsNerd},
        {"this run's distance", floatField(&G::distance, 1609), Achievement::Workout},
        {"best run's distance", floatField(&G::maxRunDistance, 1609), Achievement::Workout},
        {"totalEnemiesKilled", field(&G::totalEnemiesKilled, 1000), Achievement::Exterminator},
        {"plays over the three modes",
         [](AchievementsTest&, G& r, bool reach) {
             // The plays add up over the modes: 0 + 60 + 40 = 100 unlocks, 0 + 60 + 39 = 99 does
             // not. Good Start looks at timesPlayed alone, so the hardcore and rage plays do not
             // bring it in.
             r.timesPlayed = 0;  // Good Start would unlock too
             r.hcTimesPlayed = 60;
             r.rmTimesPlayed = reach ? 40 : 39;
         },
         Achievement::Obsessed},
        {"totalSuperDronesKilled", field(&G::totalSuperDronesKilled, 1),
         Achievement::EyeOfTheTiger},
    };
    // Any one of the six upgrades at level 1 is enough, so each gets its own case. With the 14
    // cases above this makes 20, and 40 passes of the loop below.
    for (int G::*level : {&G::freezeEnemiesLevel, &G::tripleBulletsLevel, &G::dogShieldLevel,
                          &G::moneyMagnetLevel, &G::doubleCoinsLevel, &G::tripleCoinsLevel})
        cases.push_back({"one upgrade level", field(level, 1), Achievement::OneUpgrade});

    for (const Case& c : cases) {
        for (bool reach : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (reach ? " at the boundary" : " just below"));
            // The order matters: the restart drops the previous pass's objects, the static skin
            // pointer is cleared because it could still name one of them, and only then does Make
            // build the new record that the setter writes to.
            restartRuntime();
            SkinService::current = nullptr;
            Make();
            c.set(*this, *rec, reach);
            handler->UpdateAchievements();
            const auto got = Unlocked();
            if (reach) {
                // Comparing the whole list, not searching it, also proves that no second
                // achievement came along.
                EXPECT_EQ(got, std::vector<std::string>{Title(c.unlocks)});
            } else {
                // The streamed part is evaluated only when the expectation fails, so front() is
                // never called on an empty list.
                EXPECT_TRUE(got.empty()) << got.front();
            }
        }
    }
    // The pointer is static and outlives this test; left set, it would lead later tests to this
    // test's object.
    SkinService::current = nullptr;
}

// The condition is equality, not "at least": a single upgrade at 6 withholds the title just as one
// at 4 does.
TEST_F(AchievementsTest, TheKingNeedsEveryUpgradeAtExactlyFive) {
    int G::*const levels[] = {&G::freezeEnemiesLevel, &G::tripleBulletsLevel,
                              &G::dogShieldLevel,     &G::moneyMagnetLevel,
                              &G::doubleCoinsLevel,   &G::tripleCoinsLevel};
    struct Case {
        int odd;       // the level one upgrade has; the others are 5
        int oddIndex;  // which one
        bool king;
    };
    // The first row writes 5 over 5, so all six are equal. The others spoil one upgrade at the
    // start, end or middle of the list, which catches a check that skips one of them. In the row
    // with level 0 the other five still earn the one-upgrade achievement.
    const Case cases[] = {{5, 0, true}, {4, 0, false}, {4, 5, false}, {6, 3, false},
                          {0, 2, false}};
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.odd) + " at " + std::to_string(c.oddIndex));
        // All rows share one record, so every level is set back to 5 first; otherwise the 4 of the
        // second row would still be there in the third.
        for (auto l : levels) rec->*l = 5;
        rec->*levels[c.oddIndex] = c.odd;
        // Called in this order because the answers are logged in the order of the requests, and
        // the expected list puts the all-upgrades title first.
        handler->AchievementAllUpgrades();
        handler->AchievementOneUpgrade();
        std::vector<std::string> want;
        if (c.king) want.push_back(Title(Achievement::AllUpgrades));
        want.push_back(Title(Achievement::OneUpgrade));
        EXPECT_EQ(Unlocked(), want);
    }
}

TEST_F(AchievementsTest, EverythingHeldReportsInTheTestOrderAtEveryCall) {
    Make();
    rec->timesPlayed = rec->totalFriendsSaved = rec->timesReachedBonusLevel = 1;
    rec->totalLavaFloorsSurvived = rec->totalSuperDronesKilled = 1;
    Missions(10);
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<UnlockedSkins>();
    skins->unlocked = 3;
    SkinService::current = skins;
    for (int G::*l : {&G::freezeEnemiesLevel, &G::tripleBulletsLevel, &G::dogShieldLevel,
                      &G::moneyMagnetLevel, &G::doubleCoinsLevel, &G::tripleCoinsLevel})
        rec->*l = 5;
    rec->totalDistanceRan = 50000;
    rec->timesMetKitt = 90;
    rec->timesCheckedStats = 128;
    // Only the best run is set here, which is enough for Workout without touching the current
    // run's distance.
    rec->maxRunDistance = 2000;
    rec->totalEnemiesKilled = 1000;
    // One normal play and 99 hardcore plays give the 100 that Obsessed needs.
    rec->hcTimesPlayed = 99;

    std::vector<std::string> order;
    std::vector<std::string> ids;
    // The expected order is taken from the table itself, so the handler has to test its conditions
    // in table order. Moving a row without moving its test, or the reverse, fails here.
    for (const auto& a : games::kAchievements) {
        order.push_back(a.title);
        ids.push_back(games::AndroidId(a.slot));
    }
    handler->UpdateAchievements();
    EXPECT_EQ(Unlocked(), order);
    EXPECT_EQ(service().UnlockedAchievements(), ids) << "slots 4 to 18, in the test order";
    // The game keeps no list of its own: every call reports all of them again.
    handler->UpdateAchievements();
    EXPECT_EQ(Unlocked(), order);
    SkinService::current = nullptr;
}

TEST_F(AchievementsTest, SignedOutNothingIsSent) {
    Make();
    // These conditions hold, so the silence that follows comes from being signed out and not from
    // a record with nothing to report.
    rec->timesPlayed = 5;
    rec->timesCheckedStats = 500;
    rec->freezeEnemiesLevel = 1;
    handler->SignOut();
    handler->UpdateAchievements();
    // The separate entry points are called too. The one-upgrade and stats conditions are met, so
    // those calls would send something if the sign-in check sat in UpdateAchievements alone.
    handler->AchievementSkins();
    handler->AchievementOneUpgrade();
    handler->AchievementAllUpgrades();
    handler->AchievementStats();
    handler->UpdateNormalLeaderboards(100, 50, 3);
    handler->UpdateHardcoreLeaderboards(100, 50, 3);
    handler->UpdateRageLeaderboards(100, 50, 3);
    // An answer arrives on the frame after its request, so two ticks leave time for any that was
    // wrongly sent. The log and the stored state are then both checked.
    tick(2);
    EXPECT_TRUE(Lines("(Velkor)").empty());
    EXPECT_TRUE(service().UnlockedAchievements().empty());
    EXPECT_TRUE(service().BestScores().empty());
}

TEST_F(AchievementsTest, TheServiceAnswersAreLoggedTrueOrFalse) {
    Make();
    rec->timesPlayed = 1;
    handler->UpdateAchievements();
    handler->UpdateNormalLeaderboards(10, 20, 3);
    tick();
    EXPECT_EQ(Lines("(Velkor)"), (std::vector<std::string>{
                                     "(Velkor) Good Start Unlock: True",
                                     "(Velkor) Score leaderboard update success: True",
                                     "(Velkor) Distance leaderboard update success: True",
                                     "(Velkor) Enemies leaderboard update success: True",
                                 }));
    log().Clear();
    // The same kinds of call are now refused. Good Start is reported again although the service
    // already holds it, and its answer this time is False.
    service().SetBehaviour(Behaviour::Fail);
    rec->totalFriendsSaved = 1;
    handler->UpdateAchievements();
    handler->UpdateRageLeaderboards(10, 20, 3);
    tick();
    EXPECT_EQ(Lines("(Velkor)"), (std::vector<std::string>{
                                     "(Velkor) Good Start Unlock: False",
                                     "(Velkor) Friend in Need Unlock: False",
                                     "(Velkor) Score leaderboard update success: False",
                                     "(Velkor) Distance leaderboard update success: False",
                                     "(Velkor) Enemies leaderboard update success: False",
                                 }));
    // A failed report goes again at the next call while its condition holds.
    service().SetBehaviour(Behaviour::Normal);
    handler->UpdateAchievements();
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Good Start", "Friend in Need"}));
}

// Each mode is played into a new runtime and folder, so the exact map also proves that the boards
// of the other two modes stay untouched.
TEST_F(AchievementsTest, EachModeFillsItsOwnThreeBoardsInOrder) {
    struct Case {
        int mode;
        std::function<void(GPGHandler&)> update;
    };
    const Case cases[] = {
        {0, [](GPGHandler& h) { h.UpdateNormalLeaderboards(1000, 300, 12); }},
        {1, [](GPGHandler& h) { h.UpdateHardcoreLeaderboards(1000, 300, 12); }},
        {2, [](GPGHandler& h) { h.UpdateRageLeaderboards(1000, 300, 12); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        restartRuntime();
        Make();
        c.update(*handler);
        tick();
        const games::ModeBoards& b = games::kBoards[c.mode];
        // A map sorts its keys and so says nothing about sending order; the log lines compared
        // next cover that.
        EXPECT_EQ(service().BestScores(), (std::map<std::string, int64_t>{
                                              {games::AndroidId(b.score.slot), 1000},
                                              {games::AndroidId(b.distance.slot), 300},
                                              {games::AndroidId(b.enemies.slot), 12},
                                          }));
        EXPECT_EQ(Lines("(Velkor)"),
                  (std::vector<std::string>{"(Velkor) Score leaderboard update success: True",
                                            "(Velkor) Distance leaderboard update success: True",
                                            "(Velkor) Enemies leaderboard update success: True"}));
    }
    // A mode with no boards sends nothing.
    log().Clear();
    // Uses the handler left from the last pass. Mode 3 lies just past the modes 0 to 2 used above
    // and must end in a warning, not in a read of some other board.
    handler->UpdateLeaderboards(3, 1, 1, 1);
    tick();
    EXPECT_TRUE(log().Contains("No leaderboards for game mode 3", engine::LogLevel::Warning));
    EXPECT_TRUE(Lines("(Velkor)").empty());
}

TEST_F(AchievementsTest, BoardValuesRoundHalfToEvenAndStayInTheBoardsRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        float score, distance;
        int kills;
        std::map<std::string, int64_t> boards;  // by what; absent: not sent
        const char* warning;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, 1234.5 gives 1234. Negative
    // values, kills included, become 0. 1e30 and 1e19 are above the int64 maximum of about 9.22e18
    // and are held at it, as converting them directly would be undefined. NaN and both infinities
    // are not sent, while the other two values of that call still are.
    const Case cases[] = {
        {2.5f, 3.5f, 0, {{"score", 2}, {"distance", 4}, {"enemies", 0}}, nullptr},
        {1234.5f, 12.49f, 7, {{"score", 1234}, {"distance", 12}, {"enemies", 7}}, nullptr},
        {16777216.0f, 0.5f, 1, {{"score", 16777216}, {"distance", 0}, {"enemies", 1}}, nullptr},
        {-3.5f, -0.5f, -2, {{"score", 0}, {"distance", 0}, {"enemies", 0}}, nullptr},
        {1e30f, 1e19f, 5, {{"score", kMax}, {"distance", kMax}, {"enemies", 5}}, nullptr},
        {NAN, 9.5f, 4, {{"distance", 10}, {"enemies", 4}}, "Score is not a finite number"},
        {8.0f, kInf, 4, {{"score", 8}, {"enemies", 4}}, "Distance is not a finite number"},
        {-kInf, 1, 4, {{"distance", 1}, {"enemies", 4}}, "Score is not a finite number"},
    };
    // Index 1 goes with the hardcore call below; the two must be changed together.
    const games::ModeBoards& b = games::kBoards[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " / " + std::to_string(c.distance));
        restartRuntime();
        Make();
        handler->UpdateHardcoreLeaderboards(c.score, c.distance, c.kills);
        tick();
        std::map<std::string, int64_t> want;
        // Turns the short labels into board ids. A label missing from the row gives no key, so the
        // comparison then requires that the board received nothing, which is different from
        // receiving 0.
        for (auto [what, value] : c.boards) {
            const games::BoardInfo& board = what == "score"      ? b.score
                                     : what == "distance" ? b.distance
                                                          : b.enemies;
            want[games::AndroidId(board.slot)] = value;
        }
        EXPECT_EQ(service().BestScores(), want);
        // A null warning only skips this check; it does not claim that the log is quiet.
        if (c.warning) {
            EXPECT_TRUE(log().Contains(c.warning, engine::LogLevel::Warning));
        }
    }
}

}  // namespace
}  // namespace velkor::test
