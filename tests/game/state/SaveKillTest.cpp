// A process killed while it saves never leaves a broken save file behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/platform/Device.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

class SaveKillTest : public SaveTest {};

TEST_F(SaveKillTest, FileOnDiskIsAlwaysAWholeSaveWhateverMomentTheKillLands) {
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    // A few hundred entries make each write long enough for kills to land inside it.
    for (int i = 0; i < 600; ++i) g.questData["quest" + std::to_string(i) + "task0"] = 1;
    g.currentMoney = 1;
    g.totalShots = 1;
    g.SaveGame(false);
    ASSERT_TRUE(ReadLocal().has_value());

    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(2000, 40000);
    int lastMoney = 1;
    for (int kill = 0; kill < 50; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves until killed; each save carries a larger count.
            for (;;) {
                ++g.currentMoney;
                g.totalShots = g.currentMoney;
                for (auto& entry : g.questData) entry.second = g.currentMoney;
                g.SaveGameContinue(false);
            }
        }
        usleep(delayUs(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        auto on = ReadLocal();
        ASSERT_TRUE(on.has_value()) << "broken save after kill " << kill;
        EXPECT_EQ(on->totalShots, on->currentMoney) << "a mix of two saves after kill " << kill;
        ASSERT_EQ(on->questData.size(), 600u);
        for (const auto& [key, value] : on->questData)
            ASSERT_EQ(value, on->currentMoney) << key << ": a mix of two saves after kill " << kill;
        EXPECT_GE(on->currentMoney, lastMoney) << "an older save came back after kill " << kill;
        lastMoney = on->currentMoney;
        // The next child starts from what is on disk.
        g.currentMoney = on->currentMoney;
    }
    EXPECT_GT(lastMoney, 1) << "the children did save between the kills";
}

}  // namespace
}  // namespace velkor::test
