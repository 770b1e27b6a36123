/*
 * Chooses which enemy to place for a request, takes a copy from the matching pool and announces a
 * kind on its first meeting. SpawnEnemy decides by the run clock, the lava floor and a roll, while
 * the other entry points name their kind. They all end in Spawn, whose result tells the caller
 * whether there is anything to announce. Start scales the tuning for hardcore beforehand, and
 * FirstSighting uses the run record's flags to announce a kind once.
 */
#include "game/enemies/EnemyGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"

namespace velkor {

namespace {

using G = GlobalGameController;

// Indexed by EnemyKind; card numbers are the shared meet-card indices.
const EnemyGenerator::Meeting kMeetings[kEnemyKinds] = {
    {0, &G::zededMet, "ZededMet"},        {1, &G::hammerMet, "HammerMet"},
    {2, &G::hackMet, "HackMet"},          {3, &G::mikeMet, "MikeMet"},
    {4, &G::droneMet, "CyberghostMet"},   {5, &G::superdroneMet, "PrismMet"},
    {6, &G::middroneMet, "EvilZudizMet"},
};

float Roll() {
    return engine::Random::Range(0.0f, 100.0f);
}

}  // namespace

const EnemyGenerator::Meeting& EnemyGenerator::MeetingOf(EnemyKind kind) {
    // The kind is used directly as an index, so the table's rows must keep the order of the enum.
    return kMeetings[static_cast<int>(kind)];
}

void EnemyGenerator::Start() {
    // Hardcore only: rage and normal keep the scene's values.
    GlobalGameController* c = Record();
    if (!c || c->gameMode != 1) return;
    // The tuning is scaled in place, so a second run would compound it: a chance of 20 with a
    // multiplier of 1.5 becomes 30, then 45.
    tuning.shooterProb *= tuning.hcProbsMultiplier;
    tuning.jumperProb *= tuning.hcProbsMultiplier;
    tuning.jumperProbBeforeShooter *= tuning.hcProbsMultiplier;
    tuning.timeUntilJumper *= tuning.hcTimeUntilMultiplier;
    tuning.timeUntilShooter *= tuning.hcTimeUntilMultiplier;
}

void EnemyGenerator::SpawnEnemy(engine::Vector3 at) {
    GlobalGameController* c = Record();
    const float t = c ? c->timeSinceStart : 0;
    const bool lava = c && c->lavaFloorActive;
    EnemyKind kind = EnemyKind::Runner;
    // Lava past the shooter time has to be tested first, since the next branch catches all other
    // lava cases and settles on a runner.
    if (t >= tuning.timeUntilShooter && lava) {
        if (Roll() < tuning.lavaFloorShooterProb) kind = EnemyKind::Shooter;
    } else if (t < tuning.timeUntilJumper || lava) {
        // A runner, without a roll.
    } else if (t < tuning.timeUntilShooter) {
        if (Roll() < tuning.jumperProbBeforeShooter) kind = EnemyKind::Jumper;
    } else {
        // One roll serves both chances, laid end to end. With shooterProb 20 and jumperProb 30, a
        // roll of 10 gives a shooter, 35 a jumper and 50 or more a runner. Separate rolls would
        // shift the odds.
        float roll = Roll();
        if (roll < tuning.shooterProb)
            kind = EnemyKind::Shooter;
        else if (roll < tuning.shooterProb + tuning.jumperProb)
            kind = EnemyKind::Jumper;
    }
    switch (kind) {
        case EnemyKind::Shooter:
            if (Spawn(theShooterPool, at, "theShooterPool")) FirstSighting(kind);
            break;
        case EnemyKind::Jumper:
            if (Spawn(theJumperPool, at, "theJumperPool")) FirstSighting(kind);
            break;
        default:
            if (PlaceRunner(at)) FirstSighting(EnemyKind::Runner);
            break;
    }
}

// Places a runner without announcing it, unlike the runner case in SpawnEnemy.
void EnemyGenerator::SpawnRunner(engine::Vector3 at) {
    PlaceRunner(at);
}

bool EnemyGenerator::PlaceRunner(engine::Vector3 at) {
    // Always three runner pools; a scene with fewer is refused at load.
    runnerSelector = engine::Random::Range(0, kRunnerPools);
    const size_t i = static_cast<size_t>(runnerSelector);
    // An index past the end of the list becomes an empty reference, which Spawn reports as a
    // missing pool instead of reading out of bounds.
    return Spawn(i < theRunnerPools.size() ? theRunnerPools[i] : engine::Ref<ObjectPooler>{}, at,
                 "theRunnerPools");
}

void EnemyGenerator::SpawnLowrun(engine::Vector3 at) {
    if (Spawn(theLowrunPool, at, "theLowrunPool")) FirstSighting(EnemyKind::Lowrun);
}

void EnemyGenerator::SpawnFlying(engine::Vector3 at) {
    if (Spawn(theFlyingPool, at, "theFlyingPool")) FirstSighting(EnemyKind::Flying);
}

void EnemyGenerator::SpawnFlyingMid(engine::Vector3 at) {
    if (Spawn(theFlyingMidPool, at, "theFlyingMidPool")) FirstSighting(EnemyKind::FlyingMid);
}

void EnemyGenerator::SpawnFlyingBig(engine::Vector3 at) {
    if (Spawn(theFlyingBigPool, at, "theFlyingBigPool")) FirstSighting(EnemyKind::FlyingBig);
}

bool EnemyGenerator::Spawn(const engine::Ref<ObjectPooler>& pool, engine::Vector3 at,
                           const char* what) {
    // A missing pool is logged on the first try only, because the insert succeeds once per name;
    // later requests just return false.
    ObjectPooler* p = pool.get();
    if (!p) {
        // The scene validator refuses such a scene; a hand-built one places nothing here.
        if (reported_.insert(what).second)
            engine::Log::Error(std::string("EnemyGenerator: ") + what + " is missing");
        return false;
    }
    engine::GameObject* copy = p->GetPooledObject();
    // Position and rotation are set before activation because the enemies' OnEnable reads the
    // position: the runner stores it as its last one, and the low runner keeps its x.
    copy->transform().SetPosition(at);
    copy->transform().SetRotationZ(transform().rotationZ());
    copy->SetActive(true);
    return true;
}

void EnemyGenerator::FirstSighting(EnemyKind kind) {
    GlobalGameController* c = Record();
    const Meeting& m = MeetingOf(kind);
    // Without a run record nothing is announced or stored. A nonzero flag means the kind was met
    // before.
    if (!c || c->*m.flag != 0) return;
    onMeetEnemy.Emit(m.card);
    // Listeners run before this line and still see the flag at 0. The stored key is saved at once,
    // so a run cut short keeps the meeting.
    c->*m.flag = 1;
    engine::Settings::SetInt(m.key, 1);
    engine::Settings::Save();
}

}  // namespace velkor
