#pragma once
// The run scene's generated world: the level generator with its platform and wire templates,
// the ground and the lava floor, the bouncy tiles and their shared pulse, and the bonus level's
// coin bursts. The hero's jump (RunTuning) sets the course's measures: a single jump (2.45 units
// up, about 6.5 units across at the start speed) clears every gap the generator draws, and a
// double jump (4.9 units up) climbs the 2.9 units from one row to the next.
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunEnvironment.h"
#include "game/scenes/RunTuning.h"
#include "game/world/ObjectGenerator.h"

namespace velkor {

struct RunWorldTuning {
    // Level generation. Gaps before each piece are whole units in [min, max). Enemies come with
    // a chance per platform in the opening, the medium and the high tier, and on a lava floor.
    ObjectGeneratorTuning generator{
        .distanceBetweenMin = 2,
        .distanceBetweenMax = 5,
        .timeUntilDash = 35,
        .randomDashTresholdSet = 8,
        .dashTresholdBoostModifier = 2.5f,
        .hcTresholdsMultiplier = 1.5f,
        .hcTimeUntilMultiplier = 0.6f,
        .randomEnemyTreshold = 30,
        .mediumRandomEnemyTreshold = 45,
        .highRandomEnemyTreshold = 60,
        .lavaRandomEnemyTreshold = 20,
        .mediumLavaRandomEnemyTreshold = 30,
        .highLavaRandomEnemyTreshold = 40,
        .timeUntilMediumEnemyTreshold = 60,
        .timeUntilHighEnemyTreshold = 150,
        .randomPowerupTreshold = 15,
        .minTimeBetweenPowerupSpawns = 20,
        .minTimeAfterPowerupPickup = 15,
        .timeUntilEnemies = 8,
        .randomWiresTreshold = 20,
        .minTimeBetweenWires = 12,
        .lowrunEnemyTreshold = 20,
        .timeUntilLowrun = 40,
        .minTimeBetweenLowruns = 20,
        .minTimeBetweenAnyFlying = 8,
        .flyingEnemyTreshold = 15,
        .timeUntilFlying = 30,
        .minTimeBetweenFlying = 15,
        .flyingMidEnemyTreshold = 12,
        .timeUntilFlyingMid = 70,
        .minTimeBetweenFlyingMid = 20,
        .flyingBigEnemyTreshold = 10,
        .timeUntilFlyingBig = 110,
        .minTimeBetweenFlyingBig = 30,
        .randomKittTreshold = 10,
        .minTimeUntilKitt = 50,
        .minTimeBetweenKitts = 60,
        .randomFriendTreshold = 12,
        .minTimeUntilFriends = 25,
        .minTimeBetweenFriends = 30,
        .minTimeBetweenFriendSpawns = 40,
        .minTimeBetweenForegrounds = 6,
        .smokeFireVfxTreshold = 15,
    };
    bool kittAvailable = true, friendAvailable = true, foregroundAvailable = true;

    // How far ahead of the camera's centre pieces and ground are laid: past the view's right
    // edge (13.3 units at the run camera's size), so nothing pops in on screen.
    float generationAhead = 22;
    float generatorStartX = 6;  // the first piece comes after the hero's start

    // Strips and pools.
    float groundStripWidth = 16;
    float lavaStripWidth = 16;
    int platformPoolSize = 2;
    int wiresPoolSize = 1;
    int groundPoolSize = 5;
    int lavaPoolSize = 5;
    int bouncyPoolSize = 96;
    // Coins and tiles hang this far above a level's walking surface.
    float markerLift = 0.3f;
    // The bonus level's bursts start this far ahead of the camera's centre (past the view's
    // right edge), this far above a bonus lane.
    float bonusCoinsAhead = 15;
    float bonusCoinsLift = 0.3f;
    RunEnvironmentTuning environment;  // the look's changes and the background rows' drift
};

// Builds them into the run scene being loaded; call after the camera exists.
void BuildRunWorld(const RunBuild& build, const RunTuning& run = RunTuning{},
                   const RunWorldTuning& t = RunWorldTuning{});

}  // namespace velkor
