#pragma once
// Turns level generation's request for an enemy at a place into a concrete one from the prefab
// pools the scene builder hands it. The platform enemy is a runner, a jumper or a shooter by the
// run clock and a roll (with a rule of its own on the lava floor); the low runner and the three
// flyers come as asked. The first time a player ever meets a kind, its meet card is asked for
// and the meeting is stored at once, so the card shows once per installation.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/enemies/EnemyRules.h"
#include "game/world/ObjectPooler.h"
#include "game/world/Spawners.h"

namespace velkor {

// The spawner's tuning: times are seconds of the run clock, chances percentages.
struct EnemyGeneratorTuning {
    float timeUntilJumper = 0;
    float timeUntilShooter = 0;
    float jumperProbBeforeShooter = 0;
    float shooterProb = 0, jumperProb = 0;
    float lavaFloorShooterProb = 0;
    float hcProbsMultiplier = 1, hcTimeUntilMultiplier = 1;  // hardcore only
};

class EnemyGenerator : public EnemySpawner {
  public:
    static constexpr int kRunnerPools = 3;

    // Scene-authored.
    EnemyGeneratorTuning tuning;
    std::vector<engine::Ref<ObjectPooler>> theRunnerPools;
    engine::Ref<ObjectPooler> theJumperPool, theShooterPool, theLowrunPool, theFlyingPool,
        theFlyingMidPool, theFlyingBigPool;

    int runnerSelector = 0;  // the runner pool drawn last

    // A kind was met for the first time: its meet card (0 runner ... 6 mid flyer).
    engine::Signal<int> onMeetEnemy;

    void Start() override;

    void SpawnEnemy(engine::Vector3 at) override;
    void SpawnRunner(engine::Vector3 at);
    void SpawnLowrun(engine::Vector3 at) override;
    void SpawnFlying(engine::Vector3 at) override;
    void SpawnFlyingMid(engine::Vector3 at) override;
    void SpawnFlyingBig(engine::Vector3 at) override;

    // The meet card, record flag and stored key of a kind.
    struct Meeting {
        int card;
        int GlobalGameController::*flag;
        const char* key;
    };
    static const Meeting& MeetingOf(EnemyKind kind);

  private:
    // A copy of the kind at `at` with the generator's rotation; false without one.
    bool Spawn(const engine::Ref<ObjectPooler>& pool, engine::Vector3 at, const char* what);
    bool PlaceRunner(engine::Vector3 at);
    void FirstSighting(EnemyKind kind);
    std::set<std::string> reported_;  // missing pools, each logged once
};

}  // namespace velkor
