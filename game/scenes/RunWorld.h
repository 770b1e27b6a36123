#pragma once
// The run scene's generated world: the level generator with its platform and wire templates,
// the ground and the lava floor, the bouncy tiles and their shared pulse, and the bonus level's
// coin bursts. The hero's jump (RunTuning) sets the course's measures: a single jump (2.45 units
// up, about 6.5 units across at the start speed) clears every gap the generator draws, and a
// double jump (4.9 units up) climbs the 2.9 units from one row to the next.
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunTuning.h"

namespace velkor {

struct RunWorldTuning {
    // Gaps before each piece, whole units in [min, max).
    int distanceBetweenMin = 2;
    int distanceBetweenMax = 5;
    // How far ahead of the camera's centre pieces and ground are laid: past the view's right
    // edge (13.3 units at the run camera's size), so nothing pops in on screen.
    float generationAhead = 22;
    float generatorStartX = 6;  // the first piece comes after the hero's start

    // Enemies: chance per platform in the opening, medium and high tier, and on a lava floor.
    float timeUntilEnemies = 8;
    float randomEnemyTreshold = 30, mediumRandomEnemyTreshold = 45, highRandomEnemyTreshold = 60;
    float lavaRandomEnemyTreshold = 20, mediumLavaRandomEnemyTreshold = 30,
          highLavaRandomEnemyTreshold = 40;
    float timeUntilMediumEnemyTreshold = 60, timeUntilHighEnemyTreshold = 150;
    float hcTresholdsMultiplier = 1.5f, hcTimeUntilMultiplier = 0.6f;
    float lowrunEnemyTreshold = 20, timeUntilLowrun = 40, minTimeBetweenLowruns = 20;
    float minTimeBetweenAnyFlying = 8;
    float flyingEnemyTreshold = 15, timeUntilFlying = 30, minTimeBetweenFlying = 15;
    float flyingMidEnemyTreshold = 12, timeUntilFlyingMid = 70, minTimeBetweenFlyingMid = 20;
    float flyingBigEnemyTreshold = 10, timeUntilFlyingBig = 110, minTimeBetweenFlyingBig = 30;
    // Pickups, the car, friends and props.
    float randomPowerupTreshold = 15, minTimeBetweenPowerupSpawns = 20,
          minTimeAfterPowerupPickup = 15;
    float timeUntilDash = 35, randomDashTresholdSet = 8, dashTresholdBoostModifier = 2.5f;
    float randomKittTreshold = 10, minTimeUntilKitt = 50, minTimeBetweenKitts = 60;
    float randomFriendTreshold = 12, minTimeUntilFriends = 25, minTimeBetweenFriends = 30,
          minTimeBetweenFriendSpawns = 40;
    float minTimeBetweenForegrounds = 6;
    bool kittAvailable = false, friendAvailable = false, foregroundAvailable = true;
    float smokeFireVfxTreshold = 15;
    // Wire stretches: chance per piece and least spacing.
    float randomWiresTreshold = 20, minTimeBetweenWires = 12;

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
};

// Builds them into the run scene being loaded; call after the camera exists.
void BuildRunWorld(const RunBuild& build, const RunTuning& run = RunTuning{},
                   const RunWorldTuning& t = RunWorldTuning{});

}  // namespace velkor
