// The enemy spawner on the real run scene: which platform enemy comes at each edge of its table,
// the hardcore factors, and one meet card per kind with its key stored at once.
#include <functional>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;

class EnemyGeneratorTest : public EnemyTest {
  protected:
    // The kinds now in play (runner, jumper, shooter), cleared after looking.
    std::set<std::string> InPlay() {
        std::set<std::string> kinds;
        for (auto& p : gen().theRunnerPools)
            if (Active(p)) kinds.insert("runner");
        if (Active(gen().theJumperPool)) kinds.insert("jumper");
        if (Active(gen().theShooterPool)) kinds.insert("shooter");
        for (auto* pools : {&gen().theRunnerPools})
            for (auto& p : *pools) p->DespawnEverything();
        gen().theJumperPool->DespawnEverything();
        gen().theShooterPool->DespawnEverything();
        return kinds;
    }
    // The kinds `n` platform enemies come as at run time `t`.
    std::set<std::string> Spawned(float t, bool lava, int n = 30) {
        std::set<std::string> kinds;
        for (int i = 0; i < n; ++i) {
            rec().timeSinceStart = t;
            rec().lavaFloorActive = lava;
            gen().SpawnEnemy({HeroX() + 40, 20, 0});
            for (const std::string& k : InPlay()) kinds.insert(k);
        }
        rec().lavaFloorActive = false;
        return kinds;
    }
};

TEST_F(EnemyGeneratorTest, ThePlatformEnemyFollowsTheTableAtItsEdges) {
    LoadEnemies(false);
    EnemyGeneratorTuning& t = gen().tuning;
    const float jumper = t.timeUntilJumper, shooter = t.timeUntilShooter;
    using Set = std::set<std::string>;
    struct Case {
        const char* name;
        float time;
        bool lava;
        float before, shooterProb, jumperProb, lavaShooter;
        Set kinds;
    };
    const Case cases[] = {
        {"just before the jumper time", jumper - 0.01f, false, 100, 100, 100, 100, {"runner"}},
        {"at the jumper time", jumper, false, 100, 0, 0, 0, {"jumper"}},
        {"between, chance 0", jumper, false, 0, 100, 100, 100, {"runner"}},
        {"just before the shooter time", shooter - 0.01f, false, 100, 100, 0, 0, {"jumper"}},
        {"at the shooter time", shooter, false, 0, 100, 0, 0, {"shooter"}},
        {"shooter and jumper chances reaching 100",
         shooter,
         false,
         0,
         40,
         60,
         0,
         {"shooter", "jumper"}},
        {"shooter and jumper chances over 100",
         shooter + 30,
         false,
         0,
         70,
         70,
         0,
         {"shooter", "jumper"}},
        {"no chances after the shooter time", shooter, false, 100, 0, 0, 100, {"runner"}},
        {"lava before the shooter time", shooter - 0.01f, true, 100, 100, 100, 100, {"runner"}},
        {"lava at the shooter time", shooter, true, 100, 0, 100, 100, {"shooter"}},
        {"lava after the shooter time, chance 0", shooter + 10, true, 100, 100, 100, 0, {"runner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.jumperProbBeforeShooter = c.before;
        t.shooterProb = c.shooterProb;
        t.jumperProb = c.jumperProb;
        t.lavaFloorShooterProb = c.lavaShooter;
        EXPECT_EQ(Spawned(c.time, c.lava), c.kinds);
    }
}

// Before the jumper time (and off the lava floor) the spawner draws nothing but the runner pool.
TEST_F(EnemyGeneratorTest, NoRollIsMadeBeforeTheJumperTime) {
    LoadEnemies(false);
    gen().tuning.jumperProbBeforeShooter = 100;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const int pool = engine::Random::Range(0, EnemyGenerator::kRunnerPools);
        engine::Random::InitState(seed);
        rec().timeSinceStart = gen().tuning.timeUntilJumper - 1;
        gen().SpawnEnemy({HeroX() + 40, 20, 0});
        EXPECT_EQ(gen().runnerSelector, pool);
        EXPECT_EQ(Active(gen().theRunnerPools[static_cast<size_t>(pool)]), 1);
        InPlay();
    }
}

// Hardcore scales the chances and the two times once, at the first frame; rage and normal keep
// the scene's values.
TEST_F(EnemyGeneratorTest, OnlyHardcoreScalesTheTable) {
    const EnemiesTuning authored;
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        restartRuntime();
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        rec().gameMode = mode;
        tick();
        const EnemyGeneratorTuning& t = gen().tuning;
        const EnemyGeneratorTuning& a = authored.spawner;
        const float p = mode == 1 ? a.hcProbsMultiplier : 1,
                    q = mode == 1 ? a.hcTimeUntilMultiplier : 1;
        EXPECT_FLOAT_EQ(t.shooterProb, a.shooterProb * p);
        EXPECT_FLOAT_EQ(t.jumperProb, a.jumperProb * p);
        EXPECT_FLOAT_EQ(t.jumperProbBeforeShooter, a.jumperProbBeforeShooter * p);
        EXPECT_FLOAT_EQ(t.lavaFloorShooterProb, a.lavaFloorShooterProb);
        EXPECT_FLOAT_EQ(t.timeUntilJumper, a.timeUntilJumper * q);
        EXPECT_FLOAT_EQ(t.timeUntilShooter, a.timeUntilShooter * q);
        rec().gameMode = 0;
    }
}

