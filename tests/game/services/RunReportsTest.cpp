// The run's death reaches the games service: achievements tested against the banked record and
// the mode's three boards filled with the run's values.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/LocalGamesService.h"
#include "game/services/GPGHandler.h"
#include "game/services/GamesServiceIds.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

class RunReportsTest : public ScreensTest {};

TEST_F(RunReportsTest, DeathReportsTheRunToTheModesBoardsAndTestsTheAchievements) {
    struct Case {
        int mode;
        bool signedIn;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.signedIn ? "" : " signed out"));
        restartRuntime();
        saves.clear();
        auto& service = runtime().Service<engine::LocalGamesService>();
        service.SetFolder(MakeTempDir("games"));
        GlobalGameController& r = MakeRecord();
        // On the record's persistent object, as the first scene makes it.
        auto* games = engine::GameObject::Create("GPGHandler", &r.transform())
                          ->AddComponent<GPGHandler>();
        r.gPGHandler = games;
        tick(2);
        if (!c.signedIn) games->SignOut();
        r.gameMode = c.mode;
        r.totalFriendsSaved = 1;
        Load();
        StartRun();
        score().scoreCount = 2.5f;  // to even: 2
        rec().distance = 3.5f;     // to even: 4
        rec().thisRunEnemiesKilled = 7;
        gm().PlayerDead();
        tick(2);
        if (!c.signedIn) {
            EXPECT_TRUE(service.BestScores().empty());
            EXPECT_TRUE(service.UnlockedAchievements().empty());
            continue;
        }
        const games::ModeBoards& b = games::kBoards[c.mode];
        EXPECT_EQ(service.BestScores(), (std::map<std::string, int64_t>{
                                            {games::AndroidId(b.score.slot), 2},
                                            {games::AndroidId(b.distance.slot), 4},
                                            {games::AndroidId(b.enemies.slot), 7},
                                        }));
        // Only normal runs count as plays for the first achievement.
        std::vector<std::string> want;
        if (c.mode == 0) want.push_back(games::AndroidId(games::Info(games::Achievement::GoodStart).slot));
        want.push_back(games::AndroidId(games::Info(games::Achievement::FriendRescue).slot));
        EXPECT_EQ(service.UnlockedAchievements(), want);
    }
}

}  // namespace
}  // namespace velkor::test
