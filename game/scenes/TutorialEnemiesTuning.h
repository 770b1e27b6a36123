#pragma once
// The tutorial enemies' scene values: where each stands on the course, their speeds and shots.
// They all wait on the enemies page (page 6, "shoot it or jump away"), one after another along
// its 40 units so the player meets them one at a time: the runner first, patrolling the floor,
// then the jumper between the floor and a middle-row platform laid for it, and last the shooter,
// whose shots cross the segment towards the hero.
#include "game/scenes/RunEffects.h"
#include "game/scenes/RunEnemies.h"

namespace velkor {

struct TutorialEnemiesTuning {
    // The run's kinds as the run tunes them; a tutorial kill gives nothing, whatever its score.
    EnemiesTuning kinds{};
    // The run's explosions without the bonus level's fireworks.
    RunEffectsTuning effects{.bonusExplosionCount = 0};
    int page = 6;        // whose segment they stand in
    int runnerSkin = 0;  // of the run's three runner looks
    // Units into the page's segment, which starts at its gate.
    float runnerLead = 12;
    float runnerMaxDistanceFromOrigin = 3;
    float jumperLead = 24;
    float jumperPlatformFrom = 19;  // its middle-row platform, from and to
    float jumperPlatformTo = 29;
    float shooterLead = 37;
    float standHeight = 0.05f;  // over the floor's top, so each lands at once
    int enemyLaserPoolSize = 4;
};

}  // namespace velkor