// The first spawn of each kind asks for its meet card, marks the record and stores the key at
// once; later spawns of the kind ask for nothing.
TEST_F(EnemyGeneratorTest, EachKindIsMetOnceAndTheMeetingIsStoredAtOnce) {
    LoadEnemies(false);
    EnemyGeneratorTuning& t = gen().tuning;
    using Spawn = std::function<void(EnemyTest&)>;
    auto platform = [](float time, float before, float shooter, float jumper) {
        return Spawn([=](EnemyTest& f) {
            f.gen().tuning.jumperProbBeforeShooter = before;
            f.gen().tuning.shooterProb = shooter;
            f.gen().tuning.jumperProb = jumper;
            f.rec().timeSinceStart = time;
            f.gen().SpawnEnemy({f.HeroX() + 40, 20, 0});
        });
    };
    struct Case {
        const char* name;
        Spawn spawn;
        int card;
        int GlobalGameController::*flag;
        const char* key;
    };
    const Case cases[] = {
        {"runner", platform(0, 0, 0, 0), 0, &GlobalGameController::zededMet, "ZededMet"},
        {"jumper", platform(t.timeUntilJumper, 100, 0, 0), 1, &GlobalGameController::hammerMet,
         "HammerMet"},
        {"shooter", platform(t.timeUntilShooter, 0, 100, 0), 2, &GlobalGameController::hackMet,
         "HackMet"},
        {"low runner",
         [](EnemyTest& f) {
             f.gen().SpawnLowrun({f.HeroX() + 40, -4.5f, 0});
         },
         3, &GlobalGameController::mikeMet, "MikeMet"},
        {"flyer",
         [](EnemyTest& f) {
             f.gen().SpawnFlying({f.HeroX() + 40, 16, 0});
         },
         4, &GlobalGameController::droneMet, "CyberghostMet"},
        {"big flyer",
         [](EnemyTest& f) {
             f.gen().SpawnFlyingBig({f.HeroX() + 40, 20, 0});
         },
         5, &GlobalGameController::superdroneMet, "PrismMet"},
        {"mid flyer",
         [](EnemyTest& f) {
             f.gen().SpawnFlyingMid({f.HeroX() + 40, 16, 0});
         },
         6, &GlobalGameController::middroneMet, "EvilZudizMet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(rec().*c.flag, 0);
        const size_t cards = heard().meetCards.size();
        c.spawn(*this);
        ASSERT_EQ(heard().meetCards.size(), cards + 1);
        EXPECT_EQ(heard().meetCards.back(), c.card);
        EXPECT_EQ(rec().*c.flag, 1);
        // Saved, not only set: a fresh read of the file has it.
        engine::Settings::Reload();
        EXPECT_EQ(engine::Settings::GetInt(c.key, 0), 1);
        c.spawn(*this);
        c.spawn(*this);
        EXPECT_EQ(heard().meetCards.size(), cards + 1);
    }
    // Met in an earlier run: the stored key came back into the record, so no card.
    restartRuntime();
    LoadEnemies(false);
    EXPECT_EQ(rec().zededMet, 1);
    gen().SpawnRunner({HeroX() + 40, 20, 0});
    gen().SpawnEnemy({HeroX() + 40, 20, 0});
    EXPECT_TRUE(heard().meetCards.empty());
}

}  // namespace
}  // namespace velkor::test
