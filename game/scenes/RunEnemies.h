#pragma once
// The run scene's enemies: the seven kinds' templates and pools (three runner pools, one for each
// other kind), the three hostile-shot pools, the big flyer's beam, the low runner's warning sign,
// the enemy spawner that level generation calls, the cues the enemies speak through, and the
// sound sources named as the sound service binds them.
//
// The values play together with the hero's (RunTuning): the hero runs at 8 to 11 units a second,
// a jump clears 2.45 units and rows are 2.9 apart. Kinds arrive one after another over the first
// two minutes: runners from 8 s (level generation), jumpers from 18 s, the flyer from 30 s, the
// low runner from 40 s, shooters from 50 s, the mid flyer from 70 s and the big flyer from 110 s.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/enemies/EnemyControllerFlying.h"
#include "game/enemies/EnemyControllerFlyingBig.h"
#include "game/enemies/EnemyControllerFlyingMid.h"
#include "game/enemies/EnemyControllerJumper.h"
#include "game/enemies/EnemyControllerLowrun.h"
#include "game/enemies/EnemyControllerRunner.h"
#include "game/enemies/EnemyControllerShooter.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/scenes/RunBuild.h"

namespace velkor {

struct EnemiesTuning {
    EnemyGeneratorTuning spawner{
        .timeUntilJumper = 18,
        .timeUntilShooter = 50,
        .jumperProbBeforeShooter = 35,
        .shooterProb = 25,
        .jumperProb = 30,
        .lavaFloorShooterProb = 30,
        .hcProbsMultiplier = 1.3f,
        .hcTimeUntilMultiplier = 0.6f,
    };
    // Scores rise with the danger. Runners walk at a quarter of the hero's start speed; the low
    // runner rides towards the hero.
    EnemyControllerRunnerTuning runner{.scoreToGive = 100, .moveSpeed = 2};
    // With mass 1 and gravity 3 g a one-step force of 700 (14 units/s up) rises 3.3 units: one
    // row (2.9) and a little, never two.
    EnemyControllerJumperTuning jumper{.scoreToGive = 150, .jumpForce = 700};
    // A shot crosses the 20 units from the view's edge to the hero in about 1.3 s at the start
    // speed, time enough to see it and jump.
    EnemyControllerShooterTuning shooter{
        .scoreToGive = 200, .laserSpeed = 7, .timeBetweenShots = 2.2f};
    EnemyControllerLowrunTuning lowrun{.scoreToGive = 400, .moveSpeed = 6};
    // Flyers keep inside the right half of the view (the hero stands 7.5 units left of its
    // centre, which is 13.3 units from either edge). Their shots fly slowly in the world, so
    // they meet the running hero in about a second after the telegraphing wait at a lane.
    EnemyControllerFlyingTuning flying{
        .scoreToGive = 250, .distance = 12, .laserSpeed = 3, .heightDamping = 2};
    EnemyControllerFlyingMidTuning flyingMid{
        .scoreToGive = 300, .distance = 13, .laserSpeed = 4, .heightDamping = 2};
    EnemyControllerFlyingBigTuning flyingBig{
        .scoreToGive = 750, .distance = 15, .heightDamping = 2};

    // Bodies of the ground kinds, like the hero's.
    float mass = 1;
    float gravityScale = 3;
    // The beam reaches from the big flyer past the hero's left edge of the view.
    float beamLength = 24;

    // Pools.
    int runnerPoolSize = 3;  // each of the three
    int jumperPoolSize = 3;
    int shooterPoolSize = 2;
    int lowrunPoolSize = 2;
    int flyerPoolSize = 1;  // one flyer at a time
    int enemyLaserPoolSize = 6;
    int flyingLaserPoolSize = 3;
    int flyingMidLaserPoolSize = 3;
};

// Builds them into the run scene being loaded; call after the world (the level generator)
// exists.
void BuildRunEnemies(RunBuild& build, const EnemiesTuning& t = EnemiesTuning{});

class EnemyCues;
class EnemyLaserController;

// Which component each template carries; null adds the run's own. A scene with its own copies
// of the kinds adds its subclasses.
struct EnemyComponentMakers {
    EnemyControllerRunner* (*runner)(engine::GameObject&) = nullptr;
    EnemyControllerJumper* (*jumper)(engine::GameObject&) = nullptr;
    EnemyControllerShooter* (*shooter)(engine::GameObject&) = nullptr;
    EnemyControllerLowrun* (*lowrun)(engine::GameObject&) = nullptr;
    EnemyLaserController* (*enemyShot)(engine::GameObject&) = nullptr;
};

// The ground kinds as the run makes them (one runner per skin) and the shooter's shot, for a
// scene that places or pools them itself.
inline constexpr int kRunnerSkins = 3;
struct GroundEnemyTemplates {
    std::vector<engine::Prefab> runners;  // kRunnerSkins of them
    engine::Prefab jumper, shooter, lowrun, shooterShot;
};
GroundEnemyTemplates MakeGroundEnemyTemplates(const EnemiesTuning& t, EnemyCues* cues,
                                              const EnemyComponentMakers& make);
// The low runner's warning sign, hidden; it rides ahead of build.hero.
engine::GameObject* BuildWarningSign(const RunBuild& build, EnemyCues* cues);

}  // namespace velkor
