// A process killed while it saves never leaves a broken save file behind.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/scenes/SceneTable.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

class SaveKillTest : public SaveTest {
  protected:
    struct Totals {
        int kills = 0;
        int duringStartUp = 0;  // killed before the load had ended
        int whileSaving = 0;    // killed after at least one save of its own
        int saves = 0;
    };
    // One lane's children: each starts the game on `folder`, loads, reports what it loaded
    // ("L n") and then saves with rising money ("S n") until it is killed. "" when every check
    // held, else what went wrong.
    std::string RunLane(const std::string& folder, unsigned seed, int kills, Totals& totals);

  private:
    struct Child {
        pid_t pid = -1;
        int pipe = -1;
        std::string buffer;
        std::optional<int> loaded;  // what it loaded
        std::optional<int> saved;   // the last save it finished
    };
    Child Spawn();
    [[noreturn]] void PlayUntilKilled(int out);
    // What Listen waits for: the child's death (the pipe closes), its load, or its first save.
    enum class Until { Closed, Loaded, Saved };
    // Takes the child's lines until `until` is met, the pipe closes or
    // `timeoutMs` passes.
    static void Listen(Child& c, int timeoutMs, Until until);
    static std::optional<SaveData> OnDisk(const std::string& folder);
    // A temporary file of another process than `current`, or "".
    static std::string ForeignTemporary(const std::string& folder, pid_t current);
};

SaveKillTest::Child SaveKillTest::Spawn() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PlayUntilKilled(fds[1]);
    }
    close(fds[1]);
    Child c;
    c.pid = pid;
    c.pipe = fds[0];
    return c;
}

void SaveKillTest::PlayUntilKilled(int out) {
    auto say = [out](char what, int value) {
        const std::string line = std::string(1, what) + " " + std::to_string(value) + "\n";
        if (write(out, line.data(), line.size()) < 0) _exit(4);
    };
    // A new launch: fresh runtime and settings, the game's own first scene.
    restartRuntime();
    engine::Settings::Reload();
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    if (!RunUntilLoaded()) _exit(3);
    GlobalGameController& g = control();
    say('L', g.currentMoney);
    for (;;) {
        ++g.currentMoney;
        g.totalShots = g.currentMoney;
        g.SaveGameContinue(false);
        say('S', g.currentMoney);
    }
}

void SaveKillTest::Listen(Child& c, int timeoutMs, Until until) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!(until == Until::Loaded && c.loaded) && !(until == Until::Saved && c.saved)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        pollfd p{c.pipe, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return;
        char chunk[512];
        const ssize_t n = read(c.pipe, chunk, sizeof chunk);
        if (n <= 0) return;
        c.buffer.append(chunk, static_cast<size_t>(n));
        for (size_t nl; (nl = c.buffer.find('\n')) != std::string::npos;) {
            const std::string line = c.buffer.substr(0, nl);
            c.buffer.erase(0, nl + 1);
            const int value = std::atoi(line.c_str() + 1);
            if (line[0] == 'L') c.loaded = value;
            if (line[0] == 'S') c.saved = value;
        }
    }
}

std::optional<SaveData> SaveKillTest::OnDisk(const std::string& folder) {
    auto text = engine::Files::ReadFile(folder + "/SaveData.dat");
    if (!text) return std::nullopt;
    return SaveData::FromBytes(Bytes(text->begin(), text->end()));
}

std::string SaveKillTest::ForeignTemporary(const std::string& folder, pid_t current) {
    const std::string own = ".tmp" + std::to_string(current);
    for (const std::string& dir :
         {folder, folder + "/games-service", folder + "/games-service/saves"}) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const size_t at = name.rfind(".tmp");
            if (at != std::string::npos && name.substr(at) != own) return it->path().string();
        }
    }
    return {};
}

std::string SaveKillTest::RunLane(const std::string& folder, unsigned seed, int kills,
                                  Totals& totals) {
    auto fail = [](int kill, const std::string& why) {
        return "kill " + std::to_string(kill) + ": " + why;
    };
    std::mt19937 rng(seed);
    // A quarter of the kills land in the start-up, a quarter between the load and the saves,
    // the rest among the saves.
    std::uniform_int_distribution<int> moment(0, 3), earlyUs(0, 20000), lateUs(0, 20000);
    auto start = OnDisk(folder);
    if (!start) return "no save to start from";
    int onDisk = start->currentMoney;
    for (int kill = 0; kill < kills; ++kill) {
        Child c = Spawn();
        if (c.pid <= 0) return fail(kill, "cannot fork");
        const int when = moment(rng);
        const bool early = when == 0;
        std::string left;
        if (early) {
            usleep(static_cast<useconds_t>(earlyUs(rng)));
        } else {
            Listen(c, 30000, Until::Loaded);
            // The start-up is over: whatever earlier kills left behind must be gone by now.
            if (c.loaded) left = ForeignTemporary(folder, c.pid);
            if (when > 1) Listen(c, 30000, Until::Saved);
            usleep(static_cast<useconds_t>(lateUs(rng)));
        }
        ::kill(c.pid, SIGKILL);
        Listen(c, 5000, Until::Closed);  // what it said before it died
        int status = 0;
        waitpid(c.pid, &status, 0);
        close(c.pipe);
        if (!WIFSIGNALED(status)) return fail(kill, "the child ended by itself");
        if (!early && !c.loaded) return fail(kill, "the start-up did not end");
        if (!left.empty()) return fail(kill, left + " survived the next start-up");
        // The load takes what the last child left on disk, never defaults.
        if (c.loaded && *c.loaded != onDisk)
            return fail(kill, "loaded " + std::to_string(*c.loaded) + ", the file held " +
                                  std::to_string(onDisk));
        // On disk: the last save that finished, or the one being written when the kill came.
        auto now = OnDisk(folder);
        if (!now) return fail(kill, "the save file does not load");
        if (now->totalShots != now->currentMoney) return fail(kill, "a mix of two saves");
        const int last = c.saved.value_or(onDisk);
        if (now->currentMoney != last && now->currentMoney != last + 1)
            return fail(kill, "the file holds " + std::to_string(now->currentMoney) +
                                  ", the last save was " + std::to_string(last));
        onDisk = now->currentMoney;
        ++totals.kills;
        totals.duringStartUp += !c.loaded;
        totals.whileSaving += c.saved.has_value();
        if (c.saved) totals.saves += *c.saved - *c.loaded;
    }
    if (!KeptAside(folder, "SaveData.dat").empty()) return "a readable save was kept aside";
    return {};
}

TEST_F(SaveKillTest, AThousandKillsAtRandomMomentsNeverLoseTheSave) {
    constexpr int kLanes = 8;
    constexpr int kKillsPerLane = 128;
    std::vector<pid_t> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        const std::string folder = dataDir() + "/lane" + std::to_string(lane);
        std::filesystem::create_directories(folder);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The lane's own player: progress saved on this lane's device.
            setenv("VELKOR_DATA_DIR", folder.c_str(), 1);
            engine::Settings::Reload();
            SaveData d = Copy(500, 777, engine::Device::UniqueIdentifier());
            d.totalShots = 777;
            engine::Files::WriteFileAtomic(folder + "/SaveData.dat", AsText(d.ToBytes()));
            Totals t;
            const std::string error =
                RunLane(folder, 1000u + static_cast<unsigned>(lane), kKillsPerLane, t);
            std::ofstream(folder + "/result") << t.kills << ' ' << t.duringStartUp << ' '
                                              << t.whileSaving << ' ' << t.saves << '\n'
                                              << error;
            _exit(0);
        }
        lanes.push_back(pid);
    }
    Totals all;
    for (int lane = 0; lane < kLanes; ++lane) {
        int status = 0;
        ASSERT_EQ(waitpid(lanes[lane], &status, 0), lanes[lane]);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "lane " << lane;
        std::ifstream in(dataDir() + "/lane" + std::to_string(lane) + "/result");
        Totals t;
        in >> t.kills >> t.duringStartUp >> t.whileSaving >> t.saves;
        std::string error;
        std::getline(in >> std::ws, error);
        EXPECT_EQ(error, "") << "lane " << lane;
        all.kills += t.kills;
        all.duringStartUp += t.duringStartUp;
        all.whileSaving += t.whileSaving;
        all.saves += t.saves;
    }
    EXPECT_GE(all.kills, 1000);
    // The kills landed all over: in the start-up, and among the saves.
    EXPECT_GT(all.duringStartUp, all.kills / 20);
    EXPECT_GT(all.whileSaving, all.kills / 3);
    std::printf("%d kills: %d in the start-up, %d after saves of their own; %d saves\n", all.kills,
                all.duringStartUp, all.whileSaving, all.saves);
}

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
